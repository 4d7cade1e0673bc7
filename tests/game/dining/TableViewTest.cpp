// Dining tables on the real scene: the meal item by item and its end, payouts and the money
// pile, collecting it, the eat boost and the walk-through window of a bought group table.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/Collider.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/UiController.h"
#include "game/progression/InGamePannelView.h"
#include "tests/game/dining/DiningScene.h"

namespace game {
namespace {

class TableViewTest : public testing::DiningScene {
 protected:
  // Loads with the burger machine and table `n` bought and waits for its first guest.
  TableView& Seated(int n) {
    Unlock({"BurgerUnlocked"});
    store.SetString("Table" + std::to_string(n) + "Unlocked", SaveKeys::kTrue);
    Load();
    TableView& t = Table(n);
    EXPECT_TRUE(WaitForGuest(t));
    return t;
  }
  // Times at which the table's burger count dropped, over `seconds`.
  std::vector<float> EatTimes(TableView& t, float seconds) {
    std::vector<float> times;
    int last = t.firstFoodOnFirstTableCount;
    for (float s = 0.0f; s < seconds; s += 0.02f) {
      scene->Tick(0.02f);
      if (t.firstFoodOnFirstTableCount < last) times.push_back(scene->time());
      last = t.firstFoodOnFirstTableCount;
    }
    return times;
  }
};

TEST_F(TableViewTest, LeadEatsItsCapacityThenLeavesADirtyTableAndReachesTheExit) {
  TableView& t = Seated(1);
  CustomerView& lead = *t.Customer1Ontable;
  ASSERT_TRUE(lead.customerAnimator->GetBool("Sit"));  // no food yet: still just sitting
  lead.foodEatingcapacity = 3;
  PutBurgers(t, 5);
  lead.Eat();
  Run(4.0f);
  EXPECT_EQ(lead.foodEaten, 3);
  EXPECT_EQ(t.moneyTransferCount, 9);
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(t.moneys[i]->activeSelf()) << i;
  EXPECT_FALSE(t.moneys[9]->activeSelf());
  EXPECT_FALSE(t.isTableBooked);
  EXPECT_TRUE(t.isTrashOnTable);
  EXPECT_FALSE(t.isBurgerOnTable);
  EXPECT_EQ(t.firstFoodOnFirstTableCount, 0);
  for (engine::GameObject* slot : t.table1FirstFoodDummy) EXPECT_FALSE(slot->activeSelf());
  for (engine::GameObject* piece : t.trashes) EXPECT_TRUE(piece->activeSelf());
  EXPECT_FALSE(lead.isComming);
  EXPECT_TRUE(lead.customerAnimator->GetBool("Run"));
  EXPECT_FALSE(lead.food1Image->activeSelf());

  ASSERT_TRUE(RunUntil([&] { return !scene->pools().IsInUse(lead.gameObject()); }, 30.0f));
  EXPECT_FALSE(lead.enabled());
  EXPECT_EQ(lead.foodEaten, 0);
}

struct PayoutCase {
  int table;
  bool isVip;
  int bills;
};

class TablePayoutTest : public TableViewTest, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(TablePayoutTest, EachEatenItemPaysIntoThePile) {
  TableView& t = Seated(GetParam().table);
  t.isVipCustomerOnTable = GetParam().isVip;
  t.Customer1Ontable->foodEatingcapacity = 1;
  PutBurgers(t, 2);
  t.EatBurgerByCustomer();
  Run(2.0f);
  EXPECT_EQ(t.moneyTransferCount, GetParam().bills);
  EXPECT_TRUE(t.isTrashOnTable);
}

INSTANTIATE_TEST_SUITE_P(TableKinds, TablePayoutTest,
                         ::testing::Values(PayoutCase{1, false, 3}, PayoutCase{3, false, 6},
                                           PayoutCase{3, true, 12}));

// Only the burger step cancels the table's pending calls, so two chains of fries steps (the
// cook's last drop and the cook leaving, say) run side by side and the meal goes faster.
TEST_F(TableViewTest, FriesChainsRunSideBySideAndEatFaster) {
  auto mealSeconds = [&](int chains) {
    TableView& t = Seated(1);
    CustomerView& lead = *t.Customer1Ontable;
    lead.orderNumber = 1;
    lead.foodEatingcapacity = 4;
    for (int i = 0; i < 6; ++i) t.table1FriesDummy[i]->SetActive(true);
    t.friesOnFirstTableCount = 6;
    t.isFriesOnTable = true;
    const float start = scene->time();
    for (int c = 0; c < chains; ++c) t.EatFriesByCustomer();
    EXPECT_TRUE(RunUntil([&] { return t.isTrashOnTable; }, 10.0f));
    EXPECT_EQ(lead.foodEaten, 4);
    return scene->time() - start;
  };
  const float one = mealSeconds(1);
  const float two = mealSeconds(2);
  EXPECT_LT(two, one - 0.5f) << "one chain " << one << " s, two chains " << two << " s";
}

TEST_F(TableViewTest, FullPileTakesNoMoreBills) {
  TableView& t = Seated(1);
  const int slots = static_cast<int>(t.moneys.size());
  ASSERT_GE(slots, 10);
  const int idle = BillsInUse();
  t.moneyTransferCount = slots;
  t.InstanceAndMoveMoney1Customer();
  EXPECT_EQ(BillsInUse(), idle);
  EXPECT_TRUE(t.destroyableMoney.empty());

  // One slot left: three bills fly, one fills it, the other two go back uncounted.
  t.moneyTransferCount = slots - 1;
  t.InstanceAndMoveMoney1Customer();
  EXPECT_EQ(BillsInUse(), idle + 3);
  Run(0.5f);
  EXPECT_EQ(t.moneyTransferCount, slots);
  EXPECT_EQ(BillsInUse(), idle);
  EXPECT_TRUE(t.destroyableMoney.empty());
}

TEST_F(TableViewTest, CollectingOneBillPaysOneBundleAndFliesTen) {
  TableView& t = Seated(1);
  CurrencyController& money = *Controller::instance->currencyController;
  t.moneyTransferCount = 1;
  t.moneys[0]->SetActive(true);
  const int before = money.GetCurrentAmount();
  const int idle = BillsInUse();
  t.StartCoroutine(t.CollectMoney());
  EXPECT_EQ(money.GetCurrentAmount(), before + money.perBundelMoney);
  EXPECT_EQ(t.moneyTransferCount, 0);
  int peak = 0;
  for (int i = 0; i < 40; ++i) {
    scene->Tick(0.02f);
    peak = std::max(peak, BillsInUse() - idle);
  }
  EXPECT_EQ(peak, 10);
  EXPECT_EQ(BillsInUse(), idle);
  for (engine::GameObject* slot : t.moneys) EXPECT_FALSE(slot->activeSelf());
  EXPECT_EQ(money.GetCurrentAmount(), before + money.perBundelMoney);
}

class TableBoostTest : public TableViewTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TableBoostTest, PauseBetweenItemsFollowsTheEatBoost) {
  TableView& t = Seated(1);
  Controller::instance->uiController->inGamePannelView->boostActiveTime = 60.0f;
  if (GetParam()) tables().OnEatBoostActivate();
  t.Customer1Ontable->foodEatingcapacity = 5;
  PutBurgers(t, 3);
  t.EatBurgerByCustomer();
  const std::vector<float> times = EatTimes(t, 2.5f);
  ASSERT_GE(times.size(), 2u);
  const float pause = GetParam() ? TableView::kBoostedEatPause : TableView::kEatPause;
  // 0.6 s of eating and the pause, within a frame: an item taken by a delayed call starts
  // shrinking in that same frame.
  EXPECT_NEAR(times[1] - times[0], 0.6f + pause, 0.021f);
}

INSTANTIATE_TEST_SUITE_P(TableBoost, TableBoostTest, ::testing::Bool());

TEST_F(TableViewTest, BoughtTable3IsWalkThroughForOneAndAHalfSeconds) {
  Unlock({"Table3Unlocked"});
  Load();
  ASSERT_EQ(tables().tables[2], &Object("Dining/Table3"));
  engine::Collider& body = *tables().tables[2]->GetComponent<engine::Collider>();
  ASSERT_FALSE(body.isTrigger());
  tables().DisableTable3Collider();
  EXPECT_FALSE(body.enabled());
  Run(1.4f);
  EXPECT_FALSE(body.enabled());
  Run(0.2f);
  EXPECT_TRUE(body.enabled());
}

}  // namespace
}  // namespace game
