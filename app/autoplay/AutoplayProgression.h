// The autoplay player's progression habits: a look at the daily tasks every two simulated
// minutes (claiming what is shown), power-up pickups near the cook, and the special table's pile.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace app {

class AutoplayProgression {
 public:
  static constexpr float kTaskLookSeconds = 120.0f;
  static constexpr float kPickupReach = 10.0f;  // pickups farther from the cook are left
  static constexpr int kSpecialPileWorthBills = 12;

  explicit AutoplayProgression(engine::Scene& scene);

  // Drives a visit to the task panel: TASK, then every shown claim, then close, one frame each.
  // True while a visit owns the HUD's clicks.
  bool UpdateTasks(float dt);
  // A grown pickup within reach, for a cook with nothing in hand.
  bool PickupTarget(engine::Vec3 cook, bool isHandFree, engine::Vec3& target) const;
  bool IsPickupGone() const;
  // The special table's pile once it is worth the walk.
  bool SpecialPileTarget(engine::Vec3& target) const;
  // Collections of the special pile so far (moves once the walk-in paid).
  int specialCollections() const;
  int claimClicks() const { return claimClicks_; }

 private:
  enum class TaskVisit { Waiting, Opened, Claimed };
  engine::GameObject* Pickup() const;

  engine::Scene& scene_;
  std::vector<std::string> claimPaths_;
  // The claim buttons behind claimPaths_, looked up on first use: the panel keeps its buttons, and
  // a reference that reads empty (or a button on its way out) is looked up again.
  std::vector<engine::Ref<engine::GameObject>> claimButtons_;
  engine::Ref<engine::GameObject> taskButton_;
  engine::Ref<engine::GameObject> specialPile_;
  TaskVisit visit_ = TaskVisit::Waiting;
  float taskTimer_ = 0.0f;
  int claimClicks_ = 0;
};

}  // namespace app
