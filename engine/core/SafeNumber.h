// Arithmetic on values that came from outside (saved progress, scene file): saturating where a
// level or count could overflow, and floats checked before the game uses them.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

namespace engine {

class SafeNumber {
 public:
  static constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  static constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

  static int32_t Add(int32_t a, int32_t b);
  static int32_t Multiply(int32_t a, int32_t b);
  static int32_t Clamp(int64_t v, int32_t low = kMin, int32_t high = kMax);

  // A non-finite `value` is replaced by `fallback` with a log line naming `what`.
  static float FiniteOr(float value, float fallback, std::string_view what);
  // True when `value` is finite and fits a float (so the conversion is defined).
  static bool FitsFloat(double value);
};

}  // namespace engine
