// Daily tasks on the shipped scene: every task of the one task table shown, claimed and paid
// through the TASK button and path-addressed claim clicks, and the wave rotation.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiSystem.h"
#include "game/frame/Controller.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/UiController.h"
#include "game/progression/DailyTaskView.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

// The tests play the daily task panel as a player would: they write counters and the running wave
// into the store, open the panel by its button, click claim buttons by path and read the balance
// back from the store. Waves and tasks are numbered from 1 in paths, keys and helpers, but from 0
// in the view's arrays and the task table. The panel picks up changed counters when it is shown,
// so a test changes them while it is closed and then opens it.
struct TaskCase {
  int wave;
  int task;
};

// Both numbers count from 1: wave 2, task 3 gives "HUD/DailyTaskPannel/Wave2/Task3/ClaimButton".
std::string ClaimPath(int wave, int task) {
  return "HUD/DailyTaskPannel/Wave" + std::to_string(wave) + "/Task" + std::to_string(task) +
         "/ClaimButton";
}

class DailyTaskTest : public testing::RealScene {
 protected:
  void Click(const std::string& button) {
    // The click is only input until the scene ticks, so the tick belongs to the press and callers
    // can check the result at once.
    scene->input().Click(button);
    scene->Tick(0.02f);
  }
  void OpenPanel() {
    Click("DailyTaskButton");
    Run(0.3f);
  }
  void ClosePanel() { Click("DailyTaskPannel/CloseButton"); }
  // The claim operation of a wave, called as a scene binding would.
  static void DirectClaim(int wave, int task) {
    DailyTaskView& view = *DailyTaskView::instance;
    switch (wave) {
      case 1:
        view.ClaimButtonWave1(task);
        break;
      case 2:
        view.ClaimButtonWave2(task);
        break;
      case 3:
        view.ClaimButtonWave3(task);
        break;
      default:
        view.ClaimButtonWave4(task);
        break;
    }
  }
  int Balance() { return store.GetInt(SaveKeys::kVirtualCurrency); }
  const DailyTaskView::TaskUi& Ui(int wave, int task) {
    // Wave 2, task 3 is tasks[1][2]. Both numbers must be from 1 to 4, as nothing checks them
    // here.
    return DailyTaskView::instance->tasks[wave - 1][task - 1];
  }
  bool ClaimShown(int wave, int task) {
    // This is also false while the panel or the wave is hidden, so a negative check means
    // something only with the panel open and that wave showing.
    return Ui(wave, task).claimButton->gameObject().activeInHierarchy();
  }
  bool ProgressShown(int wave, int task) {
    return Ui(wave, task).progressPannel->activeInHierarchy();
  }
  std::string ClaimText(int wave, int task) {
    return Ui(wave, task).claimButton->gameObject().Child(0)->GetComponent<engine::UiLabel>()->text;
  }
};

TEST_F(DailyTaskTest, EveryTaskShowsItsClaimAtItsGoalAndPaysOnceTwiceUnderTheProfitBoost) {
  store.SetInt(SaveKeys::kVirtualCurrency, 1000);
  Load();
  Run(0.1f);  // the panel's one-time wake
  for (int wave = 1; wave <= 4; ++wave) {
    for (int task = 1; task <= 4; ++task) {
      SCOPED_TRACE("wave " + std::to_string(wave) + " task " + std::to_string(task));
      const DailyTask& row = DailyTaskView::kTaskTable[wave - 1][task - 1];
      // The balance is read afresh for each task because it grows with every reward paid so far.
      const int before = Balance();
      store.SetInt(SaveKeys::kWaveRunning, wave);
      // One short of the goal is the closest value that must still show progress and refuse
      // payment.
      store.SetInt(row.counterKey, row.goal - 1);
      OpenPanel();
      ASSERT_NE(DailyTaskView::instance, nullptr);
      EXPECT_TRUE(ProgressShown(wave, task));
      EXPECT_FALSE(ClaimShown(wave, task));
      EXPECT_EQ(Ui(wave, task).progressText->text, std::to_string(row.goal - 1));
      EXPECT_EQ(Ui(wave, task)
                    .progressPannel->parent()
                    ->FindChild("Caption")
                    ->GetComponent<engine::UiLabel>()
                    ->text,
                DailyTaskView::Caption(row));
      Click(ClaimPath(wave, task));  // hidden: nothing to press
      DirectClaim(wave, task);       // nor does a direct claim pay
      EXPECT_EQ(Balance(), before);

      // The counter reaches the goal while the panel is closed; showing it again refreshes.
      ClosePanel();
      store.SetInt(row.counterKey, row.goal);
      OpenPanel();
      EXPECT_FALSE(ProgressShown(wave, task));
      EXPECT_TRUE(ClaimShown(wave, task));

      // Wave 1 task 1 adds up to 2 and is paid double, while wave 1 task 2 adds up to 3 and is
      // paid once.
      const bool boosted = (wave + task) % 2 == 0;  // half the tasks claim under the boost
      Controller::instance->currencyController->isProfitBoostsActivated = boosted;
      Click(ClaimPath(wave, task));
      const int paid = before + row.reward * (boosted ? 2 : 1);
      EXPECT_EQ(Balance(), paid);
      EXPECT_EQ(store.GetString(DailyTaskView::ClaimedKey(wave, task)), SaveKeys::kTrue);
      EXPECT_EQ(ClaimText(wave, task), "CLAIMED");
      Click(ClaimPath(wave, task));
      DirectClaim(wave, task);
      DirectClaim(wave, 5);  // off the table: nothing
      EXPECT_EQ(Balance(), paid);
      Controller::instance->currencyController->isProfitBoostsActivated = false;
      // The counter and the boost are put back, so neither carries over into the next task's
      // checks.
      store.SetInt(row.counterKey, 0);
      ClosePanel();
    }
  }
}

TEST_F(DailyTaskTest, TheTableKeepsItsOddGoalAndEveryTaskHasItsCaption) {
  // The indices count from 0, so this is the second task of wave 2.
  EXPECT_EQ(DailyTaskView::kTaskTable[1][1].goal, 51);
  EXPECT_EQ(DailyTaskView::Caption(DailyTaskView::kTaskTable[1][1]), "Serve 51 fries \u00b7 60");
  EXPECT_EQ(DailyTaskView::ClaimedKey(2, 3), "Wave2Task3Claimed");
}

TEST_F(DailyTaskTest, WaveFourRollsToOneWithCountersResetAndClaimsKept) {
  store.SetInt(SaveKeys::kWaveRunning, 4);
  store.SetInt(SaveKeys::kCustomerServed, 30);
  store.SetInt(SaveKeys::kBurgerServed, 70);
  // The claim belongs to wave 1, which is not running yet, so it must survive both the reset and
  // the change of wave.
  store.SetString(DailyTaskView::ClaimedKey(1, 2), SaveKeys::kTrue);
  Load();
  Run(0.1f);
  OpenPanel();
  EXPECT_TRUE(ClaimShown(4, 1));  // 70 burgers of 60
  DailyTaskView& view = *DailyTaskView::instance;
  // The counters are cleared before the wave moves on, so wave 1 comes up showing zeros.
  // SetWaveValues advances by one wave and wraps from 4 to 1.
  view.ResetValues();
  view.SetWaveValues();
  EXPECT_EQ(store.GetInt(SaveKeys::kWaveRunning), 1);
  EXPECT_TRUE(view.firstWave->activeSelf());
  EXPECT_FALSE(view.FourthdWave->activeSelf());
  for (int t = 1; t <= 4; ++t) {
    EXPECT_EQ(Ui(1, t).progressText->text, "0");
    EXPECT_EQ(ClaimShown(1, t), t == 2) << t;  // only the claimed one keeps its button
  }
  EXPECT_EQ(ClaimText(1, 2), "CLAIMED");
  EXPECT_FALSE(Ui(1, 2).claimButton->interactable);
  // A button shown before the reset does not pay an unmet task when its wave comes round again.
  for (int i = 0; i < 3; ++i) view.SetWaveValues();
  EXPECT_EQ(store.GetInt(SaveKeys::kWaveRunning), 4);
  EXPECT_FALSE(ClaimShown(4, 1));
  EXPECT_TRUE(ProgressShown(4, 1));
}

TEST_F(DailyTaskTest, AStoredWaveOutsideTheRotationShowsNothingAndStays) {
  store.SetInt(SaveKeys::kWaveRunning, 7);
  Load();
  Run(0.1f);
  OpenPanel();
  DailyTaskView& view = *DailyTaskView::instance;
  // A stored 7 must be neither advanced nor wrapped back into the range 1 to 4.
  view.SetWaveValues();
  EXPECT_EQ(store.GetInt(SaveKeys::kWaveRunning), 7);
  // The panel is open here, so an inactive wave is hidden itself and not merely by its parent.
  for (const auto* wave : {&view.firstWave, &view.SecondWave, &view.ThirdWave, &view.FourthdWave}) {
    EXPECT_FALSE((*wave)->activeInHierarchy());
  }
}

}  // namespace
}  // namespace game
