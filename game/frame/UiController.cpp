// The HUD's start, the offline-income offer, the settings switches' icons and the money labels.
#include "game/frame/UiController.h"

#include <string>
#include <string_view>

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
namespace {

// Puts the on or off icon of a switch saved under `key` on the switch's face; a value that is
// neither "true" nor "false" shows `onImage` when `isUnknownOn`, else leaves the face alone.
void ShowSwitch(const engine::Preferences& store, std::string_view key, engine::UiButton* button,
                const engine::UiImage* onImage, const engine::UiImage* offImage, bool isUnknownOn) {
  if (button == nullptr) return;
  auto* face = button->gameObject().GetComponent<engine::UiImage>();
  if (face == nullptr) return;
  const std::string state = store.GetString(key, SaveKeys::kTrue);
  // The fallback is chosen first and a recognised value overrides it. A stored "yes" therefore
  // shows the on icon for sound, but leaves the haptic face untouched because nothing is selected.
  const engine::UiImage* shown = isUnknownOn ? onImage : nullptr;
  if (state == SaveKeys::kTrue) shown = onImage;
  if (state == SaveKeys::kFalse) shown = offImage;
  if (shown != nullptr) face->SetIcon(shown->icon);
}

}  // namespace

void UiController::Start() {
  OpenIncomePannel();
  UpdateMoneyTexts();
  // Drawn at every start, whether or not the panel opens. If it was opened just above, it is still
  // at scale zero, and its text is set before this method returns.
  offlineIncome = scene().random().Range(kMinOfflineIncome, kOfflineIncomeEnd);
  if (incomeText != nullptr) incomeText->SetNumber(offlineIncome);
  AwakeTaskPannel();
  UpdateButtonsUi();
}

void UiController::OpenIncomePannel() {
  if (!AdService::IsVideoAvailable()) {
    // The tutorial is checked after a video is ready, so a player who finishes it during this
    // polling still gets the offer. Once a video is found, polling ends either way.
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
  const engine::Preferences& store = scene().store();
  ShowSwitch(store, SaveKeys::kHapticOn, hapticButton, hapticOnImage, hapticOffImage, false);
  // Unknown text counts as on here, matching how the sound button reads the same setting.
  ShowSwitch(store, SaveKeys::kSoundOn, soundButton, soundOnImage, soundOffImage, true);
}

void UiController::AwakeTaskPannel() {
  if (dailyTaskPannel == nullptr) return;
  engine::GameObject* panel = dailyTaskPannel;
  // At zero scale the panel can be active without being seen. Closing it afterwards hides it again
  // and restores full scale. The task timer reaches the task view through its published instance,
  // which is why this early wake matters.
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
  // The balance comes from the store, so a change has to be saved before this call to appear. It
  // is formatted once and shared by the labels.
  const std::string text = NumberFormat(scene().store().GetInt(SaveKeys::kVirtualCurrency));
  for (engine::UiLabel* label : moneyTexts) {
    if (label != nullptr) label->SetText(text);
  }
}

}  // namespace game
