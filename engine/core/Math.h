// Vector and rotation helpers on top of GLM, with the engine's conventions: y is up, the floor is
// the x/z plane, angles in the API are degrees.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline const Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Rotation from Euler angles in degrees, applied z, then x, then y (the usual game-engine order).
Quat EulerDegrees(Vec3 degrees);
Vec3 ToEulerDegrees(Quat q);

// Rotation whose forward (+z) axis looks along `direction`; identity for a zero direction.
Quat LookRotation(Vec3 direction, Vec3 up = kUp);

// Critically damped spring toward `target`; `velocity` carries the state between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime);

float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);

// Component-wise linear interpolation of two rotations, renormalised (what "lerp" means for
// quaternions in game engines, as opposed to slerp).
Quat LerpRotation(Quat a, Quat b, float t);

inline float Clamp01(float v) {
  return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace engine
