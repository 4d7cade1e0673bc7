// The manager office's HUD panel: hire waiters, and buy their walking speed and carrying
// capacity, with money or for a rewarded video.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"

namespace game {

class WaiterUpgradePannelView : public engine::Component {
 public:
  static inline WaiterUpgradePannelView* instance = nullptr;

  engine::Ref<engine::GameObject> finger;
  engine::Ref<engine::UiButton> playerPannelButton;
  engine::Ref<engine::GameObject> playerPannel;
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
  engine::Ref<engine::UiButton> countPurchaseButton;
  engine::Ref<engine::UiButton> countFreeButton;
  engine::Ref<engine::UiLabel> countPriceText;
  std::vector<int> countPrices;
  std::vector<engine::Ref<engine::UiImage>> countProgressBars;

  ~WaiterUpgradePannelView() override;
  void Awake() override;
  void Start() override;
  void Describe(engine::Inspector& out) const override;

  void UpgradeSpeed();
  void UpgradeCapacity();
  void UnlockWaiter();
  void UpgradeSpeedByAds(bool isRewarded);
  void UpgradeCapacityByAds(bool isRewarded);
  void UnlockWaiterByAds(bool isRewarded);
  void OnSpeedFreeButtonClick();
  void OnCapacityFreeButtonClick();
  void OnCountFreeButtonClick();
  void UpdateSpeedPriceTexts();
  void UpdateCapacityPriceTexts();
  void UpdateCountPriceText();
  void OnPlayerPannelButtonClick();

  int SpeedLevel() const;
  int CapacityLevel() const;
  int HiredCount() const;

 private:
  // Saves and applies one step of each track; `paid` checks and takes its price.
  void BuySpeed(bool paid);
  void BuyCapacity(bool paid);
  void Hire(bool paid);
};

}  // namespace game
