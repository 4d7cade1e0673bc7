// Handlers of the HUD's own buttons: settings, the haptic switch, the name entry and the two
// offline-income choices, with the rewarded video that doubles the income.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class UiButton;
}

namespace game {

// Binds its handlers to the buttons the scene names when it starts.
class UiButtons : public engine::Component {
 public:
  engine::Ref<engine::UiButton> settingsButton;
  engine::Ref<engine::UiButton> hapticButton;
  engine::Ref<engine::UiButton> inputFieldOkButton;
  engine::Ref<engine::UiButton> incomePannelOkButton;
  engine::Ref<engine::UiButton> incomePannelAddButton;

  void Start() override;

  void SettingsButton();
  void HapticButton();
  // Saves the typed restaurant name and closes the entry.
  void InputFieldOkButton();
  // Takes the offline income once.
  void IncomePannelOkButton();
  // Offers a rewarded video for twice the income, or the no-video pop-up.
  void IncomePannelAddButton();
  // The rewarded video's answer: the doubled income when it paid.
  void Reward(bool isRewarded);

 private:
  void CloseIncomePannel();
};

}  // namespace game
