// Easing curves for tweens: the standard Penner shapes the game's animations were tuned with.
#pragma once

namespace engine {

// How a tween's progress maps to its value; tweens default to OutQuad.
enum class Ease {
  Linear,
  InQuint,
  OutQuint,
  InOutQuad,
  InOutCubic,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  InExpo,
  OutQuad,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased value of progress `t` (clamped to [0, 1]); exactly 0 at 0 and exactly 1 at 1. Back curves
// leave [0, 1] in between.
float Evaluate(Ease ease, float t);

}  // namespace engine
