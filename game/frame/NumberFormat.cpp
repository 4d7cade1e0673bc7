// Suffix form of money amounts for the HUD labels and the money pop-up.
#include "game/frame/NumberFormat.h"

#include <charconv>
#include <cmath>

namespace game {

std::string NumberFormat(long money) {
  static constexpr const char* kSuffix[] = {"", "K", "M", "B", "T", "Q"};
  std::string result = std::to_string(money);
  double threshold = 1.0;
  for (int k = 0; k <= static_cast<int>(suffixes::Q); ++k) {
    if (static_cast<double>(money) < threshold) return result;
    // nearbyint follows the default rounding mode, round-half-to-even, so 1125 shows as 1.12K.
    const double x = std::nearbyint(static_cast<double>(money) / threshold * 100.0) / 100.0;
    char buffer[32];
    // Shortest fixed form that reads back as x: no trailing zeros, never an exponent.
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof(buffer), x, std::chars_format::fixed);
    (void)ec;  // x is below 10^4 for any long, far inside the buffer
    result.assign(buffer, end);
    result += kSuffix[k];
    threshold *= 1000.0;
  }
  return result;
}

}  // namespace game
