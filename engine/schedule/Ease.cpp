// Easing curves (Penner's formulas; Back overshoot 1.70158).
#include "engine/schedule/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr float kBack = 1.70158f;
// Each half of InOutBack is drawn at half height, so the overshoot is enlarged to keep the dip
// near -0.1, as deep as InBack's.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

// A NaN progress fails the first test too and gives 0.
float Evaluate(Ease ease, float t) {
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
      // Here u falls from 1 to 0, so both halves meet at 0.5.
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
      // u is negative, so the square term lifts the curve past 1 while the cube pulls it back: t =
      // 0.5 gives about 1.088.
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
      // Just above 0 this is already 2^-10, about 0.001; only the pinned start makes it 0.
      return std::exp2(10.0f * t - 10.0f);
    case Ease::OutQuad:
      return t * (2.0f - t);
  }
  // Reached only by a value outside the enumerators, which then eases linearly.
  return t;
}

}  // namespace engine
