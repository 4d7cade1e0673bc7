// The special table on the shipped scene: restored from a save, its meals' timing, the capped
// pile and collections that pay exactly the bills shown.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Animator.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "game/dining/CustomersController.h"
#include "game/dining/SpecialCustomerView.h"
#include "game/frame/Controller.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/SaveKeys.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

class SpecialTableTest : public testing::RealScene {
 protected:
  void LoadWithSpecialTable() {
    store.SetInt(SaveKeys::kTutorialState, 12);
    store.SetString(SaveKeys::kSpecialTableUnlocked, SaveKeys::kTrue);
    store.SetInt(SaveKeys::kVirtualCurrency, 0);
    Load(3);
  }
  SpecialCustomerView& Customer() { return *SpecialCustomerView::instance; }
  int Shown() {
    int shown = 0;
    for (const auto& slot : Customer().moneys) shown += slot->activeSelf() ? 1 : 0;
    return shown;
  }
};

TEST_F(SpecialTableTest, ARestoredTableEatsThirtyItemsAfterTwentySecondsAndRestsTwoHundred) {
  LoadWithSpecialTable();
  EXPECT_TRUE(Object("Dining/SpecialTable").activeInHierarchy());
  EXPECT_TRUE(Object("Dining/SpecialTable/SpecialCustomer").activeInHierarchy());
  EXPECT_FALSE(Object("SpecialTableUnlockPoint").activeInHierarchy());
  ASSERT_NE(SpecialCustomerView::instance, nullptr);
  const std::string& food = Customer().foodPrefab;
  const int idleFood = scene->pools().InUseCount(food);
  Run(19.9f);
  EXPECT_EQ(scene->pools().InUseCount(food), idleFood);  // nothing before 20 s
  std::vector<float> arrivals;
  float nextMeal = 0.0f;
  int lastMoved = 0, lastInUse = idleFood;
  bool sawEat = false;
  while (scene->time() < 260.0f) {
    scene->Tick(0.02f);
    const int moved = Customer().foodMovedCount();
    if (moved != lastMoved && arrivals.size() < 30) arrivals.push_back(scene->time());
    sawEat = sawEat || Customer().specialAnimator->GetBool("Eat");
    const int inUse = scene->pools().InUseCount(food);
    if (arrivals.size() == 30 && inUse > lastInUse && nextMeal == 0.0f) nextMeal = scene->time();
    lastMoved = moved;
    lastInUse = inUse;
    EXPECT_LE(Customer().moneyCount, static_cast<int>(Customer().moneys.size()));
    EXPECT_EQ(Shown(), Customer().moneyCount);
  }
  ASSERT_EQ(arrivals.size(), 30u);
  EXPECT_NEAR(arrivals.front() - 20.0f, 2.0f, 0.05f);
  EXPECT_NEAR(arrivals.back() - 20.0f, 10.7f, 0.05f);
  EXPECT_TRUE(sawEat);
  EXPECT_NEAR(nextMeal - arrivals.back(), 200.0f, 0.05f);
  // Thirty items would pay ninety bills; the pile holds its 36 and the rest went back.
  EXPECT_EQ(static_cast<int>(Customer().moneys.size()), 36);
  EXPECT_EQ(Customer().moneyCount, 36);
}

TEST_F(SpecialTableTest, WalkingIntoTheMoneyZonePaysExactlyTheBillsShown) {
  LoadWithSpecialTable();
  const int perBill = Controller::instance->currencyController->perBundelMoney;
  // Into the meal until a payout is in the air over a pile that already shows bills.
  while (!(Customer().moneyCount >= 6 && Customer().moneyCount % 3 == 0 &&
           scene->pools().InUseCount(Customer().moneyPrefab) > 0)) {
    scene->Tick(0.02f);
    ASSERT_LT(scene->time(), 40.0f);
  }
  // Each walk in pays, in the frame the cook enters, the count the pile showed before it.
  const engine::Vec3 pile = Object("Dining/SpecialTable/MoneyPile").position();
  const engine::Vec3 aside = pile + engine::Vec3{0.0f, 0.0f, 4.0f};
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    int shownBefore = Customer().moneyCount;
    int balanceBefore = store.GetInt(SaveKeys::kVirtualCurrency);
    int paidFor = -1;
    ASSERT_TRUE(WalkTo(pile, 0.5f, [&] {
      const int balance = store.GetInt(SaveKeys::kVirtualCurrency);
      if (balance != balanceBefore && paidFor < 0) {
        EXPECT_EQ(balance - balanceBefore, shownBefore * perBill);
        paidFor = shownBefore;
      }
      shownBefore = Customer().moneyCount;
      balanceBefore = balance;
      EXPECT_EQ(Shown(), Customer().moneyCount);
    }));
    EXPECT_GT(paidFor, 0);
    // Whatever was in the air landed in the emptied pile and waits for the next collection.
    Run(1.0f);
    EXPECT_EQ(Shown(), Customer().moneyCount);
    EXPECT_EQ(Controller::instance->customersController->moneyTransfared, Customer().moneyCount);
    ASSERT_TRUE(WalkTo(aside, 0.5f));
  }
}

}  // namespace
}  // namespace game
