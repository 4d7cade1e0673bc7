// The waiter panel's three tracks: hires, speed and capacity, each by money or by video.
#include "game/staff/WaiterUpgradePannelView.h"

#include <string>

#include "engine/nav/NavAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/frame/Controller.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/SlotStack.h"
#include "game/services/RewardedFlow.h"
#include "game/staff/UpgradeTrack.h"
#include "game/staff/WaiterController.h"
#include "game/staff/WaiterView.h"

namespace game {
namespace {

// Sells waiter hires, speed and capacity, and applies them to the roster's waiters. Purchase
// buttons reach BuySpeed, BuyCapacity or Hire with `paid` true; free buttons reach the same
// methods with `paid` false once RewardedFlow's handler reports a reward. Each of them checks the
// step, saves, pays if needed, updates the waiters and redraws. The roster comes from the shared
// Controller and may be null, in which case purchases are still saved but no waiter changes.
WaiterController* Roster() {
  return Controller::instance ? Controller::instance->waiterController : nullptr;
}

// Visits slots 1 to 4 and skips a slot with no object or no WaiterView, so `f` always gets a real
// waiter.
template <class F>
void EachWaiter(F&& f) {
  const WaiterController* roster = Roster();
  if (roster == nullptr) return;
  for (int slot = 1; slot <= WaiterController::kSlots; ++slot) {
    engine::GameObject* body = roster->Waiter(slot);
    if (WaiterView* waiter = body ? body->GetComponent<WaiterView>() : nullptr) f(*waiter);
  }
}

}  // namespace

// A newer panel may have taken over `instance` in its Awake; the comparison keeps that pointer
// intact.
WaiterUpgradePannelView::~WaiterUpgradePannelView() {
  if (instance == this) instance = nullptr;
}

void WaiterUpgradePannelView::Awake() {
  instance = this;
  // The purchase buttons' own binding, as the panel's scene sets it up.
  if (speedPurchaseButton) speedPurchaseButton->onClick.AddListener([this] { UpgradeSpeed(); });
  if (capacityPurchaseButton) {
    capacityPurchaseButton->onClick.AddListener([this] { UpgradeCapacity(); });
  }
  if (countPurchaseButton) countPurchaseButton->onClick.AddListener([this] { UnlockWaiter(); });
}

// The widgets show the saved state before the free and panel-switch buttons are bound. Purchase
// buttons were bound earlier, in Awake.
void WaiterUpgradePannelView::Start() {
  UpdateSpeedPriceTexts();
  UpdateCapacityPriceTexts();
  UpdateCountPriceText();
  if (speedFreeButton) speedFreeButton->onClick.AddListener([this] { OnSpeedFreeButtonClick(); });
  if (capacityFreeButton) {
    capacityFreeButton->onClick.AddListener([this] { OnCapacityFreeButtonClick(); });
  }
  if (countFreeButton) countFreeButton->onClick.AddListener([this] { OnCountFreeButtonClick(); });
  if (playerPannelButton) {
    playerPannelButton->onClick.AddListener([this] { OnPlayerPannelButtonClick(); });
  }
}

int WaiterUpgradePannelView::SpeedLevel() const {
  const engine::Preferences& store = scene().store();
  return TrackLevel(store.HasKey(SaveKeys::kWaiterSpeed), store.GetFloat(SaveKeys::kWaiterSpeed),
                    speeds);
}

// A value between two steps counts as the lower one: with capacities {2, 4, 6, 8} a saved 4 or 5
// gives level 2, and capacities[2] = 6 is sold next.
int WaiterUpgradePannelView::CapacityLevel() const {
  const engine::Preferences& store = scene().store();
  return TrackLevel(store.HasKey(SaveKeys::kWaiterCapacity),
                    store.GetInt(SaveKeys::kWaiterCapacity), capacities);
}

// Unlike speed and capacity, the saved number is itself the level, so it does not pass through
// TrackLevel; a missing key means nobody is hired.
int WaiterUpgradePannelView::HiredCount() const {
  return scene().store().GetInt(SaveKeys::kWaiterCount, 0);
}

// The new speed is saved before payment and before the waiters change, and the redraw comes last
// because it reads the save again.
void WaiterUpgradePannelView::BuySpeed(bool paid) {
  const int level = SpeedLevel();
  if (level >= kTrackComplete || level >= static_cast<int>(speeds.size())) return;
  if (paid) {
    // Only a paid purchase needs a price entry and enough money. The size test comes first so that
    // the lookup stays inside the list.
    if (level >= static_cast<int>(speedPrices.size()) || Balance() < speedPrices[level]) return;
  }
  const float speed = speeds[level];
  scene().store().SetFloat(SaveKeys::kWaiterSpeed, speed);
  if (paid) Pay(speedPrices[level]);
  if (paid) PlayHaptic();
  // Every slot, hired or not: a waiter hired later walks at the bought speed too.
  EachWaiter([speed](WaiterView& waiter) {
    // A waiter without an agent is passed over, though the speed remains in the save.
    if (waiter.agent) waiter.agent->speed = speed;
  });
  UpdateSpeedPriceTexts();
}

void WaiterUpgradePannelView::BuyCapacity(bool paid) {
  const int level = CapacityLevel();
  if (level >= kTrackComplete || level >= static_cast<int>(capacities.size())) return;
  if (paid) {
    if (level >= static_cast<int>(capacityPrices.size()) || Balance() < capacityPrices[level]) {
      return;
    }
  }
  const int capacity = capacities[level];
  // `level` was taken before this write and still names the step being bought, so
  // capacityPrices[level] below is the price that was checked.
  scene().store().SetInt(SaveKeys::kWaiterCapacity, capacity);
  if (paid) Pay(capacityPrices[level]);
  if (paid) PlayHaptic();
  // Waiters not yet hired get the limit too, so a later hire needs no extra setup for it.
  EachWaiter([capacity](WaiterView& waiter) { waiter.maxFoodOnHandCount = capacity; });
  UpdateCapacityPriceTexts();
}

// Hires one waiter. Prices count from 0 but slots from 1: with one waiter hired, countPrices[1] is
// charged, 2 is saved and slot 2 appears.
void WaiterUpgradePannelView::Hire(bool paid) {
  const int hired = HiredCount();
  // Rejects a full roster, and a negative saved count before it could serve as an index.
  if (hired >= WaiterController::kSlots || hired < 0) return;
  if (paid) {
    if (hired >= static_cast<int>(countPrices.size()) || Balance() < countPrices[hired]) return;
  }
  scene().store().SetInt(SaveKeys::kWaiterCount, hired + 1);
  if (paid) Pay(countPrices[hired]);
  if (paid) PlayHaptic();
  // Shows just the new waiter; on a later start WaiterController shows slots 1 up to the saved
  // count, so both must use the same slot order.
  if (const WaiterController* roster = Roster()) Show(roster->Waiter(hired + 1), true);
  UpdateCountPriceText();
}

void WaiterUpgradePannelView::UpgradeSpeed() {
  PlayButtonSound();
  BuySpeed(true);
}

void WaiterUpgradePannelView::UpgradeCapacity() {
  PlayButtonSound();
  BuyCapacity(true);
}

void WaiterUpgradePannelView::UnlockWaiter() {
  PlayButtonSound();
  Hire(true);
}

// Runs with the video's outcome. Without a reward only the button sound happens; with one, the
// watched video is reported before the free step is taken.
void WaiterUpgradePannelView::UpgradeSpeedByAds(bool isRewarded) {
  PlayButtonSound();
  if (!isRewarded) return;
  RewardedFlow::Rewarded(RewardedFlow::kWaiterSpeedUpgrade);
  BuySpeed(false);
}

void WaiterUpgradePannelView::UpgradeCapacityByAds(bool isRewarded) {
  PlayButtonSound();
  if (!isRewarded) return;
  RewardedFlow::Rewarded(RewardedFlow::kWaiterCapacityUpgrade);
  BuyCapacity(false);
}

// A free hire goes through the same Hire as a paid one, so the limit of four still applies.
void WaiterUpgradePannelView::UnlockWaiterByAds(bool isRewarded) {
  PlayButtonSound();
  if (!isRewarded) return;
  RewardedFlow::Rewarded(RewardedFlow::kWaiterCountUpgrade);
  Hire(false);
}

void WaiterUpgradePannelView::OnSpeedFreeButtonClick() {
  // The panel may be destroyed while the video runs, so the handler keeps a Ref and ignores the
  // outcome once it is empty.
  engine::Ref<WaiterUpgradePannelView> self(this);
  RewardedFlow::Offer(RewardedFlow::kWaiterSpeedUpgrade, [self](bool isRewarded) {
    if (self) self->UpgradeSpeedByAds(isRewarded);
  });
}

void WaiterUpgradePannelView::OnCapacityFreeButtonClick() {
  engine::Ref<WaiterUpgradePannelView> self(this);
  RewardedFlow::Offer(RewardedFlow::kWaiterCapacityUpgrade, [self](bool isRewarded) {
    if (self) self->UpgradeCapacityByAds(isRewarded);
  });
}

void WaiterUpgradePannelView::OnCountFreeButtonClick() {
  engine::Ref<WaiterUpgradePannelView> self(this);
  RewardedFlow::Offer(RewardedFlow::kWaiterCountUpgrade, [self](bool isRewarded) {
    if (self) self->UnlockWaiterByAds(isRewarded);
  });
}

void WaiterUpgradePannelView::UpdateSpeedPriceTexts() {
  const engine::Preferences& store = scene().store();
  // The saved speed comes straight from `speeds`, so an exact comparison recognises the last step.
  const bool atTop =
      !speeds.empty() && store.GetFloat(SaveKeys::kWaiterSpeed) == speeds[kTrackSteps - 1];
  RefreshTrack(
      {speedPurchaseButton, speedFreeButton, speedPriceText, speedPrices, speedProgressBars},
      SpeedLevel(), atTop);
}

void WaiterUpgradePannelView::UpdateCapacityPriceTexts() {
  const engine::Preferences& store = scene().store();
  const bool atTop =
      !capacities.empty() && store.GetInt(SaveKeys::kWaiterCapacity) == capacities[kTrackSteps - 1];
  RefreshTrack({capacityPurchaseButton, capacityFreeButton, capacityPriceText, capacityPrices,
                capacityProgressBars},
               CapacityLevel(), atTop);
}

// Draws the hire track without RefreshTrack, since the count also decides whether the other two
// tracks can be bought.
void WaiterUpgradePannelView::UpdateCountPriceText() {
  const engine::Preferences& store = scene().store();
  // Hire is what writes this key here, so `finger` goes away with the first hire and stays hidden
  // on later starts.
  if (store.HasKey(SaveKeys::kWaiterCount)) Show(finger, false);
  const int hired = HiredCount();
  if (hired <= 0) {
    // Upgrades need a waiter to apply to.
    SetInteractable(capacityPurchaseButton, false);
    SetInteractable(speedPurchaseButton, false);
    return;
  }
  // The first hire opens the upgrade buttons. SetInteractable accepts null, so buttons left unset
  // do no harm in this list.
  if (hired == 1) {
    for (engine::UiButton* button :
         {capacityPurchaseButton.get(), speedPurchaseButton.get(), capacityFreeButton.get(),
          speedFreeButton.get(), countFreeButton.get()}) {
      SetInteractable(button, true);
    }
  }
  // With two hired, the label shows countPrices[2] and marks 0 and 1 turn red.
  if (hired < kTrackSteps) {
    if (countPriceText && hired < static_cast<int>(countPrices.size())) {
      countPriceText->SetText(std::to_string(countPrices[hired]));
    }
    PaintMarks(countProgressBars, hired);
    return;
  }
  // A saved count above four matches neither branch and leaves the label, marks and buttons as
  // they are.
  if (hired == kTrackSteps) {
    if (countPriceText) countPriceText->SetText("Max");
    PaintMarks(countProgressBars, kTrackSteps);
    SetInteractable(countPurchaseButton, false);
    SetInteractable(countFreeButton, false);
  }
}

void WaiterUpgradePannelView::OnPlayerPannelButtonClick() {
  Show(playerPannel, true);
  gameObject().SetActive(false);
}

void WaiterUpgradePannelView::Describe(engine::Inspector& out) const {
  out.Field("speedLevel", SpeedLevel());
  out.Field("capacityLevel", CapacityLevel());
  out.Field("hired", HiredCount());
}

}  // namespace game
