// Saturating and checked arithmetic for outside values.
#include "engine/core/SafeNumber.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

// Add and Multiply work in 64 bits, where two int32_t operands cannot overflow, and let Clamp
// saturate the result, so 2147483647 + 1 stays 2147483647; the float helpers screen out non-finite
// values.
int32_t SafeNumber::Add(int32_t a, int32_t b) {
  return Clamp(static_cast<int64_t>(a) + b);
}

int32_t SafeNumber::Multiply(int32_t a, int32_t b) {
  return Clamp(static_cast<int64_t>(a) * b);
}

int32_t SafeNumber::Clamp(int64_t v, int32_t low, int32_t high) {
  if (v < low) return low;
  if (v > high) return high;
  return static_cast<int32_t>(v);
}

float SafeNumber::FiniteOr(float value, float fallback, std::string_view what) {
  if (std::isfinite(value)) return value;
  Log::Warning(std::string(what) + " is " + (std::isnan(value) ? "not a number" : "infinite") +
               "; using " + std::to_string(fallback));
  return fallback;
}

bool SafeNumber::FitsFloat(double value) {
  // Compared as doubles, because converting an out-of-range double to float is undefined: 1e38
  // fits, 1e39 does not.
  return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

}  // namespace engine
