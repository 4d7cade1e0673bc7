// The in-game panel: stars flying into the saved star slider after each unlock, the alternating
// eat-speed and profit boost offers, the timed-effect bar and the tutorial label.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class UiImage;
class UiLabel;
}  // namespace engine

namespace game {

class InGamePannelView : public engine::Component {
 public:
  static constexpr float kOfferSeconds = 20.0f;        // an offer left untaken goes away
  static constexpr float kNextOfferAfterTap = 240.0f;  // the other offer follows a taken one
  static constexpr int kStarsPerAward = 4;
  static constexpr float kStarScatter = 150.0f;  // reference pixels around the spawn

  float boostIntervalTime = 60.0f;  // pause after an untaken offer, seconds [Limit: >= 0]
  float boostActiveTime = 60.0f;    // how long a taken boost lasts, seconds [Limit: >= 0]
  engine::Ref<engine::GameObject> eatSpeedUpButton;
  engine::Ref<engine::GameObject> profitSpeedUpButton;
  engine::Ref<engine::GameObject> profitText;  // caption popped when the profit boost is taken
  engine::Ref<engine::GameObject> eatText;
  engine::Ref<engine::GameObject> slider;      // the timed-effect bar (SliderView), shown by scale
  std::string starUi;                          // pool template of one flying star
  engine::Ref<engine::GameObject> starSlider;  // carries a UiSlider and a UiCanvasGroup
  engine::Ref<engine::GameObject> starMovePos;
  engine::Ref<engine::UiLabel> tutorialText;

  void Start() override;

  // One award after an unlock: four stars fly in and the slider grows by one share.
  void InstanStars();
  float GetStarSliderValue() const;
  // Adds to the saved value (read, add, write).
  void SetStarSliderValue(float value);

  void ProfitSpeedUpButton();
  void EatSpeedUpButton();
  void OpenProfitSpeedUp();
  void CloseProfitSpeedUp();
  void OpenEatSpeedUp();
  void CloseEatSpeedUp();
  // The timed-effect bar of a power-up: started with its icon and grown in, shrunk away at the
  // end.
  void ShowEffectBar(const engine::UiImage* icon);
  void HideEffectBar();
  void DeactivateSlider();

  void Describe(engine::Inspector& out) const override;

 private:
  engine::Routine loadStars();
  engine::Routine MoveStar(engine::Ref<engine::GameObject> star);
  engine::Routine UpdateStarSlider();
  engine::Routine DeactivateStarSlider();
  void FadeStarSlider(float to);
  // Shows the timed-effect bar with `icon` and pops `caption` in and out.
  void StartBoostUi(const engine::UiImage* icon, engine::GameObject* caption);
};

}  // namespace game
