// The daily-task period's countdown: shown as minutes and seconds, saved on quit, and on
// reaching zero it resets the task counters and moves the task wave on.
#pragma once

#include <cstddef>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class UiLabel;
}

namespace game {

class Timer : public engine::Component {
 public:
  float timeRemaining = 10.0f;  // length of one task period, seconds [Limit: > 0]
  bool timerIsRunning = false;
  engine::Ref<engine::UiLabel> timeText;

  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;

  // Writes `seconds` left as "mm:ss" (minutes grow past two digits), rounded up to the second.
  void DisplayTime(float seconds, engine::UiLabel& label);

 private:
  float tempTime = 0.0f;  // seconds left in this period; below zero only for one frame
  // The text last formatted and the minute and second it shows: the shown text changes once a
  // second, and formatting it every frame would build the same characters again.
  bool hasShown_ = false;
  long long shownMinutes_ = 0;
  long long shownSeconds_ = 0;
  char shownText_[32] = {};
  std::size_t shownLength_ = 0;
};

}  // namespace game
