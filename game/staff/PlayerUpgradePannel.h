// The upgrade office's HUD panel: the cook's walking speed, carrying capacity and the value of
// every collected bill, bought with money or for a rewarded video.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"

namespace game {

class PlayerUpgradePannel : public engine::Component {
 public:
  static inline PlayerUpgradePannel* instance = nullptr;

  // While the capacity power-up runs the hands hold this many more, up to the slots they have.
  static constexpr int kCapacityBoost = 5;
  static constexpr int kBoostedCapacityLimit = 13;

  engine::Ref<engine::UiButton> waiterPannelButton;
  engine::Ref<engine::GameObject> waiterPannel;
  engine::Ref<engine::UiButton> speedPurchaseButton;
  engine::Ref<engine::UiButton> speedFreeButton;
  engine::Ref<engine::UiLabel> speedPriceText;
  std::vector<int> speedPrices;
  std::vector<float> speeds;  // strictly increasing
  std::vector<engine::Ref<engine::UiImage>> speedProgressBars;
  engine::Ref<engine::UiButton> capacityPurchaseButton;
  engine::Ref<engine::UiButton> capacityFreeButton;
  engine::Ref<engine::UiLabel> capacityPriceText;
  std::vector<int> capacityPrices;
  std::vector<int> capacities;  // strictly increasing
  std::vector<engine::Ref<engine::UiImage>> capacityProgressBars;
  engine::Ref<engine::UiButton> pricePurchaseButton;
  engine::Ref<engine::UiButton> priceFreeButton;
  engine::Ref<engine::UiLabel> pricePriceText;
  std::vector<int> pricePrices;
  std::vector<int> prices;  // bill values, strictly increasing
  std::vector<engine::Ref<engine::UiImage>> priceProgressBars;

  ~PlayerUpgradePannel() override;
  void Awake() override;
  void Start() override;
  void Describe(engine::Inspector& out) const override;

  void UpgradeSpeed();
  void UpgradeCapacity();
  void UpgradeBundleCapacity();
  void UpgradeSpeedByAds(bool isRewarded);
  void UpgradeCapacityByAds(bool isRewarded);
  void UpgradeBundleCapacityByAds(bool isRewarded);
  void OnSpeedFreeButtonClick();
  void OnCapacityFreeButtonClick();
  void OnPriceFreeButtonClick();
  void UpdateSpeedPriceTexts();
  void UpdateCapacityPriceTexts();
  void UpdateBundlePriceTexts();
  void OnWaiterPannelButtonClick();

  int SpeedLevel() const;
  int CapacityLevel() const;
  int PriceLevel() const;

 private:
  void BuySpeed(bool paid);
  void BuyCapacity(bool paid);
  void BuyPrice(bool paid);
};

}  // namespace game
