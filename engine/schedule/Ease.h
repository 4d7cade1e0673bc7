// Easing curves for tweens: the standard Penner shapes the game's animations were tuned with.
#pragma once

#include <cmath>
#include <numbers>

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
// leave [0, 1] in between. Inline: every running tween asks once per frame. Penner's formulas,
// Back overshoot 1.70158.
inline float Evaluate(Ease ease, float t) {
  constexpr float kBack = 1.70158f;
  constexpr float kBackInOut = kBack * 1.525f;
  constexpr float kPi = std::numbers::pi_v<float>;
  // Pinning the ends keeps tweens from finishing a hair off their end value.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u * u * u;
    }
    case Ease::InOutQuad: {
      if (t < 0.5f) return 2.0f * t * t;
      const float u = -2.0f * t + 2.0f;
      return 1.0f - u * u / 2.0f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = -2.0f * t + 2.0f;
      return 1.0f - u * u * u / 2.0f;
    }
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InBack:
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
      }
      const float u = 2.0f * t - 2.0f;
      return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
    }
    case Ease::InExpo:
      return std::exp2(10.0f * t - 10.0f);
    case Ease::OutQuad:
      return t * (2.0f - t);
  }
  return t;
}

}  // namespace engine
