// Edge arrows for off-screen objects.
#include "engine/ui/OffscreenMarker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"

namespace engine {

// Turns the object's position in the main camera's viewport into a visibility answer, a direction
// and a point near the screen edge. IsOffScreen and Direction both start from Viewport, and
// EdgePoint stretches Direction out to an inner rectangle. The projection is worked out afresh on
// each query, while state_ holds the switch, which Remove sets for good.
void OffscreenMarker::SetOn(bool on) {
  if (state_ == State::Removed) return;
  state_ = on ? State::On : State::Off;
}

void OffscreenMarker::Remove() {
  state_ = State::Removed;
}

std::string_view OffscreenMarker::StateName(State state) {
  switch (state) {
    case State::On:
      return "on";
    case State::Removed:
      return "removed";
    default:
      return "off";
  }
}

Vec3 OffscreenMarker::Viewport() const {
  const Camera* camera = scene().mainCamera();
  // Without a main camera the object counts as centred and in front, so no arrow shows.
  return camera ? camera->WorldToViewportPoint(gameObject().position()) : Vec3{0.5f, 0.5f, 1.0f};
}

bool OffscreenMarker::IsOffScreen() const {
  const Vec3 v = Viewport();
  // Testing for inside and negating makes a NaN coordinate count as off screen.
  return !(v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f && v.z > 0.0f);
}

bool OffscreenMarker::IsShowingArrow() const {
  return state_ == State::On && gameObject().activeInHierarchy() && IsOffScreen();
}

Vec2 OffscreenMarker::Direction() const {
  const Vec3 v = Viewport();
  Vec2 d{v.x - 0.5f, v.y - 0.5f};
  if (v.z <= 0.0f) d = -d;  // behind the camera the projection mirrors
  const float length = std::hypot(d.x, d.y);
  // An object at the very centre has no direction, so the arrow points up.
  return length > 1e-6f ? d / length : Vec2{0.0f, 1.0f};
}

Vec2 OffscreenMarker::EdgePoint() const {
  const Vec2 d = Direction();
  const float half = 0.5f - edgeMargin;
  // Scale the direction until it meets the inner rectangle.
  const float sx = std::abs(d.x) > 1e-6f ? half / std::abs(d.x) : 1e9f;
  const float sy = std::abs(d.y) > 1e-6f ? half / std::abs(d.y) : 1e9f;
  // The nearer side wins: direction (0.8, 0.6) with margin 0.05 gives sx 0.5625 and sy 0.75, so
  // the arrow sits at (0.95, 0.8375).
  const float s = std::min(sx, sy);
  return Vec2{0.5f + d.x * s, 0.5f + d.y * s};
}

void OffscreenMarker::Describe(Inspector& out) const {
  out.Field("state", StateName(state_));
  out.Field("isOffScreen", IsOffScreen());
  out.Field("isShowingArrow", IsShowingArrow());
}

}  // namespace engine
