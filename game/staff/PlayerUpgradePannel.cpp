// The cook's panel: speed, capacity and bill value tracks, each by money or by video.
#include "game/staff/PlayerUpgradePannel.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/frame/Controller.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/SlotStack.h"
#include "game/player/PLayerView.h"
#include "game/player/PlayerMovement.h"
#include "game/services/RewardedFlow.h"
#include "game/staff/UpgradeTrack.h"

namespace game {
// Sells the cook's three upgrade tracks and applies each purchase at once. A purchase button leads
// through an Upgrade method to a Buy method with `paid` true; a free button goes through
// RewardedFlow and returns by a ByAds method with `paid` false. Each Buy method saves the new
// value, hands it to the live objects and redraws its track. No level is stored: it is worked out
// from the saved value, so the save must come before the redraw. The destructor clears `instance`
// only if it still points here, which keeps a newer panel registered.
PlayerUpgradePannel::~PlayerUpgradePannel() {
  if (instance == this) instance = nullptr;
}

void PlayerUpgradePannel::Awake() {
  instance = this;
  // The purchase buttons' own binding, as the panel's scene sets it up.
  if (speedPurchaseButton) speedPurchaseButton->onClick.AddListener([this] { UpgradeSpeed(); });
  if (capacityPurchaseButton) {
    capacityPurchaseButton->onClick.AddListener([this] { UpgradeCapacity(); });
  }
  if (pricePurchaseButton) {
    pricePurchaseButton->onClick.AddListener([this] { UpgradeBundleCapacity(); });
  }
}

// Draws the tracks from the save first, then binds the free and panel-switch buttons; the purchase
// buttons were already bound in Awake.
void PlayerUpgradePannel::Start() {
  UpdateSpeedPriceTexts();
  UpdateCapacityPriceTexts();
  UpdateBundlePriceTexts();
  if (speedFreeButton) speedFreeButton->onClick.AddListener([this] { OnSpeedFreeButtonClick(); });
  if (capacityFreeButton) {
    capacityFreeButton->onClick.AddListener([this] { OnCapacityFreeButtonClick(); });
  }
  if (priceFreeButton) priceFreeButton->onClick.AddListener([this] { OnPriceFreeButtonClick(); });
  if (waiterPannelButton) {
    waiterPannelButton->onClick.AddListener([this] { OnWaiterPannelButtonClick(); });
  }
}

// Counts the steps the saved speed has reached. With speeds {2, 3, 4, 5} a saved 3 gives level 2,
// so speeds[2] = 4 is sold next; without a saved key the level is 0.
int PlayerUpgradePannel::SpeedLevel() const {
  const engine::Preferences& store = scene().store();
  return TrackLevel(store.HasKey(SaveKeys::kPlayerSpeed), store.GetFloat(SaveKeys::kPlayerSpeed),
                    speeds);
}

int PlayerUpgradePannel::CapacityLevel() const {
  const engine::Preferences& store = scene().store();
  return TrackLevel(store.HasKey(SaveKeys::kPlayerCapacity),
                    store.GetInt(SaveKeys::kPlayerCapacity), capacities);
}

// `prices` holds the bill values being sold, while `pricePrices` holds what each of them costs.
int PlayerUpgradePannel::PriceLevel() const {
  const engine::Preferences& store = scene().store();
  return TrackLevel(store.HasKey(SaveKeys::kBundleCapacity),
                    store.GetInt(SaveKeys::kBundleCapacity), prices);
}

// A free purchase skips both the price lookup and the balance test, so it needs only a step left
// to buy.
void PlayerUpgradePannel::BuySpeed(bool paid) {
  const int level = SpeedLevel();
  if (level >= kTrackComplete || level >= static_cast<int>(speeds.size())) return;
  // The size test must stay ahead of the comparison: it stops the expression before
  // speedPrices[level] could be read past the end.
  if (paid && (level >= static_cast<int>(speedPrices.size()) || Balance() < speedPrices[level])) {
    return;
  }
  const float speed = speeds[level];
  // From here SpeedLevel() would already count the new step. The local `level` keeps the old
  // index, which the payment below needs.
  scene().store().SetFloat(SaveKeys::kPlayerSpeed, speed);
  if (paid) {
    Pay(speedPrices[level]);
    PlayHaptic();
  }
  // During the speed power-up the boost stays; its end reads the saved speed.
  PlayerMovement* movement = PlayerMovement::instance;
  if (movement != nullptr && !movement->IsInvoking(&PlayerMovement::OnSpeedPowerUpStop)) {
    movement->tempSpeed = speed;
  }
  UpdateSpeedPriceTexts();
}

void PlayerUpgradePannel::BuyCapacity(bool paid) {
  const int level = CapacityLevel();
  // The step list may hold fewer than four entries, so its size limits the purchase as well as the
  // track length.
  if (level >= kTrackComplete || level >= static_cast<int>(capacities.size())) return;
  if (paid &&
      (level >= static_cast<int>(capacityPrices.size()) || Balance() < capacityPrices[level])) {
    return;
  }
  const int capacity = capacities[level];
  scene().store().SetInt(SaveKeys::kPlayerCapacity, capacity);
  if (paid) {
    Pay(capacityPrices[level]);
    PlayHaptic();
  }
  if (PLayerView* cook = PLayerView::instance) {
    // During the capacity power-up the boost is kept on top of the new base.
    const bool boosted = cook->IsInvoking(&PLayerView::OnCapacityPowerUpStop);
    // With a capacity of 6 the boosted hands hold min(6 + 5, 13) = 11; with 10 they hold 13, not
    // 15.
    cook->maxFoodOnHand =
        boosted ? std::min(capacity + kCapacityBoost, kBoostedCapacityLimit) : capacity;
    // Boxes get the plain capacity even while the food limit is boosted.
    cook->maxBoxOnhandCount = capacity;
  }
  // Also opens the other tracks: after the first capacity step this redraw sees level 1 and turns
  // their buttons on.
  UpdateCapacityPriceTexts();
}

void PlayerUpgradePannel::BuyPrice(bool paid) {
  const int level = PriceLevel();
  if (level >= kTrackComplete || level >= static_cast<int>(prices.size())) return;
  if (paid && (level >= static_cast<int>(pricePrices.size()) || Balance() < pricePrices[level])) {
    return;
  }
  const int value = prices[level];
  scene().store().SetInt(SaveKeys::kBundleCapacity, value);
  if (paid) {
    Pay(pricePrices[level]);
    PlayHaptic();
  }
  const Controller* hub = Controller::instance;
  // Without a currency controller the new bill value is only in the save.
  if (hub && hub->currencyController) hub->currencyController->perBundelMoney = value;
  UpdateBundlePriceTexts();
}

void PlayerUpgradePannel::UpgradeSpeed() {
  PlayButtonSound();
  BuySpeed(true);
}

void PlayerUpgradePannel::UpgradeCapacity() {
  PlayButtonSound();
  BuyCapacity(true);
}

void PlayerUpgradePannel::UpgradeBundleCapacity() {
  PlayButtonSound();
  BuyPrice(true);
}

// Receives the video's outcome. The sound plays either way, but an unearned reward ends here with
// nothing reported or bought. The watched video is reported before BuySpeed, so it counts even if
// the track has no step left.
void PlayerUpgradePannel::UpgradeSpeedByAds(bool isRewarded) {
  PlayButtonSound();
  if (!isRewarded) return;
  RewardedFlow::Rewarded(RewardedFlow::kPlayerSpeedUpgrade);
  BuySpeed(false);
}

void PlayerUpgradePannel::UpgradeCapacityByAds(bool isRewarded) {
  PlayButtonSound();
  if (!isRewarded) return;
  RewardedFlow::Rewarded(RewardedFlow::kPlayerCapacityUpgrade);
  BuyCapacity(false);
}

void PlayerUpgradePannel::UpgradeBundleCapacityByAds(bool isRewarded) {
  PlayButtonSound();
  if (!isRewarded) return;
  RewardedFlow::Rewarded(RewardedFlow::kMoneyBundleUpgrade);
  BuyPrice(false);
}

void PlayerUpgradePannel::OnSpeedFreeButtonClick() {
  // The handler holds a Ref instead of a bare `this` because the panel may be gone when the
  // outcome arrives; the test of `self` then drops it.
  engine::Ref<PlayerUpgradePannel> self(this);
  RewardedFlow::Offer(RewardedFlow::kPlayerSpeedUpgrade, [self](bool isRewarded) {
    if (self) self->UpgradeSpeedByAds(isRewarded);
  });
}

void PlayerUpgradePannel::OnCapacityFreeButtonClick() {
  engine::Ref<PlayerUpgradePannel> self(this);
  RewardedFlow::Offer(RewardedFlow::kPlayerCapacityUpgrade, [self](bool isRewarded) {
    if (self) self->UpgradeCapacityByAds(isRewarded);
  });
}

void PlayerUpgradePannel::OnPriceFreeButtonClick() {
  engine::Ref<PlayerUpgradePannel> self(this);
  RewardedFlow::Offer(RewardedFlow::kMoneyBundleUpgrade, [self](bool isRewarded) {
    if (self) self->UpgradeBundleCapacityByAds(isRewarded);
  });
}

void PlayerUpgradePannel::UpdateSpeedPriceTexts() {
  // Equality is enough because BuySpeed saves the table entry itself, not a computed number. A
  // larger saved value also counts as complete but is not equal, and RefreshTrack then leaves the
  // widgets alone.
  const bool atTop = !speeds.empty() &&
                     scene().store().GetFloat(SaveKeys::kPlayerSpeed) == speeds[kTrackSteps - 1];
  RefreshTrack(
      {speedPurchaseButton, speedFreeButton, speedPriceText, speedPrices, speedProgressBars},
      SpeedLevel(), atTop);
}

void PlayerUpgradePannel::UpdateBundlePriceTexts() {
  const bool atTop = !prices.empty() &&
                     scene().store().GetInt(SaveKeys::kBundleCapacity) == prices[kTrackSteps - 1];
  RefreshTrack(
      {pricePurchaseButton, priceFreeButton, pricePriceText, pricePrices, priceProgressBars},
      PriceLevel(), atTop);
}

// Draws the capacity track and also gates the other two, so it affects more buttons than its own.
void PlayerUpgradePannel::UpdateCapacityPriceTexts() {
  const int level = CapacityLevel();
  if (level == 0) {
    // Capacity comes first: the other two tracks wait for its first step.
    SetInteractable(speedPurchaseButton, false);
    SetInteractable(pricePurchaseButton, false);
    return;
  }
  // Level 1 means just the first step is owned, which lifts the gate. The capacity purchase button
  // needs no entry here, as the level 0 branch does not turn it off.
  if (level == 1) {
    for (engine::UiButton* button :
         {speedPurchaseButton.get(), speedFreeButton.get(), capacityFreeButton.get(),
          pricePurchaseButton.get(), priceFreeButton.get()}) {
      SetInteractable(button, true);
    }
  }
  const bool atTop = !capacities.empty() && scene().store().GetInt(SaveKeys::kPlayerCapacity) ==
                                                capacities[kTrackSteps - 1];
  RefreshTrack({capacityPurchaseButton, capacityFreeButton, capacityPriceText, capacityPrices,
                capacityProgressBars},
               level, atTop);
}

void PlayerUpgradePannel::OnWaiterPannelButtonClick() {
  Show(waiterPannel, true);
  gameObject().SetActive(false);
}

void PlayerUpgradePannel::Describe(engine::Inspector& out) const {
  out.Field("speedLevel", SpeedLevel());
  out.Field("capacityLevel", CapacityLevel());
  out.Field("priceLevel", PriceLevel());
}

}  // namespace game
