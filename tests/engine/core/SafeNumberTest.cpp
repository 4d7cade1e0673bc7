// Saturating arithmetic and float checks for outside values.
#include "engine/core/SafeNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Pushes SafeNumber past the limits of int32 and float and checks that results are clamped,
// replaced or rejected.
TEST(SafeNumberTest, ArithmeticSaturatesAtTheInt32Limits) {
  constexpr int32_t kMax = SafeNumber::kMax, kMin = SafeNumber::kMin;
  EXPECT_EQ(SafeNumber::Add(kMax, 1), kMax);
  EXPECT_EQ(SafeNumber::Add(kMin, -1), kMin);
  EXPECT_EQ(SafeNumber::Add(2, 3), 5);
  EXPECT_EQ(SafeNumber::Multiply(kMax, 6), kMax);
  EXPECT_EQ(SafeNumber::Multiply(kMax, -6), kMin);
  // kMax / 2 + 1 is 1073741824, and twice that is 2147483648, one more than kMax.
  EXPECT_EQ(SafeNumber::Multiply(2, kMax / 2 + 1), kMax);
  EXPECT_EQ(SafeNumber::Multiply(-7, 6), -42);
}

TEST(SafeNumberTest, NonFiniteFloatsFallBackWithALogLine) {
  const float inf = std::numeric_limits<float>::infinity();
  Log::StartCapture();
  EXPECT_EQ(SafeNumber::FiniteOr(std::nanf(""), 5.0f, "speed"), 5.0f);
  EXPECT_EQ(SafeNumber::FiniteOr(-inf, 5.0f, "speed"), 5.0f);
  EXPECT_EQ(SafeNumber::FiniteOr(2.5f, 5.0f, "speed"), 2.5f);
  const std::vector<std::string> lines = Log::StopCapture();
  // The finite 2.5 passes through without a log line, so three calls leave two.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "speed is not a number; using 5.000000");
  EXPECT_EQ(lines[1], "speed is infinite; using 5.000000");
  // The largest float is about 3.4028e38, so 3.4e38 still fits and 1e39 does not.
  EXPECT_TRUE(SafeNumber::FitsFloat(3.4e38));
  EXPECT_FALSE(SafeNumber::FitsFloat(1e39));
  EXPECT_FALSE(SafeNumber::FitsFloat(std::nan("")));
}

}  // namespace
}  // namespace engine
