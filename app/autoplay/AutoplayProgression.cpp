// Autoplay: daily tasks, power-up pickups and the special table.
#include "app/autoplay/AutoplayProgression.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiButton.h"
#include "game/dining/SpecialCustomerView.h"
#include "game/frame/Controller.h"
#include "game/progression/PowerUpsController.h"

namespace app {
namespace {

// Drives three side habits of the autoplay player: a timed visit to the daily task panel, a walk
// to a nearby power-up, and a walk to the special table's pile. The visit is a small state machine
// that advances at most one step per UpdateTasks call, with `visit_` carrying the step between
// calls, and its HUD clicks are the only input written here. The target queries just read the
// scene and report a position, leaving the walking to the caller.
constexpr const char* kTaskCloseButton = "HUD/DailyTaskPannel/CloseButton";
constexpr float kGrown = 0.9f;  // a pickup still growing in or shrinking away is not walked to

// A missing object, or one without a button component, counts as not clickable, so callers can
// pass an unresolved reference.
bool IsClickable(const engine::GameObject* o) {
  const auto* button = o ? o->GetComponent<engine::UiButton>() : nullptr;
  return button != nullptr && button->IsClickable();
}

}  // namespace

AutoplayProgression::AutoplayProgression(engine::Scene& scene) : scene_(scene) {
  taskButton_ = scene.Find("HUD/DailyTaskButton");
  specialPile_ = scene.Find("Dining/SpecialTable/MoneyPile");
  for (int w = 1; w <= 4; ++w) {
    for (int t = 1; t <= 4; ++t) {
      claimPaths_.push_back("HUD/DailyTaskPannel/Wave" + std::to_string(w) + "/Task" +
                            std::to_string(t) + "/ClaimButton");
    }
  }
  // Sized to match the 16 paths, Wave1/Task1 to Wave4/Task4, because UpdateTasks uses one index
  // for both lists.
  claimButtons_.resize(claimPaths_.size());
}

bool AutoplayProgression::UpdateTasks(float dt) {
  engine::Input& input = scene_.input();
  switch (visit_) {
    case TaskVisit::Waiting:
      taskTimer_ += dt;
      // The timer is not reset while the button can't be clicked, so an overdue visit starts on
      // the first call that finds it clickable.
      if (taskTimer_ < kTaskLookSeconds || !IsClickable(taskButton_)) return false;
      taskTimer_ = 0.0f;
      input.Click("HUD/DailyTaskButton");
      visit_ = TaskVisit::Opened;
      return true;
    case TaskVisit::Opened:
      for (std::size_t i = 0; i < claimPaths_.size(); ++i) {
        engine::Ref<engine::GameObject>& button = claimButtons_[i];
        // A button waiting to be destroyed still reads as non-null, hence the separate test.
        if (button == nullptr || button->isDestroyPending()) button = scene_.Find(claimPaths_[i]);
        if (IsClickable(button)) {
          input.Click(claimPaths_[i]);
          ++claimClicks_;
        }
      }
      // Moves on even when nothing could be claimed, so an opened panel still gets its close
      // click.
      visit_ = TaskVisit::Claimed;
      return true;
    case TaskVisit::Claimed:
      input.Click(kTaskCloseButton);
      visit_ = TaskVisit::Waiting;
      return true;
  }
  return false;
}

engine::GameObject* AutoplayProgression::Pickup() const {
  const game::Controller* hub = game::Controller::instance;
  if (hub == nullptr || hub->powerUpsController == nullptr) return nullptr;
  engine::GameObject* pickup = scene_.Resolve(hub->powerUpsController->currentPickup());
  return pickup != nullptr && pickup->activeInHierarchy() ? pickup : nullptr;
}

bool AutoplayProgression::PickupTarget(engine::Vec3 cook, bool isHandFree,
                                       engine::Vec3& target) const {
  const engine::GameObject* pickup = isHandFree ? Pickup() : nullptr;
  if (pickup == nullptr || pickup->localScale().x < kGrown) return false;
  const engine::Vec3 at = pickup->position();
  // Distance is measured on the ground plane, ignoring height. An offset of 6 in x and 8 in z
  // gives exactly 10, which is still within reach.
  if (glm::length(engine::Vec2{at.x - cook.x, at.z - cook.z}) > kPickupReach) return false;
  target = at;
  return true;
}

// Uses the same 0.9 scale limit as PickupTarget, so a pickup that is shrinking away counts as gone
// before its object disappears.
bool AutoplayProgression::IsPickupGone() const {
  const engine::GameObject* pickup = Pickup();
  return pickup == nullptr || pickup->localScale().x < kGrown;
}

bool AutoplayProgression::SpecialPileTarget(engine::Vec3& target) const {
  const game::SpecialCustomerView* special = game::SpecialCustomerView::instance;
  if (special == nullptr || specialPile_ == nullptr || !special->gameObject().activeInHierarchy()) {
    return false;
  }
  // Twelve bills are enough and eleven are not; `target` is left untouched on every false return.
  if (special->moneyCount < kSpecialPileWorthBills) return false;
  target = specialPile_->position();
  return true;
}

int AutoplayProgression::specialCollections() const {
  const game::SpecialCustomerView* special = game::SpecialCustomerView::instance;
  return special != nullptr ? special->collectedCount : 0;
}

}  // namespace app
