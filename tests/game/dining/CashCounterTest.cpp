// The cash counter's line on the real scene: the first fill, single and group calls with their
// move-up and refills, the hand-over rule, the VIP after twenty customers, and the levels.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Pool.h"
#include "engine/ui/UiLabel.h"
#include "game/dining/CashCounterView.h"
#include "game/frame/PathFollowMod.h"
#include "game/progression/RedialProgressBar.h"
#include "tests/game/dining/DiningScene.h"

namespace game {
namespace {

class CashCounterTest : public testing::DiningScene {
 protected:
  void LoadWithCounter() {
    Unlock({"BurgerUnlocked", "Table1Unlocked", "CashCounterUnlocked", "IsTutorialComplete"});
    store.SetInt("TutorialState", 12);
    Load();
  }
  CashCounterView& counter() { return *CashCounterView::instance; }
  int Waiting() { return static_cast<int>(counter().waitingCustomers.size()); }
  CustomerView* Head() {
    engine::GameObject* o = counter().waitingCustomers.front();
    return o ? o->GetComponent<CustomerView>() : nullptr;
  }
  static bool IsFollowing(engine::GameObject* o) {
    const PathFollowMod* f = o ? o->GetComponent<PathFollowMod>() : nullptr;
    return f != nullptr && f->enabled();
  }
  // Waits for the first fill to stand still in line (table 1 took its group from the pool or
  // the line meanwhile).
  void SettleLine() {
    ASSERT_TRUE(RunUntil(
        [&] {
          if (Waiting() < counter().maxWaitingCustomer) return false;
          for (engine::GameObject* o : counter().waitingCustomers) {
            if (IsFollowing(o)) return false;
          }
          return true;
        },
        30.0f));
  }
  engine::Vec3 Somewhere() { return Table(1).gameObject().position(); }
};

TEST_F(CashCounterTest, FirstFillMakesSixHalfASecondApartAndTheyStopInLineWithNoSeatAtTheHead) {
  LoadWithCounter();
  Run(0.01f);
  EXPECT_EQ(Waiting(), 1);
  Run(0.5f);
  EXPECT_EQ(Waiting(), 2);
  SettleLine();
  ASSERT_EQ(Waiting(), 6);
  const CustomerView* head = Head();
  ASSERT_NE(head, nullptr);
  EXPECT_TRUE(head->noSeatText->activeSelf());
  EXPECT_FALSE(head->isComming);
  EXPECT_FALSE(head->enabled());  // the script is off while in line
  EXPECT_TRUE(head->trigger->activeSelf());
  EXPECT_TRUE(head->customerAnimator->GetBool("Idle"));
  // Each stands behind the one ahead, no two on the same spot.
  for (int i = 1; i < Waiting(); ++i) {
    const engine::Vec3 a = counter().waitingCustomers[i - 1]->position();
    const engine::Vec3 b = counter().waitingCustomers[i]->position();
    EXPECT_GT(glm::distance(a, b), 1.5f) << i;
    const CustomerView* c = counter().waitingCustomers[i]->GetComponent<CustomerView>();
    EXPECT_FALSE(c->noSeatText->activeSelf()) << i;
  }
  // The line's agents stay off: nothing walks them back to where they were made.
  Run(3.0f);
  EXPECT_LT(glm::distance(counter().waitingCustomers[0]->position(),
                          Object("Entrance/CounterEndTrigger").position()),
            1.5f);
}

TEST_F(CashCounterTest, SingleCallSendsTheHeadAndTheRestMoveUpOneByOneThenTheTailRefills) {
  LoadWithCounter();
  SettleLine();
  engine::GameObject* second = counter().waitingCustomers[1];
  engine::GameObject* third = counter().waitingCustomers[2];
  CustomerView* head = Head();
  TableView& table = Table(1);
  counter().CallCustomerFromCounter(1, Somewhere(), &table.gameObject());
  EXPECT_EQ(Waiting(), 5);
  EXPECT_EQ(table.Customer1Ontable, head);
  EXPECT_TRUE(head->isComming);
  EXPECT_TRUE(head->enabled());
  EXPECT_FALSE(head->trigger->activeSelf());
  EXPECT_FALSE(IsFollowing(&head->gameObject()));
  EXPECT_TRUE(head->agent->enabled());
  EXPECT_TRUE(head->agent->hasPath());
  // Move-up: the new head at once, the next 0.2 s later.
  EXPECT_TRUE(IsFollowing(second));
  EXPECT_FALSE(IsFollowing(third));
  Run(0.2f);
  EXPECT_TRUE(IsFollowing(third));
  Run(1.0f);
  EXPECT_EQ(Waiting(), 5);
  Run(0.1f);  // 1.26 s after the call
  EXPECT_EQ(Waiting(), 6);
}

TEST_F(CashCounterTest, GroupCallTakesFourWithOneOrderAndRefillsAtTheirTimes) {
  LoadWithCounter();
  SettleLine();
  TableView& table = Table(1);
  std::vector<CustomerView*> firstFour;
  for (int i = 0; i < 4; ++i) {
    firstFour.push_back(counter().waitingCustomers[i]->GetComponent<CustomerView>());
  }
  counter().CallCustomerFromCounter(4, Somewhere(), &table.gameObject());
  EXPECT_EQ(Waiting(), 2);
  CustomerView* seats[] = {table.Customer1Ontable, table.Customer2Ontable, table.Customer3Ontable,
                           table.Customer4Ontable};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(seats[i], firstFour[i]) << i;
    EXPECT_EQ(seats[i]->orderNumber, 0) << i;  // burger only
  }
  EXPECT_FALSE(table.isVipCustomerOnTable);
  const float times[] = {1.5f, 2.1f, 2.7f, 3.3f};
  float now = 0.0f;
  for (int i = 0; i < 4; ++i) {
    Run(times[i] - 0.05f - now);
    EXPECT_EQ(Waiting(), 2 + i) << i;
    Run(0.1f);
    EXPECT_EQ(Waiting(), 3 + i) << i;
    now = times[i] + 0.05f;
  }
}

TEST_F(CashCounterTest, HandOverNeedsMoreWaitingThanTheTableSeats) {
  LoadWithCounter();
  SettleLine();
  TableView& table = Table(1);
  // A group table while only 2 wait (a group call just emptied the line): pooled customers.
  counter().CallCustomerFromCounter(4, Somewhere(), &table.gameObject());
  ASSERT_EQ(Waiting(), 2);
  const int pooledBefore = scene->pools().InUseCount("Customer");
  table.StartCoroutine(customers().InstantiateCustomers(4, Somewhere(), &table.gameObject()));
  EXPECT_EQ(Waiting(), 2);
  EXPECT_EQ(scene->pools().InUseCount("Customer"), pooledBefore + 1);
  // Exactly as many waiting as the table seats: still the pool.
  Run(2.2f);  // refills at 1.5 and 2.1 s
  ASSERT_EQ(Waiting(), 4);
  const int pooled = scene->pools().InUseCount("Customer");
  table.StartCoroutine(customers().InstantiateCustomers(4, Somewhere(), &table.gameObject()));
  EXPECT_EQ(Waiting(), 4);
  EXPECT_EQ(scene->pools().InUseCount("Customer"), pooled + 1);
  // One more than needed: the line.
  Run(0.6f);  // and at 2.7 s
  ASSERT_EQ(Waiting(), 5);
  table.StartCoroutine(customers().InstantiateCustomers(1, Somewhere(), &table.gameObject()));
  EXPECT_EQ(Waiting(), 4);
}

TEST_F(CashCounterTest, TheRefillAfterTwentyMadeAnywhereIsAVipAndTheCountRestarts) {
  LoadWithCounter();
  SettleLine();
  // Pooled customers count as well: bring the count to twenty from elsewhere.
  customers().totalCustomerInstantiated = 19;
  counter().InstantiateOneCustomerForLine();
  const CustomerView* last = counter().waitingCustomers.back()->GetComponent<CustomerView>();
  EXPECT_FALSE(last->isVipCustomer);
  EXPECT_EQ(customers().totalCustomerInstantiated, 20);
  counter().InstantiateOneCustomerForLine();
  last = counter().waitingCustomers.back()->GetComponent<CustomerView>();
  EXPECT_TRUE(last->isVipCustomer);
  EXPECT_EQ(customers().totalCustomerInstantiated, 0);
  // Sent to a table, a line VIP leaves the table's VIP flag alone.
  TableView& table = Table(1);
  table.isVipCustomerOnTable = false;
  while (Waiting() > 1) {
    counter().CallCustomerFromCounter(1, Somewhere(), &table.gameObject());
  }
  EXPECT_FALSE(table.isVipCustomerOnTable);
}

TEST_F(CashCounterTest, NoSavedLevelKeepsTheCashierHidden) {
  LoadWithCounter();
  Run(0.1f);
  EXPECT_FALSE(counter().worker->activeSelf());
  EXPECT_FALSE(counter().IsFirstLevelUpdated());
  EXPECT_EQ(counter().GetCurrentLevel(), 0);
}

TEST_F(CashCounterTest, ASavedLevelShowsTheCashier) {
  store.SetInt("CashCounterLevelNo", 1);
  LoadWithCounter();
  Run(0.1f);
  EXPECT_TRUE(counter().worker->activeSelf());
}

TEST_F(CashCounterTest, TheLevelRingShowsPlainPricesThenMaxAndTakesNoMoneyThere) {
  LoadWithCounter();
  Run(1.1f);
  engine::GameObject& bar = Object("Entrance/CashCounter/CashCounterUpgradeBar");
  ASSERT_TRUE(bar.activeSelf());  // the tutorial is complete
  RedialProgressBar* ring = bar.GetComponent<RedialProgressBar>();
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->priceText->text, "200");
  EXPECT_EQ(ring->price, 200);
  counter().UnlockCashier();
  counter().UpdatePrice(ring->priceText, ring);
  EXPECT_TRUE(counter().worker->activeSelf());
  EXPECT_EQ(counter().GetCurrentLevel(), 1);
  EXPECT_EQ(ring->priceText->text, "500");
  EXPECT_EQ(ring->price, 500);
  store.SetInt("CashCounterLevelNo", counter().maxLevel);
  counter().UpdatePrice(ring->priceText, ring);
  EXPECT_EQ(ring->priceText->text, "MAX");
  EXPECT_FALSE(ring->enabled());
}

TEST_F(CashCounterTest, TheLevelRingWaitsForTheEndOfTheTutorial) {
  Unlock({"BurgerUnlocked", "Table1Unlocked", "CashCounterUnlocked"});
  store.SetInt("TutorialState", 4);
  Load();
  Run(2.0f);
  engine::GameObject& bar = Object("Entrance/CashCounter/CashCounterUpgradeBar");
  EXPECT_FALSE(bar.activeSelf());
  store.SetString("IsTutorialComplete", "true");
  Run(1.1f);
  EXPECT_TRUE(bar.activeSelf());
}

TEST_F(CashCounterTest, ServedLineCustomersWalkOutPastTheLineInsteadOfStoppingInIt) {
  Unlock({"BurgerUnlocked", "Table1Unlocked", "CashCounterUnlocked", "HRUnlocked",
          "IsTutorialComplete"});
  store.SetInt("TutorialState", 12);
  store.SetInt("WaiterCount", 1);
  Load();
  Run(600.0f);
  int inUse = 0;
  scene->ForEachObject([&](engine::GameObject& o) {
    if (o.name() == "LineCustomer" && scene->pools().IsInUse(o)) ++inUse;
  });
  // Six in line, one at the table and a few on their way; none left standing in the line's zones.
  EXPECT_LE(inUse, counter().maxWaitingCustomer + 4);
  EXPECT_GT(counter().lineCustomersCalled(), 3);
}

}  // namespace
}  // namespace game
