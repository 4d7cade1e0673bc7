// The HUD buttons' handlers.
#include "game/frame/UiButtons.h"

#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "engine/store/Preferences.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/frame/Controller.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/SoundManager.h"
#include "game/frame/UiController.h"
#include "game/services/AnalyticsService.h"
#include "game/services/RewardedFlow.h"

namespace game {
namespace {

// Binds the HUD buttons to their actions and carries them out. Handlers look the HUD up through
// the controller at each press, so one without a HUD skips its visible part. The two switches
// write the store first and then have the HUD redraw its icons from it. Offline income is paid
// either plainly or doubled after a rewarded video, and both ways end by closing the income panel.
UiController* Hud() {
  return Controller::instance != nullptr ? Controller::instance->uiController : nullptr;
}

void PlayButtonSound() {
  if (SoundManager::instance != nullptr) {
    SoundManager::instance->PlaySound(SoundManager::instance->button);
  }
}

void Pay(int amount) {
  if (Controller::instance != nullptr && Controller::instance->currencyController != nullptr) {
    Controller::instance->currencyController->AddMoney(amount);
  }
}

// "true" or absent turns to "false", "false" to "true"; false (nothing written) for any other
// stored value.
bool FlipSwitch(engine::Preferences& store, std::string_view key) {
  const std::string state = store.GetString(key, SaveKeys::kTrue);
  if (state == SaveKeys::kTrue) {
    store.SetString(key, SaveKeys::kFalse);
  } else if (state == SaveKeys::kFalse) {
    store.SetString(key, SaveKeys::kTrue);
  } else {
    return false;
  }
  return true;
}

// An unwired button is skipped, so a scene may leave some out and the rest still work.
void Bind(engine::UiButton* button, std::function<void()> handler) {
  if (button != nullptr) button->onClick.AddListener(std::move(handler));
}

}  // namespace

void UiButtons::Start() {
  Bind(settingsButton, [this] { SettingsButton(); });
  Bind(hapticButton, [this] { HapticButton(); });
  Bind(soundButton, [this] { SoundButton(); });
  Bind(inputFieldOkButton, [this] { InputFieldOkButton(); });
  Bind(incomePannelOkButton, [this] { IncomePannelOkButton(); });
  Bind(incomePannelAddButton, [this] { IncomePannelAddButton(); });
  Bind(dailyTaskButton, [this] { DailyTaskButton(); });
  Bind(dailyTaskCloseButton, [] {
    if (UiController* hud = Hud()) hud->CloseTaskPannel();
  });
}

void UiButtons::DailyTaskButton() {
  PlayButtonSound();
  UiController* hud = Hud();
  if (hud == nullptr || hud->dailyTaskPannel == nullptr) return;
  engine::GameObject& panel = *hud->dailyTaskPannel;
  // The scale drops to zero before activation, otherwise the panel would flash at full size before
  // growing.
  panel.SetLocalScale(engine::Vec3{0.0f});
  panel.SetActive(true);
  scene().tweens().DoScale(panel, 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
}

void UiButtons::SettingsButton() {
  UiController* hud = Hud();
  if (hud == nullptr || hud->settingsPannel == nullptr) return;
  engine::GameObject* panel = hud->settingsPannel;
  engine::Scene* owner = &scene();
  // The zero-length tween collapses the panel first; its completion then activates it and starts
  // the visible growth. The callback holds the scene and panel pointers, so it does not go through
  // this component.
  scene().tweens().DoScale(*panel, 0.0f, 0.0f).OnComplete([owner, panel] {
    panel->SetActive(true);
    owner->tweens().DoScale(*panel, 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
  });
}

void UiButtons::HapticButton() {
  // A stored value that is neither "true" nor "false" ends the press here, with the store and the
  // icons unchanged.
  if (!FlipSwitch(scene().store(), SaveKeys::kHapticOn)) return;
  if (UiController* hud = Hud()) hud->UpdateButtonsUi();
}

void UiButtons::SoundButton() {
  engine::Preferences& store = scene().store();
  // Whether the key exists is passed beside its text, so a missing setting can be told from a
  // damaged one.
  const bool wasOn = SoundManager::IsSoundOn(store.GetString(SaveKeys::kSoundOn),
                                             store.HasKey(SaveKeys::kSoundOn));
  store.SetString(SaveKeys::kSoundOn, wasOn ? SaveKeys::kFalse : SaveKeys::kTrue);
  // The old state doubles as the new mute flag: if sound was on, "false" has just been stored and
  // the board is muted with true.
  if (SoundManager::instance != nullptr) SoundManager::instance->SetMuted(wasOn);
  if (UiController* hud = Hud()) hud->UpdateButtonsUi();
}

void UiButtons::InputFieldOkButton() {
  PlayButtonSound();
  UiController* hud = Hud();
  if (hud == nullptr) return;
  // Without a text field the saved name is kept, and the panel below still closes.
  if (hud->inputFieldText != nullptr) {
    scene().store().SetString(SaveKeys::kOwnerName, hud->inputFieldText->text);
  }
  if (hud->inputPannel != nullptr) hud->inputPannel->SetActive(false);
}

void UiButtons::IncomePannelOkButton() {
  PlayButtonSound();
  const UiController* hud = Hud();
  Pay(hud != nullptr ? hud->offlineIncome : 0);
  CloseIncomePannel();
}

void UiButtons::IncomePannelAddButton() {
  // The answer comes frames later: the buttons may be gone by then.
  const engine::Ref<UiButtons> self(this);
  RewardedFlow::Offer(RewardedFlow::kDoubleOfflineIncome, [self](bool isRewarded) {
    if (UiButtons* buttons = self) buttons->Reward(isRewarded);
  });
}

void UiButtons::Reward(bool isRewarded) {
  // An unpaid answer leaves the panel open, so the plain income can still be taken or another
  // video asked for.
  if (!isRewarded) return;
  RewardedFlow::Rewarded(RewardedFlow::kDoubleOfflineIncome);
  PlayButtonSound();
  const UiController* hud = Hud();
  // The doubled amount replaces the plain one: an offer of 120 pays 240 here, not 120 and then
  // 240.
  Pay(hud != nullptr ? 2 * hud->offlineIncome : 0);
  CloseIncomePannel();
}

void UiButtons::CloseIncomePannel() {
  UiController* hud = Hud();
  if (hud != nullptr && hud->incomePannel != nullptr) {
    engine::GameObject* panel = hud->incomePannel;
    // The panel is deactivated when the shrink ends; doing it at once would cut the animation off.
    scene().tweens().DoScale(*panel, 0.0f, 0.2f).SetEase(engine::Ease::InBack).OnComplete([panel] {
      panel->SetActive(false);
    });
  }
  // Reported on both income paths, even when there is no panel to close.
  AnalyticsService::LevelStart(0, "Level0", 0);
}

}  // namespace game
