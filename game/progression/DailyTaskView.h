// The daily-task panel's script: the four saved counters the task waves are measured on. The
// panel's waves, progress bars and claim buttons join it with the task work.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class DailyTaskView : public engine::Component {
 public:
  static inline DailyTaskView* instance = nullptr;

  ~DailyTaskView() override;
  void Awake() override { instance = this; }
  // Unpublished as soon as the object is destroyed, not only when it is freed.
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

  // Each adds `count` to its saved counter (read, add, write).
  void CustomerServedCount(int count);
  void BurgerServedCount(int count);
  void FrieServedCount(int count);
  void ColaServedCount(int count);
  // The four counters back to 0, at the end of a task period.
  void ResetValues();
  // Moves "WaveRunning" on: 1 (or absent) -> 2 -> 3 -> 4 -> 1; any other value stays.
  void SetWaveValues();
};

}  // namespace game
