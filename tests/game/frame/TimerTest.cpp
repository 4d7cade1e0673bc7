// The task-period countdown on the shipped scene: its display, the roll-over to the next task
// wave at zero, and the remaining time carried across a quit.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "engine/ui/UiLabel.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/Timer.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

class TimerTest : public testing::RealScene {
 protected:
  Timer& Countdown() { return *Object("HUD/TaskTimerText").GetComponent<Timer>(); }
  const std::string& Shown() { return Countdown().timeText->text; }
};

TEST_F(TimerTest, ShowsMinutesAndSecondsRoundedUp) {
  struct Case {
    float left;  // seconds left after the first frame
    const char* shown;
  };
  for (const Case& c : {Case{0.5f, "00:01"}, Case{59.5f, "01:00"}, Case{306.5f, "05:07"},
                        Case{7199.5f, "120:00"}}) {
    SCOPED_TRACE(c.shown);
    store.SetFloat(SaveKeys::kTimeRemaining, c.left + 0.02f);
    Load();
    scene->Tick(0.02f);
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(TimerTest, AtZeroTheCountersResetAndTheWaveMovesOnWithTheOvershootKept) {
  store.SetFloat(SaveKeys::kTimeRemaining, 0.01f);
  store.SetInt(SaveKeys::kWaveRunning, 4);
  for (auto key : {SaveKeys::kCustomerServed, SaveKeys::kBurgerServed, SaveKeys::kFrieServed,
                   SaveKeys::kColaServed}) {
    store.SetInt(key, 7);
  }
  Load();
  Run(0.1f);  // the task panel has woken; the first frame ran the clock below zero
  for (auto key : {SaveKeys::kCustomerServed, SaveKeys::kBurgerServed, SaveKeys::kFrieServed,
                   SaveKeys::kColaServed}) {
    EXPECT_EQ(store.GetInt(key), 0) << key;
  }
  EXPECT_EQ(store.GetInt(SaveKeys::kWaveRunning), 1);
  // A new period began from the overshoot: the next frames count down from just under it.
  const float period = Countdown().timeRemaining;
  scene->NotifyQuit();
  const float left = store.GetFloat(SaveKeys::kTimeRemaining);
  EXPECT_LT(left, period);
  EXPECT_GT(left, period - 0.1f);
}

TEST_F(TimerTest, RemainingTimeIsSavedOnQuitAndCountsOnAfterARestart) {
  Load();
  const float period = Countdown().timeRemaining;
  Run(2.0f);
  scene->NotifyQuit();
  EXPECT_NEAR(store.GetFloat(SaveKeys::kTimeRemaining), period - 2.0f, 0.01f);

  store.SetFloat(SaveKeys::kTimeRemaining, 100.0f);
  Load();
  Run(1.0f);
  EXPECT_EQ(Shown(), "01:40");
  scene->NotifyQuit();
  EXPECT_NEAR(store.GetFloat(SaveKeys::kTimeRemaining), 99.0f, 0.001f);
}

}  // namespace
}  // namespace game
