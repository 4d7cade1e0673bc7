// The task-period countdown.
#include "game/frame/Timer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/SafeNumber.h"
#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "engine/ui/UiLabel.h"
#include "game/frame/SaveKeys.h"
#include "game/progression/DailyTaskView.h"

namespace game {
namespace {
// Far below where a whole number of seconds stops fitting a long long.
constexpr float kPlainLimit = 1e15f;
}  // namespace

// Counts one task period down in seconds and begins the next when it runs out. The remainder saved
// at the last quit is resumed, or a full period when none is stored. Each frame either subtracts
// its time and redraws the label or, once the count is at or below zero, resets the daily tasks
// and adds a new period.
void Timer::Start() {
  engine::Preferences& store = scene().store();
  tempTime = store.HasKey(SaveKeys::kTimeRemaining)
                 ? engine::SafeNumber::FiniteOr(store.GetFloat(SaveKeys::kTimeRemaining),
                                                timeRemaining, "Saved \"TimeRemaining\"")
                 : timeRemaining;
  timerIsRunning = true;
}

void Timer::Update() {
  if (!timerIsRunning) return;
  if (tempTime > 0.0f) {
    tempTime -= scene().deltaTime();
    if (timeText != nullptr) DisplayTime(tempTime, *timeText);
    return;
  }
  engine::Log::Line("Time has run out!");
  if (DailyTaskView::instance != nullptr) {
    DailyTaskView::instance->ResetValues();
    DailyTaskView::instance->SetWaveValues();
  }
  // The overshoot below zero is kept, so periods do not drift.
  tempTime += timeRemaining;
}

void Timer::OnApplicationQuit() {
  scene().store().SetFloat(SaveKeys::kTimeRemaining, tempTime);
}

void Timer::DisplayTime(float seconds, engine::UiLabel& label) {
  const float shown = seconds + 1.0f;
  const auto minutes = static_cast<long long>(std::floor(shown / 60.0f));
  // fmod is exact, so for a shown time of 0 or more its whole seconds are those of the whole
  // time modulo 60; the division by 60 above is not exact, so minutes keep their formula.
  const bool isPlain = shown >= 0.0f && shown < kPlainLimit;
  const auto secs = isPlain ? static_cast<long long>(std::floor(shown)) % 60
                            : static_cast<long long>(std::floor(std::fmod(shown, 60.0f)));
  if (!hasShown_ || minutes != shownMinutes_ || secs != shownSeconds_) {
    const auto written =
        fmt::format_to_n(shownText_, sizeof shownText_, "{:02}:{:02}", minutes, secs);
    shownLength_ = std::min(written.size, sizeof shownText_);
    shownMinutes_ = minutes;
    shownSeconds_ = secs;
    hasShown_ = true;
  }
  label.SetText(std::string_view(shownText_, shownLength_));
}

}  // namespace game
