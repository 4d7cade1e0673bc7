// The suffix form of money amounts shown on the HUD and the pop-up.
#include "game/frame/NumberFormat.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct Case {
  long money;
  const char* text;
};

// The shown table, then the values on either side of each suffix step, then negatives.
constexpr Case kCases[] = {{0, "0"},
                           {999, "999"},
                           {1000, "1K"},
                           {1500, "1.5K"},
                           {1125, "1.12K"},
                           {1375, "1.38K"},
                           {1234567, "1.23M"},
                           {999999, "1000K"},
                           {2147483647, "2.15B"},
                           {-5, "-5"},
                           // Around each threshold.
                           {1, "1"},
                           {1001, "1K"},
                           {1005, "1K"},
                           {1015, "1.01K"},  // 1.015 as a double lies just below the half
                           {999994, "999.99K"},
                           {1000000, "1M"},
                           {999999999, "1000M"},
                           {1000000000, "1B"},
                           {999999999999, "1000B"},
                           {1000000000000, "1T"},
                           {1000000000000000, "1Q"},
                           {1500000000000000000, "1500Q"},
                           // Negative amounts never reach a threshold.
                           {-1, "-1"},
                           {-1000, "-1000"},
                           {-2147483647, "-2147483647"}};

TEST(NumberFormatTest, ShowsAmountsInSuffixForm) {
  for (const Case& c : kCases) EXPECT_EQ(NumberFormat(c.money), c.text) << c.money;
}

}  // namespace
}  // namespace game
