// Steers the cook like a player would with the stick: along the navigation mesh's path around
// walls and tables toward a target, re-planning when it gets stuck. Produces joystick axes only.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Scene;
}

namespace app {

class Steering {
 public:
  explicit Steering(engine::Scene& scene);

  // A new target; the path is planned on the next Axes call.
  void SetTarget(engine::Vec3 target, float within = 0.3f);
  // The stick for this frame, given where the cook stands now. Zero once arrived.
  engine::Vec2 Axes(engine::Vec3 cook);
  bool arrived() const { return arrived_; }
  const engine::Vec3& target() const { return target_; }

 private:
  void Plan(engine::Vec3 cook);

  engine::Scene& scene_;
  engine::Vec3 target_{0.0f};
  float within_ = 0.3f;
  std::vector<engine::Vec3> corners_;
  std::size_t next_ = 0;
  bool planned_ = false;
  bool arrived_ = true;
  engine::Vec3 lastPosition_{0.0f};
  float stuckTime_ = 0.0f;
};

}  // namespace app
