// The daily-task period's countdown: shown as minutes and seconds, saved on quit, and on
// reaching zero it resets the task counters and moves the task wave on.
#pragma once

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
  static void DisplayTime(float seconds, engine::UiLabel& label);

 private:
  float tempTime = 0.0f;  // seconds left in this period; below zero only for one frame
};

}  // namespace game
