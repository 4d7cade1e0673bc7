// Smooth damp, look rotation and Euler round trips.
#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace engine {
namespace {

// Checks the math helpers by their properties, with small tolerances for float rounding.
// SmoothDamp keeps its velocity in v between calls, so five steps of 0.02 s make one smooth time
// of 0.1 s.
TEST(MathTest, SmoothDampApproachesOverRoughlyTheSmoothTimeWithoutOvershoot) {
  float v = 0.0f;
  float x = 0.0f;
  for (int i = 0; i < 5; ++i) x = SmoothDamp(x, 10.0f, v, 0.1f, 0.02f);
  EXPECT_GT(x, 4.0f);  // well on the way after one smooth time
  EXPECT_LT(x, 10.0f);
  for (int i = 0; i < 100; ++i) {
    x = SmoothDamp(x, 10.0f, v, 0.1f, 0.02f);
    ASSERT_LE(x, 10.0f);
  }
  EXPECT_NEAR(x, 10.0f, 1e-3f);
}

TEST(MathTest, LookRotationTurnsForwardOntoTheDirection) {
  const Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {-3, 0, 4}, {0.3f, 0, 0.4f}};
  for (Vec3 d : dirs) {
    const Vec3 f = LookRotation(d) * kForward;
    const Vec3 n = glm::normalize(d);
    EXPECT_NEAR(f.x, n.x, 1e-5f);
    EXPECT_NEAR(f.z, n.z, 1e-5f);
  }
  // A zero direction has no heading and gives the identity.
  EXPECT_EQ(LookRotation(Vec3{0.0f}), kIdentity);
}

TEST(MathTest, EulerRoundTrip) {
  const Vec3 cases[] = {{0, 90, 0}, {30, 45, 10}, {0, 270, 0}, {10, 0, 350}};
  for (Vec3 e : cases) {
    const Vec3 back = ToEulerDegrees(EulerDegrees(e));
    const Quat a = EulerDegrees(e), b = EulerDegrees(back);
    // Different angles can describe one rotation, and q and -q are the same turn, so the absolute
    // dot product is compared.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << " " << e.y << " " << e.z;
  }
}

}  // namespace
}  // namespace engine
