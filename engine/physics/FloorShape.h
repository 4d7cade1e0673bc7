// Collider shapes placed on the floor plane and the exact overlap tests between them.
#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

// A box or a circle on the floor, in world units; a floor point is (world x, world z).
struct FloorShape {
  bool isCircle = false;
  Vec2 center{0.0f};
  Vec2 axisX{1.0f, 0.0f};  // world direction of the box's own x axis [Limit: unit length]
  Vec2 halfSize{0.5f};     // box only [Limit: > 0]
  float radius = 0.5f;     // circle only [Limit: > 0]
  Vec2 boundsMin{0.0f};
  Vec2 boundsMax{0.0f};

  // Direction of the box's own z axis, a quarter turn from axisX.
  Vec2 axisZ() const { return Vec2{-axisX.y, axisX.x}; }
  // Here rather than in the source: shapes on walkers are worked out every step.
  void UpdateBounds() {
    Vec2 reach;
    if (isCircle) {
      reach = Vec2{radius};
    } else {
      const Vec2 z = axisZ();
      reach = Vec2{halfSize.x * std::fabs(axisX.x) + halfSize.y * std::fabs(z.x),
                   halfSize.x * std::fabs(axisX.y) + halfSize.y * std::fabs(z.y)};
    }
    boundsMin = center - reach;
    boundsMax = center + reach;
  }
};

// Touching edges do not count: a customer standing exactly on a zone border is outside.
bool Overlaps(const FloorShape& a, const FloorShape& b);
bool OverlapsCircle(const FloorShape& shape, Vec2 center, float radius);

}  // namespace engine
