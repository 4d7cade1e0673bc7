// HUD references and the money labels.
#include "game/frame/UiController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "engine/store/Preferences.h"
#include "engine/ui/UiLabel.h"
#include "game/frame/NumberFormat.h"
#include "game/frame/SaveKeys.h"

namespace game {

void UiController::Start() {
  UpdateMoneyTexts();
  AwakeTaskPannel();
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
