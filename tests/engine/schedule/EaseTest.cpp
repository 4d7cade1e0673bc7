// Easing curves: exact ends, known values of the standard shapes, symmetry of the in-out ones.
#include <gtest/gtest.h>

#include "engine/schedule/Ease.h"

namespace engine {
namespace {

// Checks the easing curves in three ways: exact values at and beyond both ends, mirror symmetry of
// the in-out shapes, and a table of single points. The end check covers just the curves in this
// list, so a new one has to be added by hand.
constexpr Ease kEveryEase[] = {Ease::Linear,     Ease::InQuint,   Ease::OutQuint, Ease::InOutQuad,
                               Ease::InOutCubic, Ease::InOutSine, Ease::InBack,   Ease::OutBack,
                               Ease::InOutBack,  Ease::InExpo,    Ease::OutQuad};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (Ease ease : kEveryEase) {
    SCOPED_TRACE(static_cast<int>(ease));
    // Compared without tolerance, so a formula that only comes close needs its ends handled apart:
    // 2^(10(t-1)), which fits the InExpo points below, gives about 0.001 at t = 0.
    EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
  }
}

TEST(EaseTest, InOutCurvesMirrorAroundTheMiddle) {
  for (Ease ease : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutSine, Ease::InOutBack}) {
    for (float t : {0.1f, 0.25f, 0.4f, 0.5f}) {
      // For InOutQuad at 0.25 this is 0.125 + 0.875 = 1. At t = 0.5 it forces the curve through
      // 0.5.
      EXPECT_NEAR(Evaluate(ease, t) + Evaluate(ease, 1.0f - t), 1.0f, 1e-5f)
          << static_cast<int>(ease) << " at " << t;
    }
  }
}

struct EasePoint {
  Ease ease;
  float t;
  float expected;
};

class EaseTableTest : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseTableTest, MatchesTheStandardCurve) {
  const EasePoint& p = GetParam();
  EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-5f);
}

// OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InQuint is 0.5 to the fifth, 0.03125. The Back
// curves leave the range 0 to 1 on the way, so clamping results would break them.
INSTANTIATE_TEST_SUITE_P(
    EasePenner, EaseTableTest,
    ::testing::Values(
        EasePoint{Ease::Linear, 0.3f, 0.3f}, EasePoint{Ease::OutQuad, 0.5f, 0.75f},
        EasePoint{Ease::OutQuad, 0.25f, 0.4375f}, EasePoint{Ease::InQuint, 0.5f, 0.03125f},
        EasePoint{Ease::OutQuint, 0.5f, 0.96875f}, EasePoint{Ease::InOutQuad, 0.25f, 0.125f},
        EasePoint{Ease::InOutQuad, 0.75f, 0.875f}, EasePoint{Ease::InOutCubic, 0.25f, 0.0625f},
        EasePoint{Ease::InOutSine, 0.25f, 0.1464466f}, EasePoint{Ease::InBack, 0.5f, -0.0876975f},
        EasePoint{Ease::OutBack, 0.5f, 1.0876975f}, EasePoint{Ease::InOutBack, 0.25f, -0.0996818f},
        EasePoint{Ease::InOutBack, 0.5f, 0.5f}, EasePoint{Ease::InExpo, 0.5f, 0.03125f},
        EasePoint{Ease::InExpo, 0.9f, 0.5f}));

}  // namespace
}  // namespace engine
