// Handlers of the HUD's own buttons: settings, the haptic and sound switches, the name entry and
// the two offline-income choices, the daily-task panel's opening and closing, with the rewarded
// video that doubles the income.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"

namespace game {

// Binds its handlers to the buttons the scene names when it starts.
class UiButtons : public engine::Component {
 public:
  engine::Ref<engine::UiButton> settingsButton;
  engine::Ref<engine::UiButton> hapticButton;
  engine::Ref<engine::UiButton> soundButton;
  engine::Ref<engine::UiButton> inputFieldOkButton;
  engine::Ref<engine::UiButton> incomePannelOkButton;
  engine::Ref<engine::UiButton> incomePannelAddButton;
  engine::Ref<engine::UiButton> dailyTaskButton;       // TASK: opens the daily-task panel
  engine::Ref<engine::UiButton> dailyTaskCloseButton;  // the panel's close button

  void Start() override;

  void SettingsButton();
  void HapticButton();
  // Flips "SoundOn" and mutes or unmutes the sound board; unlike the haptic switch, a damaged
  // value counts as on, so the press turns sound off and the switch works again.
  void SoundButton();
  // Saves the typed restaurant name and closes the entry.
  void InputFieldOkButton();
  // Takes the offline income once.
  void IncomePannelOkButton();
  // Offers a rewarded video for twice the income, or the no-video pop-up.
  void IncomePannelAddButton();
  // Pops the daily-task panel open.
  void DailyTaskButton();
  // The rewarded video's answer: the doubled income when it paid.
  void Reward(bool isRewarded);

 private:
  void CloseIncomePannel();
};

}  // namespace game
