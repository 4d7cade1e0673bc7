// Exact box and circle overlap tests on the floor plane.
#include "engine/physics/FloorShape.h"

#include <cmath>

namespace engine {

namespace {

float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}

bool CircleCircle(Vec2 ca, float ra, Vec2 cb, float rb) {
  const Vec2 d = cb - ca;
  const float r = ra + rb;
  // Comparing squares spares a square root; radii of 0.5 with centres 1 apart give 1 < 1, so a
  // mere touch fails.
  return Dot(d, d) < r * r;
}

bool BoxCircle(const FloorShape& box, Vec2 center, float radius) {
  const Vec2 d = center - box.center;
  // From here the box counts as unrotated; lx and lz are true distances only while axisX has unit
  // length.
  const float lx = Dot(d, box.axisX);
  const float lz = Dot(d, box.axisZ());
  // Clamping finds the box point nearest the circle's centre: half size 1 and lx = 3 give cx = 1,
  // dx = 2. A centre inside the box leaves both differences at 0.
  const float cx = std::fmax(-box.halfSize.x, std::fmin(box.halfSize.x, lx));
  const float cz = std::fmax(-box.halfSize.y, std::fmin(box.halfSize.y, lz));
  const float dx = lx - cx;
  const float dz = lz - cz;
  return dx * dx + dz * dz < radius * radius;
}

// Half length of a box's shadow on `axis`.
float Reach(const FloorShape& box, Vec2 axis) {
  return box.halfSize.x * std::fabs(Dot(box.axisX, axis)) +
         box.halfSize.y * std::fabs(Dot(box.axisZ(), axis));
}

bool BoxBox(const FloorShape& a, const FloorShape& b) {
  // Separating axes: the two edge directions of each box.
  const Vec2 d = b.center - a.center;
  const Vec2 axes[4] = {a.axisX, a.axisZ(), b.axisX, b.axisZ()};
  for (const Vec2& axis : axes) {
    // A single axis on which the two shadows do not cross proves the boxes apart.
    if (std::fabs(Dot(d, axis)) >= Reach(a, axis) + Reach(b, axis)) return false;
  }
  return true;
}

}  // namespace

bool Overlaps(const FloorShape& a, const FloorShape& b) {
  if (a.isCircle && b.isCircle) return CircleCircle(a.center, a.radius, b.center, b.radius);
  // BoxCircle needs the box first, so the arguments swap here.
  if (a.isCircle) return BoxCircle(b, a.center, a.radius);
  if (b.isCircle) return BoxCircle(a, b.center, b.radius);
  return BoxBox(a, b);
}

bool OverlapsCircle(const FloorShape& shape, Vec2 center, float radius) {
  if (shape.isCircle) return CircleCircle(shape.center, shape.radius, center, radius);
  return BoxCircle(shape, center, radius);
}

}  // namespace engine
