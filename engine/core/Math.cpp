// Vector and rotation helpers.
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Converts between Euler angles and quaternions, and moves numbers, points and rotations toward a
// target. EulerDegrees and ToEulerDegrees share the y * x * z order, so a change to one needs the
// matching change in the other. No state is kept here: the caller of SmoothDamp holds the velocity
// and passes it back each step.
Quat EulerDegrees(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, Vec3{1, 0, 0});
  const Quat qy = glm::angleAxis(r.y, Vec3{0, 1, 0});
  const Quat qz = glm::angleAxis(r.z, Vec3{0, 0, 1});
  return qy * qx * qz;
}

Vec3 ToEulerDegrees(Quat q) {
  // Inverse of EulerDegrees (y * x * z order).
  const float sinX = std::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y;
  float z;
  // Near x = ±90 degrees, y and z turn about the same axis and cannot be told apart, so z becomes
  // 0 and y carries both: (90, 30, 10) comes back as (90, 20, 0).
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  } else {
    y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    z = 0.0f;
  }
  Vec3 deg = glm::degrees(Vec3{x, y, z});
  for (int i = 0; i < 3; ++i) {
    // asin and atan2 can give negative angles; -30 is returned as 330.
    if (deg[i] < 0.0f) deg[i] += 360.0f;
  }
  return deg;
}

Quat LookRotation(Vec3 direction, Vec3 up) {
  const float len = glm::length(direction);
  if (len < 1e-6f) return kIdentity;
  const Vec3 f = direction / len;
  Vec3 r = glm::cross(up, f);
  // A direction parallel to up gives a zero cross product, which normalize could not handle, so x
  // stands in.
  if (glm::length(r) < 1e-6f) r = Vec3{1, 0, 0};
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x), the spring's decay over this step.
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float output = target + (change + temp) * e;
  // Never overshoot the target.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = (output - target) / deltaTime;
  }
  return output;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
  return Vec3{SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
              SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
              SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  const Vec3 d = target - current;
  const float dist = glm::length(d);
  // The second test prevents a division by zero below when maxDelta is negative.
  if (dist <= maxDelta || dist < 1e-9f) return target;
  return current + d / dist * maxDelta;
}

Quat LerpRotation(Quat a, Quat b, float t) {
  t = Clamp01(t);
  // b and -b are the same rotation; flipping the sign blends along the shorter way.
  if (glm::dot(a, b) < 0.0f) b = -b;
  const Quat q{a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
               a.z + (b.z - a.z) * t};
  return glm::normalize(q);
}

}  // namespace engine
