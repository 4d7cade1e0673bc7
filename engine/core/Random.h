// Seeded random numbers with the platform's range rules: integer ranges exclude the maximum,
// float ranges include it. The same seed gives the same sequence on every machine.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);

  // [min, max) for integers; returns min when max <= min.
  int Range(int min, int max);
  // [min, max] for floats.
  float Range(float min, float max);
  // [0, 1].
  float Value();
  std::uint64_t Next();

 private:
  std::uint64_t state_[4];
};

}  // namespace engine
