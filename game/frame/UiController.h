// The HUD's reference holder and its start: money labels, the "max" signs over the cook and the
// machines, the panels the floor zones open, the timed-effect icons, the offline-income panel,
// the haptic and sound switches' icons and the one-time wake of the daily-task panel.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/progression/CapacityPowerupPannelView.h"
#include "game/progression/MoneystackPannelview.h"
#include "game/progression/SpeedPowerupPannelView.h"

namespace engine {
class GameObject;
class UiButton;
class UiImage;
class UiLabel;
}  // namespace engine

namespace game {

class InGamePannelView;
class MoneystackPannelview;
class CapacityPowerupPannelView;
class SpeedPowerupPannelView;

class UiController : public engine::Component {
 public:
  static constexpr int kMinOfflineIncome = 10;   // the income offered at start is drawn in
  static constexpr int kOfflineIncomeEnd = 500;  // [kMinOfflineIncome, kOfflineIncomeEnd)

  engine::Ref<InGamePannelView> inGamePannelView;
  engine::Ref<engine::GameObject> playerMaxText;   // over the cook: burger hand full
  engine::Ref<engine::GameObject> playerMaxText2;  // fries
  engine::Ref<engine::GameObject> playerMaxText3;  // coke
  engine::Ref<engine::GameObject> food1MaxText;    // over the grill: stack at its limit
  engine::Ref<engine::GameObject> food2MaxText;
  engine::Ref<engine::GameObject> food3MaxText;
  engine::Ref<engine::GameObject> waiterUpgradePannel;
  engine::Ref<engine::GameObject> playerUpgradePannel;
  engine::Ref<engine::GameObject> dailyTaskPannel;
  engine::Ref<engine::GameObject> settingsPannel;
  std::vector<engine::Ref<engine::UiLabel>> moneyTexts;
  engine::Ref<engine::GameObject> inputPannel;
  engine::Ref<engine::UiLabel> inputFieldText;
  engine::Ref<engine::GameObject> incomePannel;
  engine::Ref<engine::UiLabel> incomeText;
  int offlineIncome = 0;
  engine::Ref<engine::UiButton> hapticButton;
  engine::Ref<engine::UiImage> hapticOnImage;
  engine::Ref<engine::UiImage> hapticOffImage;
  engine::Ref<engine::UiButton> soundButton;  // the sound switch beside the haptic one
  engine::Ref<engine::UiImage> soundOnImage;
  engine::Ref<engine::UiImage> soundOffImage;
  engine::Ref<engine::UiImage> profitBoostIcon;
  engine::Ref<engine::UiImage> eatBoostIcon;
  engine::Ref<engine::UiImage> speedPowerupsIcon;
  engine::Ref<engine::UiImage> capacityPowerupsIcon;
  engine::Ref<engine::GameObject> noAdsPopUp;
  engine::Ref<MoneystackPannelview> moneystackPannelview;
  engine::Ref<CapacityPowerupPannelView> capacityPowerupPannelView;
  engine::Ref<SpeedPowerupPannelView> speedPowerupPannelView;

  void Start() override;
  // Every money label shows the balance in suffix form.
  void UpdateMoneyTexts();
  // Offers the offline income once a rewarded video is ready (asking again every 0.1 s), and
  // only to a player past the tutorial.
  void OpenIncomePannel();
  // Shows the hidden daily-task panel for a moment so its script wakes and publishes itself.
  void AwakeTaskPannel();
  // Hides the daily-task panel at full scale (also its close button's action).
  void CloseTaskPannel();
  // Each settings switch shows its saved state: "true" or absent the on icon, "false" the off
  // icon, anything else leaves the face as it is.
  void UpdateButtonsUi();
};

}  // namespace game
