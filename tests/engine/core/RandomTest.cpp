// Seeded random numbers: repeatable, and the range rules scripts depend on.
#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace engine {
namespace {

// Draws from seeded Random objects and checks repeatability and range ends. Two generators with
// one seed must agree at every draw, while another seed has to differ at least once in 100.
TEST(RandomTest, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    differs |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(RandomTest, IntegerRangesExcludeTheMaximum) {
  Random r(7);
  bool sawMin = false;
  for (int i = 0; i < 2000; ++i) {
    const int x = r.Range(0, 3);
    ASSERT_GE(x, 0);
    ASSERT_LT(x, 3);
    sawMin |= x == 0;
  }
  EXPECT_TRUE(sawMin);
  // An empty or reversed integer range yields its first argument.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(r.Range(4, 5), 4);
}

TEST(RandomTest, FloatRangesIncludeBothEnds) {
  Random r(9);
  for (int i = 0; i < 2000; ++i) {
    const float x = r.Range(-1.0f, 1.0f);
    ASSERT_GE(x, -1.0f);
    ASSERT_LE(x, 1.0f);
  }
  // Equal float ends are a valid range of one value.
  EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace engine
