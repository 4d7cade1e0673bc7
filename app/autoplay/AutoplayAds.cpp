// Autoplay and ads.
#include "app/autoplay/AutoplayAds.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <type_traits>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/SimulatedAdNetwork.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"
#include "game/services/AdService.h"

namespace app {
namespace {

// Presses the game's video offers for the autoplay player and deals with the ad that follows.
// ClickVideoOffers makes at most one click per call; while the income panel is shown it comes
// first and the upgrade panels are not looked at. Two stamps in scene time carry the pacing from
// call to call.
constexpr float kIncomeWaitSeconds = 15.0f;  // then the single amount is taken after all
constexpr float kTrackEverySeconds = 30.0f;  // upgrades by video at most this often
// The upgrade panels whose free (video) buttons the player presses.
const char* const kUpgradePanels[] = {"HUD/PlayerUpgradePannel", "HUD/WaiterUpgradePannel"};

bool IsVideoFree() {
  return game::AdService::IsVideoAvailable() && game::AdService::instance != nullptr &&
         !game::AdService::instance->isRewarded;
}

// The first shown, clickable button below `root` whose name says it is free.
const engine::GameObject* FreeButton(engine::Scene& scene, const engine::GameObject& root) {
  // Depth first, in child order; a hidden child is skipped together with everything below it.
  for (const engine::GameObject* child : root.children()) {
    if (!child->activeInHierarchy()) continue;
    if (child->name().find("Free") != std::string::npos &&
        scene.ui().FindClickable(child->name()) != nullptr) {
      return child;
    }
    if (const engine::GameObject* found = FreeButton(scene, *child)) return found;
  }
  return nullptr;
}

engine::GameObject* FindOnce(engine::Scene& scene, engine::Ref<engine::GameObject>& ref,
                             const char* path) {
  // The search by path runs only while the reference is null, so a panel not found yet is looked
  // for again on the next call.
  if (ref == nullptr) ref = scene.Find(path);
  return ref;
}

}  // namespace

bool AutoplayAds::ClickVideoOffers(engine::Scene& scene) {
  const float now = scene.time();
  const engine::GameObject* income = FindOnce(scene, incomePanel_, "HUD/IncomePannel");
  if (income != nullptr && income->activeInHierarchy()) {
    // The stamp is never set back, so one AutoplayAds object asks for the income video once.
    if (incomeAskedAt_ < 0.0f && IsVideoFree()) {
      incomeAskedAt_ = now;
      scene.input().Click("AddButton");
      return true;
    }
    // Asked at 40.0, this holds the caller back until 55.0. If no video was free and none was
    // asked for, it is false at once and the single amount can be taken.
    return incomeAskedAt_ >= 0.0f && now - incomeAskedAt_ < kIncomeWaitSeconds;
  }
  if (now - lastTrackAt_ < kTrackEverySeconds || !IsVideoFree()) return false;
  static_assert(std::size(kUpgradePanels) == std::extent_v<decltype(upgradePanels_)>);
  for (std::size_t k = 0; k < std::size(kUpgradePanels); ++k) {
    const engine::GameObject* panel = FindOnce(scene, upgradePanels_[k], kUpgradePanels[k]);
    if (panel == nullptr || !panel->activeInHierarchy()) continue;
    if (const engine::GameObject* button = FreeButton(scene, *panel)) {
      // Stamped only when a button was found, so a fruitless look does not start the 30-second
      // wait.
      lastTrackAt_ = now;
      scene.input().Click(button->name());
      return true;
    }
  }
  return false;
}

void AutoplayAds::AttendOverlay(engine::SimulatedAdNetwork& network) {
  const auto& showing = network.showing();
  if (!showing) return;
  if (showing->format == engine::SimulatedAdNetwork::Format::Rewarded) {
    network.PressWatch();  // and lets it play to the end
  } else if (network.CanClose()) {
    network.PressClose();
  }
}

}  // namespace app
