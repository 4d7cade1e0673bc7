// The HUD's reference holder and its start: money labels, the "max" signs over the cook and the
// machines, the panels the floor zones open, the timed-effect icons, the offline-income panel,
// the haptic switch's icon and the one-time wake of the daily-task panel.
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

  InGamePannelView* inGamePannelView = nullptr;
  engine::GameObject* playerMaxText = nullptr;   // over the cook: burger hand full
  engine::GameObject* playerMaxText2 = nullptr;  // fries
  engine::GameObject* playerMaxText3 = nullptr;  // coke
  engine::GameObject* food1MaxText = nullptr;    // over the grill: stack at its limit
  engine::GameObject* food2MaxText = nullptr;
  engine::GameObject* food3MaxText = nullptr;
  engine::GameObject* waiterUpgradePannel = nullptr;
  engine::GameObject* playerUpgradePannel = nullptr;
  engine::GameObject* dailyTaskPannel = nullptr;
  engine::GameObject* settingsPannel = nullptr;
  std::vector<engine::UiLabel*> moneyTexts;
  engine::GameObject* inputPannel = nullptr;
  engine::UiLabel* inputFieldText = nullptr;
  engine::GameObject* incomePannel = nullptr;
  engine::UiLabel* incomeText = nullptr;
  int offlineIncome = 0;
  engine::UiButton* hapticButton = nullptr;
  engine::UiImage* hapticOnImage = nullptr;
  engine::UiImage* hapticOffImage = nullptr;
  engine::UiImage* profitBoostIcon = nullptr;
  engine::UiImage* eatBoostIcon = nullptr;
  engine::UiImage* speedPowerupsIcon = nullptr;
  engine::UiImage* capacityPowerupsIcon = nullptr;
  engine::GameObject* noAdsPopUp = nullptr;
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
  // The haptic switch shows the saved state: on unless "HapticOn" is "false".
  void UpdateButtonsUi();
};

}  // namespace game
