// Waiters on the real scene: serving tables end to end without the cook, trash runs, the
// roster, and the edge cases of loading, the serving draw and putting food down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "game/kitchen/CoockerView.h"
#include "game/progression/AllLockAndUnlockView.h"
#include "game/staff/WaiterController.h"
#include "game/staff/WaiterView.h"
#include "tests/game/dining/DiningScene.h"

namespace game {
namespace {

// Plays whole stretches of the restaurant with no one at the controls and judges the waiters by
// their totals. LoadOpen fills the store with unlocks and a waiter count and then loads the scene,
// so the accessors work only after it. One test follows a single waiter until it has served and
// emptied trash; the other steps four waiters frame by frame, checking the invariants and
// gathering statistics as it goes.
class WaiterTest : public testing::DiningScene {
 protected:
  void LoadOpen(std::initializer_list<std::string_view> keys, int waiters) {
    Unlock({"IsTutorialComplete"});
    Unlock(keys);
    store.SetInt("TutorialState", 12);
    store.SetInt("WaiterCount", waiters);
    Load();
  }
  // Waiters are numbered from 1.
  WaiterView& Waiter(int n) {
    return *Controller::instance->waiterController->Waiter(n)->GetComponent<WaiterView>();
  }
  CoockerView& machines() { return *CoockerView::instance; }
};

TEST_F(WaiterTest, OneWaiterServesATableEndToEndClearsItAndEmptiesTheTrash) {
  LoadOpen({"BurgerUnlocked", "Table1Unlocked", "Table2Unlocked"}, 1);
  WaiterView& w = Waiter(1);
  int maxTrash = 0;
  bool dirtySeen = false;
  const bool served = RunUntil(
      [&] {
        // Sampled while the scene runs, because the hand is empty again and the tables may be
        // clean by the time the run ends.
        maxTrash = std::max(maxTrash, w.trashOnHandCount);
        dirtySeen = dirtySeen || Table(1).isTrashOnTable || Table(2).isTrashOnTable;
        return w.trashRuns() >= 1 && w.servings() >= 2;
      },
      180.0f);
  EXPECT_TRUE(served) << "servings " << w.servings() << " trash runs " << w.trashRuns() << " at "
                      << w.gameObject().position().x << "," << w.gameObject().position().z;
  EXPECT_TRUE(dirtySeen);
  EXPECT_GE(maxTrash, 1);
  EXPECT_EQ(w.trashOnHandCount, 0);
}

// Everything open, four waiters, nobody at the controls for ten simulated minutes.
TEST_F(WaiterTest, FourWaitersRunTheWholeRestaurantForTenMinutesWithinTheRules) {
  LoadOpen(
      {"BurgerUnlocked", "FriesUnlocked", "CokeUnlocked", "Table1Unlocked", "Table2Unlocked",
       "Table3Unlocked", "Table4Unlocked", "Table5Unlocked", "Table6Unlocked", "Table7Unlocked",
       "CashCounterUnlocked", "HRUnlocked", "UpgradeUnlocked", "DriveThrowUnlocked",
       "DeliverLandUnlocked", "DeliverTable2Unlocked", "NewLandUnlocked", "SpecialTableUnlocked"},
      4);
  // Sized one larger than needed so that tables 1 to 7 and waiters 1 to 4 index directly; slot 0
  // stays unused.
  int dirtied[8] = {};
  bool wasDirty[8] = {};
  engine::Vec3 lastPos[5];
  float stillFor[5] = {};
  float longestStillWhileWanted = 0.0f;
  for (int n = 1; n <= 4; ++n) lastPos[n] = Waiter(n).gameObject().position();
  const AllLockAndUnlockView& unlocks = *AllLockAndUnlockView::instance;
  // 600 s at 50 frames a second makes 30,000 frames of 0.02 s.
  for (int frame = 0; frame < 600 * 50; ++frame) {
    scene->Tick(0.02f);
    CheckInvariants();
    bool someoneWaits = false;
    for (int t = 1; t <= 7; ++t) {
      const TableView& table = Table(t);
      // Counts only the change from clean to dirty, so a table left dirty for 500 frames adds one.
      if (table.isTrashOnTable && !wasDirty[t]) ++dirtied[t];
      wasDirty[t] = table.isTrashOnTable;
      const CustomerView* lead = table.Customer1Ontable;
      // A guest waits when seated, not yet eating and with no food of any kind on the table.
      if (table.isTableBooked && lead != nullptr && !lead->isCustomerEating &&
          !table.isBurgerOnTable && !table.isFriesOnTable && !table.isCokeOnTable) {
        // An order for a kind that is still locked does not count, since no waiter could bring it.
        someoneWaits = someoneWaits || lead->orderNumber == 0 ||
                       (lead->orderNumber == 1 && unlocks.IsFriesUnlocked()) ||
                       (lead->orderNumber == 2 && unlocks.IsCokeUnlocked());
      }
    }
    for (int n = 1; n <= 4; ++n) {
      const engine::Vec3 at = Waiter(n).gameObject().position();
      // Any real movement resets the clock; 50 frames without it add up to 1 s.
      stillFor[n] = glm::distance(at, lastPos[n]) > 1e-4f ? 0.0f : stillFor[n] + 0.02f;
      lastPos[n] = at;
      // The clock also runs while nobody waits, so a waiter idle for 10 s counts as 10 s as soon
      // as a guest wants food.
      if (someoneWaits) longestStillWhileWanted = std::max(longestStillWhileWanted, stillFor[n]);
    }
  }
  int servings = 0;
  int trashRuns = 0;
  for (int n = 1; n <= 4; ++n) {
    servings += Waiter(n).servings();
    trashRuns += Waiter(n).trashRuns();
    EXPECT_GE(Waiter(n).servings(), 3) << n;
  }
  for (int t = 1; t <= 7; ++t) EXPECT_GE(dirtied[t], 2) << "table " << t;
  EXPECT_LT(longestStillWhileWanted, 30.0f);
  EXPECT_GE(trashRuns, 7);
  EXPECT_EQ(checker.totalCount(), 0);
  std::printf("servings %d, trash runs %d, longest still %.1f s\n", servings, trashRuns,
              longestStillWhileWanted);
}

}  // namespace
}  // namespace game
