// The HUD's start, the offline-income offer, the haptic icon and the money labels.
#include "game/frame/UiController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "engine/store/Preferences.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/frame/NumberFormat.h"
#include "game/frame/SaveKeys.h"
#include "game/services/AdService.h"

namespace game {

void UiController::Start() {
  OpenIncomePannel();
  UpdateMoneyTexts();
  offlineIncome = scene().random().Range(kMinOfflineIncome, kOfflineIncomeEnd);
  if (incomeText != nullptr) incomeText->SetNumber(offlineIncome);
  AwakeTaskPannel();
  UpdateButtonsUi();
}

void UiController::OpenIncomePannel() {
  if (!AdService::IsVideoAvailable()) {
    Invoke(&UiController::OpenIncomePannel, 0.1f);
    return;
  }
  if (scene().store().GetString(SaveKeys::kIsTutorialComplete) != SaveKeys::kTrue) return;
  if (incomePannel == nullptr) return;
  incomePannel->SetLocalScale(engine::Vec3{0.0f});
  incomePannel->SetActive(true);
  scene().tweens().DoScale(*incomePannel, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
}

void UiController::UpdateButtonsUi() {
  if (hapticButton == nullptr) return;
  auto* face = hapticButton->gameObject().GetComponent<engine::UiImage>();
  if (face == nullptr) return;
  const std::string state = scene().store().GetString(SaveKeys::kHapticOn, SaveKeys::kTrue);
  const engine::UiImage* shown = nullptr;
  if (state == SaveKeys::kTrue) shown = hapticOnImage;
  if (state == SaveKeys::kFalse) shown = hapticOffImage;
  if (shown != nullptr) face->SetIcon(shown->icon);
}

void UiController::AwakeTaskPannel() {
  if (dailyTaskPannel == nullptr) return;
  engine::GameObject* panel = dailyTaskPannel;
  scene().tweens().DoScale(*panel, engine::Vec3{0.0f}, 0.0f).OnComplete([this, panel] {
    panel->SetActive(true);
    CloseTaskPannel();
  });
}

void UiController::CloseTaskPannel() {
  if (dailyTaskPannel == nullptr) return;
  dailyTaskPannel->SetActive(false);
  dailyTaskPannel->SetLocalScale(engine::Vec3{1.0f});
}

void UiController::UpdateMoneyTexts() {
  const std::string text = NumberFormat(scene().store().GetInt(SaveKeys::kVirtualCurrency));
  for (engine::UiLabel* label : moneyTexts) {
    if (label != nullptr) label->SetText(text);
  }
}

}  // namespace game
