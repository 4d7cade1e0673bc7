// A waiter's edge cases, each on the real scene with one waiter hired: the kind it fetches, a
// machine that runs short or empty, tables that fill or turn dirty, the serving draw's limits,
// and the trash runs' claims and timings.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/delivery/PackagingView.h"
#include "game/kitchen/CoockerView.h"
#include "game/progression/AllLockAndUnlockView.h"
#include "game/staff/WaiterController.h"
#include "game/staff/WaiterView.h"
#include "tests/game/dining/DiningScene.h"

namespace game {
namespace {

// Runs a table of short scenarios against one hired waiter on the real scene. Each entry of kCases
// holds a name, the keys to unlock and a body; Holds loads the scene with those keys, starts log
// capture and hands the fixture to the body. The bodies are lambdas outside the class, so the
// fixture makes the scene helpers public for them. A body usually waits for a state, overwrites
// waiter, table or machine fields, then calls a waiter method or lets time run and checks the
// outcome.
class WaiterCases : public testing::DiningScene {
 public:
  using DiningScene::PutBurgers;
  using DiningScene::Table;
  using DiningScene::WaitForGuest;
  using RealScene::scene;
  // The store must be filled before Load, so that the scene comes up with these unlocks and one
  // waiter. The keys are views, so the strings behind them must outlive the call; the cases pass
  // literals.
  void LoadOpen(std::vector<std::string_view> keys) {
    Unlock({"IsTutorialComplete", "BurgerUnlocked"});
    for (std::string_view k : keys) Unlock({k});
    store.SetInt("TutorialState", 12);
    store.SetInt("WaiterCount", 1);
    Load();
  }
  // Looks the waiter up on each call, so it works only after LoadOpen has built the scene.
  WaiterView& w() {
    return *Controller::instance->waiterController->waiter1->GetComponent<WaiterView>();
  }
  CoockerView& machines() { return *CoockerView::instance; }
  void Tick(float seconds) { Run(seconds); }
  template <class F>
  bool Until(F&& done, float timeout) {
    return RunUntil(std::forward<F>(done), timeout);
  }
  // Matches a whole captured line, not a part of it. Capture starts after loading, just before the
  // body runs.
  bool Logged(const std::string& line) {
    const auto& lines = engine::Log::Captured();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // Hands the waiter `count` burgers as a finished loading would.
  void GiveBurgers(int count) {
    // There is no bounds check here, so count must not exceed the number of burger dummies.
    for (int i = 0; i < count; ++i) w().dummyBurgers[i]->SetActive(true);
    // The count has to agree with the dummies shown above, and the flag below tells which kind is
    // being carried.
    w().firstFoodOnhandCount = count;
    w().isGoingForBurger = true;
  }
  // A fresh run's state, standing away from every table and machine zone.
  void StandAway() {
    // Called first because it starts a run of its own; the next two calls then remove the timers
    // and coroutines that run may have left.
    w().MoveWaiterToCurt();
    w().CancelInvoke();
    w().StopAllCoroutines();
    w().gameObject().SetPosition(Object("Kitchen/TrashBox").position());
    // Without this the agent could walk on along its old path from the new position.
    w().agent->ResetPath();
    Run(0.1f);
  }
  void SetStored(int stored) {
    // Pending machine timers could change the stock behind the test's back.
    machines().CancelInvoke();
    // Shows the first `stored` dummies and hides the rest: with stored = 2, indices 0 and 1 are
    // on. The stock count set afterwards then matches what is visible.
    for (std::size_t i = 0; i < machines().firstFoodDummys.size(); ++i) {
      machines().firstFoodDummys[i]->SetActive(static_cast<int>(i) < stored);
    }
    machines().firstFoodStored = stored;
    // Cleared so that a later true value proves that cooking began after this call.
    machines().isBurgerCooking = false;
  }
};

// One row of the table. The body gets the fixture by reference because it is a plain function, not
// a member of the test.
struct Case {
  const char* name;
  std::vector<std::string_view> unlocks;
  std::function<void(WaiterCases&)> run;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

// Takes the parameter interface alone, since the scene fixture already brings the GoogleTest base
// class and TestWithParam would add a second one.
class WaiterCaseTest : public WaiterCases, public ::testing::WithParamInterface<Case> {};

// A failed ASSERT inside a body returns from that lambda only, so the capture is still stopped
// afterwards.
TEST_P(WaiterCaseTest, Holds) {
  LoadOpen(GetParam().unlocks);
  engine::Log::StartCapture();
  GetParam().run(*this);
  engine::Log::StopCapture();
}

const Case kCases[] = {
    {"OnlyBurgerUnlockedAlwaysFetchesBurger",
     {"Table1Unlocked"},
     [](WaiterCases& t) {
       t.Tick(1.1f);
       // The kind is drawn anew on each call, so twenty rounds give a wrong kind many chances to
       // show up.
       for (int i = 0; i < 20; ++i) {
         t.w().MoveWaiterToCurt();
         EXPECT_TRUE(t.w().isGoingForBurger);
         EXPECT_FALSE(t.w().isGoingForFries || t.w().isGoingForCoke);
       }
     }},
    {"UnwantedFriesAreDrawnAgain",
     {"FriesUnlocked", "Table1Unlocked", "Table2Unlocked"},
     [](WaiterCases& t) {
       // Both guests must be seated first, because the next lines write through their pointers.
       ASSERT_TRUE(t.Until(
           [&] { return t.Table(1).Customer1Ontable && t.Table(2).Customer1Ontable; }, 20.0f));
       t.Table(1).Customer1Ontable->orderNumber = 0;
       t.Table(2).Customer1Ontable->orderNumber = 0;
       // Fries are unlocked but both guests want order 0, burgers. Every one of the 40 draws must
       // therefore end on the burger, whatever was drawn first.
       for (int i = 0; i < 40; ++i) {
         t.w().MoveWaiterToCurt();
         EXPECT_TRUE(t.w().isGoingForBurger) << i;
       }
     }},
    {"AShortMachineGivesWhatItHasAndCooksAgain",
     {"Table1Unlocked"},
     [](WaiterCases& t) {
       ASSERT_TRUE(t.Until([&] { return t.w().isGoingForBurger; }, 5.0f));
       // Set while the waiter is still on its run, so it finds two burgers on arrival, fewer than
       // it would otherwise take.
       t.SetStored(2);
       ASSERT_TRUE(t.Until([&] { return t.w().firstFoodOnhandCount == 2; }, 20.0f));
       t.Tick(0.5f);
       EXPECT_EQ(t.w().firstFoodOnhandCount, 2);
       EXPECT_TRUE(t.machines().isBurgerCooking);
       EXPECT_TRUE(t.w().agent->enabled());  // walking off to serve
     }},
    {"AnEmptyMachineIsTriedAgainThreeSecondsLater",
     {"Table1Unlocked"},
     [](WaiterCases& t) {
       // A pending loading step means the waiter is at the machine and the next step has not run
       // yet.
       ASSERT_TRUE(t.Until([&] { return t.w().IsInvoking(&WaiterView::MoveBurgerToHand); }, 20.0f));
       t.SetStored(0);
       t.Tick(0.25f);  // a step finds nothing: the next comes after the pause
       const int before = t.w().firstFoodOnhandCount;
       t.SetStored(t.machines().firstFoodMax);  // the machine at its limit
       // The empty step fell somewhere in the 0.25 s above, so the retry is due 3.0 to 3.25 s
       // after the stock was emptied. This tick ends at 2.75 s, before it; the one below ends at
       // 3.75 s, after it.
       t.Tick(2.5f);
       EXPECT_EQ(t.w().firstFoodOnhandCount, before);
       EXPECT_FALSE(t.w().agent->enabled());  // stands at the machine
       t.Tick(1.0f);
       EXPECT_GT(t.w().firstFoodOnhandCount, before);
     }},
    {"AFullHandAtALoadingStepStartsNoFlight",
     {"Table1Unlocked"},
     [](WaiterCases& t) {
       // The serving draw at the end needs a seated guest to choose.
       ASSERT_TRUE(t.Until([&] { return t.Table(1).Customer1Ontable != nullptr; }, 20.0f));
       t.Tick(1.1f);
       t.GiveBurgers(t.w().maxFoodOnHandCount);
       // Burgers are on offer, so a stock still at 3 afterwards shows that the full hand took
       // none.
       t.SetStored(3);
       t.w().MoveBurgerToHand();
       EXPECT_EQ(t.machines().firstFoodStored, 3);
       EXPECT_EQ(t.w().firstFoodOnhandCount, t.w().maxFoodOnHandCount);
       EXPECT_TRUE(t.w().isTable1);  // the serving draw ran instead
     }},
    {"AFullTableDropsTheRestHalfASecondLater",
     {"Table1Unlocked"},
     [](WaiterCases& t) {
       ASSERT_TRUE(t.WaitForGuest(t.Table(1)));
       TableView& table = t.Table(1);
       const int slots = static_cast<int>(table.table1FirstFoodDummy.size());
       table.Customer1Ontable->orderNumber = 1;  // eats none of the burgers: the count stays
       // Leaves exactly one free slot, so of the three burgers carried one lands and two stay in
       // hand.
       t.PutBurgers(table, slots - 1);
       t.StandAway();
       t.GiveBurgers(3);
       // The target and the serving flag are set by hand because the case skips the draw and the
       // walk and starts at the arrival.
       t.w().targetTable = &table.gameObject();
       t.w().onTheWayToServe = true;
       t.w().WhenReachedToTable(&table);
       t.Tick(0.2f);
       EXPECT_EQ(table.firstFoodOnFirstTableCount, slots);
       EXPECT_EQ(t.w().firstFoodOnhandCount, 2);
       t.Tick(0.3f);  // 0.5 s after the landing that filled the table
       EXPECT_EQ(t.w().firstFoodOnhandCount, 2);
       // Now 0.7 s after the arrival. The first burger landed within the first 0.2 s, so its half
       // second is over by here but was not yet over at 0.5 s.
       t.Tick(0.2f);
       EXPECT_EQ(t.w().firstFoodOnhandCount, 0);
       EXPECT_TRUE(t.w().isGoingForBurger);  // a new run
     }},
    {"ATableThatTurnedDirtyDropsTheLoad",
     {"Table1Unlocked"},
     [](WaiterCases& t) {
       ASSERT_TRUE(t.WaitForGuest(t.Table(1)));
       TableView& table = t.Table(1);
       t.StandAway();
       t.GiveBurgers(3);
       t.w().MoveToTable(0);
       ASSERT_TRUE(t.w().isTable1);
       // Turned dirty only after the draw has picked the table, so the waiter meets the trash on
       // arrival.
       table.isTrashOnTable = true;
       ASSERT_TRUE(t.Until([&] { return t.w().firstFoodOnhandCount == 0; }, 20.0f));
       EXPECT_TRUE(t.Logged("Going to random Table"));
       EXPECT_EQ(table.firstFoodOnFirstTableCount, 0);
     }},
    {"AfterATableTheWaiterRestsFiveSeconds",
     {"Table1Unlocked"},
     [](WaiterCases& t) {
       ASSERT_TRUE(t.WaitForGuest(t.Table(1)));
       TableView& table = t.Table(1);
       t.w().CancelInvoke();
       t.GiveBurgers(2);
       t.w().targetTable = &table.gameObject();
       t.w().onTheWayToServe = true;
       t.w().WhenReachedToTable(&table);
       // The rest is timed from the moment the last burger leaves the hand.
       ASSERT_TRUE(t.Until([&] { return t.w().firstFoodOnhandCount == 0; }, 2.0f));
       EXPECT_EQ(t.w().animator->GetInteger("Base"), 0);
       // Brackets the five seconds: still resting at 4.8 s, walking again at 5.1 s.
       t.Tick(4.8f);
       EXPECT_EQ(t.w().animator->GetInteger("Base"), 0);
       t.Tick(0.3f);
       EXPECT_EQ(t.w().animator->GetInteger("Base"), 1);
     }},
    {"AfterPackagingTableTwoTheWaiterLeavesAtOnce",
     {"Table1Unlocked", "DriveThrowUnlocked", "DeliverTable2Unlocked"},
     [](WaiterCases& t) {
       t.Tick(1.1f);
       PackagingView& pack =
           *AllLockAndUnlockView::instance->packingTable2->GetComponent<PackagingView>();
       t.w().CancelInvoke();
       t.GiveBurgers(2);
       // Stands in for the draw, which would set this flag when it picks the second packaging
       // table.
       t.w().isDeliveryTable2 = true;
       t.w().MoveBurgerToDeliveryTable(&pack.gameObject());
       ASSERT_TRUE(t.Until([&] { return t.w().firstFoodOnhandCount == 0; }, 2.0f));
       EXPECT_EQ(pack.burgrOnTableCount, 2);
       EXPECT_EQ(t.w().animator->GetInteger("Base"), 1);  // on its way again
     }},
    {"PackagingTableTwoTakesAboutOneDrawInNineAndTableOneNone",
     {"Table1Unlocked", "Table2Unlocked", "Table3Unlocked", "Table4Unlocked", "Table5Unlocked",
      "Table6Unlocked", "Table7Unlocked", "DriveThrowUnlocked", "DeliverTable2Unlocked"},
     [](WaiterCases& t) {
       t.Tick(1.1f);
       for (int n = 1; n <= 7; ++n) {
         TableView& table = t.Table(n);
         ASSERT_TRUE(t.Until([&] { return table.Customer1Ontable != nullptr; }, 30.0f)) << n;
       }
       // No time passes in the loop below, so the guests seated above stay put and their pointers
       // remain valid for all draws.
       t.w().CancelInvoke();
       int toPack = 0;
       const int draws = 900;
       for (int i = 0; i < draws; ++i) {
         // Each round restores the load, the orders and the clean tables, so that every draw
         // starts from the same choices.
         t.GiveBurgers(1);
         for (int n = 1; n <= 7; ++n) t.Table(n).Customer1Ontable->orderNumber = 0;
         for (int n = 1; n <= 7; ++n) t.Table(n).isTrashOnTable = false;
         t.w().MoveToTable(0);
         EXPECT_FALSE(t.w().isDeliveryTable1);
         if (t.w().isDeliveryTable2) ++toPack;
       }
       // 900 / 9 = 100 expected, so 61 to 139 pass. The standard deviation is about 9.4, which
       // puts the limits more than four deviations away and makes a chance failure very rare.
       EXPECT_GT(toPack, draws / 9 - 40);
       EXPECT_LT(toPack, draws / 9 + 40);
     }},
    {"NoTableToServeHoldsTheLoadThenDropsIt",
     {"Table1Unlocked"},
     [](WaiterCases& t) {
       ASSERT_TRUE(t.WaitForGuest(t.Table(1)));
       t.StandAway();
       t.Table(1).Customer1Ontable->orderNumber = 1;  // wants fries, which nobody cooks
       t.GiveBurgers(3);
       t.w().MoveToTable(0);
       EXPECT_FALSE(t.w().onTheWayToServe);
       EXPECT_EQ(t.w().animator->GetInteger("Base"), 3);
       // The load is still held at 9 s and gone at 10.5 s, so the drop falls between the two.
       t.Tick(9.0f);
       EXPECT_EQ(t.w().firstFoodOnhandCount, 3);
       t.Tick(1.5f);
       EXPECT_EQ(t.w().firstFoodOnhandCount, 0);
       EXPECT_TRUE(t.w().isGoingForBurger);
     }},
    {"TheLowestDirtyTableIsClaimedFirst",
     {"Table1Unlocked", "Table2Unlocked", "Table5Unlocked"},
     [](WaiterCases& t) {
       t.Tick(1.1f);
       t.w().CancelInvoke();
       t.Table(2).isTrashOnTable = true;
       t.Table(5).isTrashOnTable = true;
       t.w().CheckForTrashOnTable();
       EXPECT_TRUE(t.w().isTable2);
       EXPECT_FALSE(t.w().isTable5);
       EXPECT_TRUE(t.Table(2).isWaiterCommingToCollect);
       EXPECT_FALSE(t.Table(5).isWaiterCommingToCollect);
       // The claim lapses by itself 20 s later.
       t.w().StopAllCoroutines();
       // Keeps the waiter from reaching the table, so that only the table's own timer can release
       // the claim.
       t.w().CancelInvoke();
       t.w().agent->ResetPath();
       // Runs on the table, not on the waiter, whose coroutines were just stopped.
       t.Table(2).StartCoroutine(t.Table(2).WaitAndRecheck());
       t.Tick(20.1f);
       EXPECT_FALSE(t.Table(2).isWaiterCommingToCollect);
     }},
    {"FourPiecesInFourTenthsAWalkAfterTwoAndAHalfAndTheNextGroupAtOnce",
     {"Table1Unlocked", "Table3Unlocked"},
     [](WaiterCases& t) {
       TableView& table = t.Table(3);
       ASSERT_TRUE(t.WaitForGuest(table));
       t.w().CancelInvoke();
       t.w().StopAllCoroutines();
       for (auto& piece : table.trashes) piece->SetActive(true);
       table.isTrashOnTable = true;
       const int pieces = static_cast<int>(table.trashes.size());
       ASSERT_EQ(pieces, 4);
       const int customersBefore = t.scene->pools().InUseCount("Customer");
       // Starts the collection directly, without the claim and the walk, so the timings below
       // count from this line.
       t.w().StartCoroutine(t.w().CollectTrash(&table));
       EXPECT_FALSE(table.isTrashOnTable);
       EXPECT_EQ(t.scene->pools().InUseCount("Customer"), customersBefore + 1);  // sets off now
       // Four pieces 0.1 s apart are all in hand after 0.4 s.
       t.Tick(0.41f);
       EXPECT_EQ(t.w().trashOnHandCount, 4);
       EXPECT_FALSE(t.w().onTheWayToTrash);
       // Ends 2.01 s after the start, just before the waiter sets off; the next tick ends at 2.21
       // s.
       t.Tick(1.6f);
       EXPECT_FALSE(t.w().onTheWayToTrash);
       t.Tick(0.2f);  // 2.1 s after the collection began
       EXPECT_TRUE(t.w().onTheWayToTrash);
       ASSERT_TRUE(t.Until([&] { return t.w().isEmptyingTrash(); }, 30.0f));
       t.Tick(0.35f);
       EXPECT_EQ(t.w().trashOnHandCount, 4);  // pieces leave 0.1 s apart
       ASSERT_TRUE(t.Until([&] { return t.w().trashOnHandCount == 0; }, 1.0f));
       for (auto& slot : t.w().dummyTrashes) EXPECT_FALSE(slot->activeSelf());
       EXPECT_EQ(t.w().trashRuns(), 1);
     }},
    {"ATableTheCookClearedSendsTheWaiterBack",
     {"Table1Unlocked"},
     [](WaiterCases& t) {
       ASSERT_TRUE(t.WaitForGuest(t.Table(1)));
       TableView& table = t.Table(1);
       t.StandAway();
       table.isTrashOnTable = true;
       t.w().CheckForTrashOnTable();
       ASSERT_TRUE(t.w().isTable1);
       // The table is cleared while the waiter is on its way, as when the player collects the
       // trash first.
       table.isTrashOnTable = false;
       table.isTrashCollectedByPlayer = true;
       ASSERT_TRUE(t.Until([&] { return t.Logged("Trash Already Collected"); }, 30.0f));
       EXPECT_EQ(t.w().trashOnHandCount, 0);
       EXPECT_TRUE(t.w().isGoingForBurger);
     }},
    {"AMachineReachedWithinASecondMeansNoTrashRun",
     {"Table1Unlocked"},
     [](WaiterCases& t) {
       ASSERT_TRUE(t.Until([&] { return t.w().isGoingForBurger; }, 5.0f));
       t.w().gameObject().SetPosition(t.w().burgerPoint->position());  // at the machine at once
       t.Tick(0.1f);
       t.Table(1).isTrashOnTable = true;
       // Carries the waiter past its first second with a dirty table waiting; being at the
       // machine, it must not claim it.
       t.Tick(1.2f);
       EXPECT_FALSE(t.Table(1).isWaiterCommingToCollect);
       // The serving draw sets isTable1 too, so the flag counts as a trash run only when the
       // waiter is not on its way to serve.
       EXPECT_FALSE(t.w().isTable1 && !t.w().onTheWayToServe);
     }},
};

INSTANTIATE_TEST_SUITE_P(Waiter, WaiterCaseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // GoogleTest appends this to the test's name, so case names must be
                           // unique and use only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace game
