// HUD references and the money labels.
#include "game/frame/UiController.h"

#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "engine/ui/UiLabel.h"
#include "game/frame/NumberFormat.h"
#include "game/frame/SaveKeys.h"

namespace game {

void UiController::Start() {
  UpdateMoneyTexts();
}

void UiController::UpdateMoneyTexts() {
  const std::string text = NumberFormat(scene().store().GetInt(SaveKeys::kVirtualCurrency));
  for (engine::UiLabel* label : moneyTexts) {
    if (label != nullptr) label->SetText(text);
  }
}

}  // namespace game
