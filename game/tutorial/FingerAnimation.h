// Makes a HUD finger pulse by scaling it between two sizes.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

// Grows for 0.3 s, shrinks for 0.2 s, again: a 0.5 s pulse from its first show on.
class FingerAnimation : public engine::Component {
 public:
  engine::Vec3 popUpvalue{1.25f};   // the large scale
  engine::Vec3 popDownvalue{1.0f};  // the small scale

  static constexpr float kUpSeconds = 0.3f;
  static constexpr float kDownSeconds = 0.2f;

  void Start() override;

  void PopUp();    // also the delayed call "PopUp"
  void PopDown();  // also the delayed call "PopDown"
};

}  // namespace game
