// Path steering for the autoplay player and scripted walks.
#include "app/autoplay/Steering.h"

#include "engine/nav/NavWorld.h"
#include "engine/scene/Scene.h"

namespace app {
namespace {
constexpr float kCornerReach = 0.35f;    // a corner counts as passed this close
constexpr float kStuckSeconds = 0.6f;    // no progress for this long: plan again
constexpr float kStuckDistance = 0.05f;  // progress per check below this is no progress
}  // namespace

Steering::Steering(engine::Scene& scene) : scene_(scene) {
  corners_.reserve(64);
}

void Steering::SetTarget(engine::Vec3 target, float within) {
  target_ = target;
  within_ = within;
  planned_ = false;
  arrived_ = false;
  stuckTime_ = 0.0f;
}

void Steering::Plan(engine::Vec3 cook) {
  corners_.clear();
  next_ = 0;
  planned_ = true;
  lastPosition_ = cook;
  stuckTime_ = 0.0f;
  // Off the mesh (a ring where furniture will stand) the path ends at the nearest reachable
  // point; the last stretch is then walked straight.
  if (!scene_.nav().FindPath(cook, target_, corners_)) corners_.clear();
}

engine::Vec2 Steering::Axes(engine::Vec3 cook) {
  if (arrived_) return engine::Vec2{0.0f};
  auto flat = [](engine::Vec3 v) { return engine::Vec2{v.x, v.z}; };
  if (glm::length(flat(target_ - cook)) < within_) {
    arrived_ = true;
    return engine::Vec2{0.0f};
  }
  if (!planned_) Plan(cook);

  stuckTime_ += scene_.deltaTime();
  if (stuckTime_ >= kStuckSeconds) {
    if (glm::length(flat(cook - lastPosition_)) < kStuckDistance) {
      Plan(cook);
    } else {
      lastPosition_ = cook;
      stuckTime_ = 0.0f;
    }
  }

  while (next_ < corners_.size() && glm::length(flat(corners_[next_] - cook)) < kCornerReach) {
    ++next_;
  }
  const engine::Vec3 aim = next_ < corners_.size() ? corners_[next_] : target_;
  const engine::Vec2 d = flat(aim - cook);
  const float len = glm::length(d);
  return len > 1e-4f ? d / len : engine::Vec2{0.0f};
}

}  // namespace app
