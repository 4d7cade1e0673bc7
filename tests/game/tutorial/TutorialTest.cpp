// The tutorial on the real scene: the step set-up on load for every step, the starting money,
// and the gate step.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiLabel.h"
#include "game/frame/GlobalData.h"
#include "game/frame/SaveKeys.h"
#include "game/kitchen/CoockerView.h"
#include "game/tutorial/TutorialController.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

// Save keys go into `store` before Load(), because the step set-up reads them while the scene
// loads. A test that sets none starts a new game at step 0.
class TutorialTest : public testing::RealScene {
 protected:
  std::string Text() {
    return Object("HUD/InGamePannel/TutorialText").GetComponent<engine::UiLabel>()->text;
  }
  // Asks for the whole parent chain, so an active object under a hidden parent counts as hidden.
  bool Shown(const char* path) { return Object(path).activeInHierarchy(); }
};

// The pile's 600 and the one-time pickup under it (200) pay on the same walk-in.
TEST_F(TutorialTest, FreshGameStartsAtStepZeroAndTheStartingMoneyPaysAtOnce) {
  // Capture has to start before Load(), since the step line is logged during the load itself.
  engine::Log::StartCapture();
  Load();
  const auto lines = engine::Log::StopCapture();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Tutorial Step0"), lines.end());
  EXPECT_EQ(Text(), "Collect Money");
  Run(0.1f);
  const engine::Vec3 start = Object("Tutorial/FirstTimeInstancePos").position();
  EXPECT_NEAR(glm::distance(PLayerView::instance->gameObject().position(), start), 0.0f, 1e-3f);

  const engine::Vec3 pile = Object("Tutorial/StartingMoney").position();
  ASSERT_TRUE(WalkTo(pile, 0.8f));
  // The balance must be complete within 0.04 s of arriving, while the label and the indicator are
  // only checked 0.3 s later.
  Run(0.04f);
  EXPECT_EQ(store.GetInt(SaveKeys::kVirtualCurrency), 800);
  Run(0.3f);
  EXPECT_EQ(Text(), "Create a Gate");
  EXPECT_TRUE(Shown("Tutorial/DoorIndicator"));
  EXPECT_FALSE(Shown("Tutorial/StartingMoney"));
  // The pile pays once.
  ASSERT_TRUE(WalkTo(pile + engine::Vec3{0.0f, 0.0f, 3.0f}));
  // The pile is hidden by now, so stepping away and back onto the same spot must leave the balance
  // at 800.
  ASSERT_TRUE(WalkTo(pile, 0.8f));
  Run(0.5f);
  EXPECT_EQ(store.GetInt(SaveKeys::kVirtualCurrency), 800);
}

// One saved step with the exact label and the objects to look at after loading it. A path in
// neither list is simply not checked for that step.
struct StepCase {
  int step;
  const char* text;
  std::vector<const char*> shown;
  std::vector<const char*> hidden;
};

TEST_F(TutorialTest, EveryStepSetsUpItsSceneOnLoad) {
  const StepCase cases[] = {
      {0, "Collect Money", {"DoorUnlockPoint", "Tutorial/StartingMoney"}, {"Entrance/Gate"}},
      {1,
       "Create a Table",
       {"Table1UnlockPoint", "Entrance/Gate"},
       {"DoorUnlockPoint", "Tutorial/StartingMoney"}},
      {2,
       "Create a counter",
       {"CashCounterUnlockBar", "Entrance/Gate"},
       {"Table1UnlockPoint", "DoorUnlockPoint", "BurgerUnlockPoint"}},
      {3, "Create a Burger Machine", {"BurgerUnlockPoint"}, {"Table1UnlockPoint"}},
      // The registry would offer table 2 once the grill is bought; the tutorial keeps it for
      // after the first cleaning.
      {4,
       "Pick up burger",
       {"Kitchen/BurgerMachine/BurgerIndicator"},
       {"Table2UnlockPoint", "BurgerUnlockPoint"}},
      // Step 5 lives only for an instant of the first cleaning; a save from then loads like 6.
      {5, "Create a table", {"Table2UnlockPoint"}, {"BurgerUnlockPoint"}},
      {6, "Create a table", {"Table2UnlockPoint"}, {"BurgerUnlockPoint"}},
      {7, "Open manager office!", {}, {"DoorUnlockPoint"}},
      {8, "Open upgrade office!", {"UpgradeUnlockPoint"}, {}},
      {9, "Create a drive thru!", {}, {"Tutorial/StartingMoney"}},
      {10, "Create a package table!", {}, {}},
      {11, "Pick up burger", {"Kitchen/BurgerMachine/BurgerIndicator"}, {}},
      {12, "Sell food!", {"HUD/InGamePannel/TutorialText"}, {}},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step));
    // A fresh store for each case, otherwise the purchases written for one step would still be
    // there for the next.
    store = engine::Preferences::InMemory();
    store.SetInt(SaveKeys::kTutorialState, c.step);
    // The purchases a player at this step has made.
    const std::pair<int, std::string_view> bought[] = {
        {2, SaveKeys::kTableUnlocked[0]},      {3, SaveKeys::kCashCounterUnlocked},
        {4, SaveKeys::kBurgerUnlocked},        {8, SaveKeys::kHRUnlocked},
        {9, SaveKeys::kUpgradeUnlocked},       {10, SaveKeys::kDriveThrowUnlocked},
        {11, SaveKeys::kDeliverTable2Unlocked}};
    // The number is the first step at which the purchase counts as made, and purchases add up:
    // step 3 gets table 1 and the cash counter, but not the burger machine, which starts at 4.
    for (const auto& [from, key] : bought) {
      if (c.step >= from) store.SetString(key, SaveKeys::kTrue);
    }
    // Table 2 is the purchase of step 6, so it is owned only from 7 on. At 5 and 6 its ring must
    // still be on offer.
    if (c.step >= 7) store.SetString(SaveKeys::kTableUnlocked[1], SaveKeys::kTrue);
    Load();
    EXPECT_EQ(Text(), c.text);
    for (const char* path : c.shown) EXPECT_TRUE(Shown(path)) << path;
    for (const char* path : c.hidden) EXPECT_FALSE(Shown(path)) << path;
  }
}

TEST_F(TutorialTest, LastStepTextShrinksAwayAfterFiveSeconds) {
  store.SetInt(SaveKeys::kTutorialState, 12);
  Load();
  engine::GameObject& text = Object("HUD/InGamePannel/TutorialText");
  // At 4.9 s the label must still have its full size; 0.7 s later, at 5.6 s, it must be gone, so
  // the shrinking has to start and finish between these two checks.
  Run(4.9f);
  EXPECT_EQ(text.localScale(), engine::Vec3{1.0f});
  Run(0.7f);
  EXPECT_NEAR(text.localScale().x, 0.0f, 1e-4f);
}

TEST_F(TutorialTest, GateStepAdvancesShowsTable1AndFreezesTheStickForTheCamera) {
  Load();
  // Called directly, without money or a walk to the ring. No tick runs before the checks, so the
  // saved step, the ring, the label and the camera lock must all be set inside this call.
  TutorialController::instance->UnlockGate();
  EXPECT_EQ(store.GetInt(SaveKeys::kTutorialState), 1);
  EXPECT_TRUE(Shown("Table1UnlockPoint"));
  // The comparison is case-sensitive: moving on to step 1 in play gives a small "table", while
  // loading a save at step 1 gives "Create a Table".
  EXPECT_EQ(Text(), "Create a table");
  EXPECT_TRUE(GlobalData::instance->isCameraShowingTutorial);
}

}  // namespace
}  // namespace game
