// Haptic feedback behind a small interface, so the game vibrates without knowing the device.
#pragma once

namespace engine {

// One short tick of feedback per call; the front end decides what a tick feels like.
class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void Tick() = 0;
};

// Counts ticks instead of vibrating: the headless runner and tests read count().
class CountingHaptics : public Haptics {
 public:
  void Tick() override { ++count_; }
  int count() const { return count_; }
  void Reset() { count_ = 0; }

 private:
  int count_ = 0;
};

}  // namespace engine
