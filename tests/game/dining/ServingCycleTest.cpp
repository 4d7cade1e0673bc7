// One whole serving cycle on the real scene, played only through the joystick: a group sits at
// table 1, the cook fetches burgers and serves them, the meal pays into the pile, the cook
// collects it, clears the trash, throws it away, and the next group sits down.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "game/dining/CustomerView.h"
#include "game/dining/TableView.h"
#include "game/frame/GlobalData.h"
#include "game/frame/SaveKeys.h"
#include "game/kitchen/CoockerView.h"
#include "game/player/PLayerView.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

class ServingCycleTest : public testing::RealScene {
 protected:
  template <class Done>
  bool RunUntil(Done done, float timeout) {
    for (float t = 0.0f; t < timeout; t += 0.02f) {
      if (done()) return true;
      scene->Tick(0.02f);
    }
    return done();
  }
  // Walks up to the table's free east side, then presses into it until they touch.
  void TouchTable(const engine::Vec3& table) {
    ASSERT_TRUE(WalkTo(table + engine::Vec3{2.8f, 0.0f, 1.0f}));
    WalkTo(
        table, 0.3f, [] {}, 1.5f);  // stops against the table's side
    Run(0.3f);
  }
};

TEST_F(ServingCycleTest, GroupIsServedPaysAndTheNextGroupSitsDown) {
  store.SetString(SaveKeys::kTableUnlocked[0], SaveKeys::kTrue);
  store.SetString(SaveKeys::kBurgerUnlocked, SaveKeys::kTrue);
  store.SetInt("BurgerCurrentLevel", 1);  // four burgers a trip
  Load();
  TableView& table = *Object("Dining/Table1").GetComponent<TableView>();
  PLayerView& cook = *PLayerView::instance;
  const engine::Vec3 tablePos = table.gameObject().position();
  const engine::Vec3 grill = Object("Kitchen/BurgerMachine/FoodZone").position();

  ASSERT_TRUE(RunUntil([&] { return table.isTableBooked; }, 40.0f)) << "no customer sat down";
  CustomerView* lead = table.Customer1Ontable;
  ASSERT_NE(lead, nullptr);
  int capacity = 0;

  for (int trip = 0; trip < 6 && !table.isTrashOnTable; ++trip) {
    ASSERT_TRUE(WalkTo(grill));
    ASSERT_TRUE(RunUntil([&] { return cook.firstFoodOnhand >= 1; }, 8.0f));
    Run(1.0f);
    const int carried = cook.firstFoodOnhand;
    EXPECT_TRUE(GlobalData::instance->isFoodOnHand);
    TouchTable(tablePos);
    // The first serving of a new game sets the lead customer's appetite to what the cook brings.
    if (trip == 0) {
      EXPECT_TRUE(lead->isItFirstCustomer);
      EXPECT_EQ(lead->foodEatingcapacity, carried);
      capacity = lead->foodEatingcapacity;
    }
    ASSERT_TRUE(RunUntil([&] { return cook.firstFoodOnhand == 0; }, 4.0f))
        << "the cook kept " << cook.firstFoodOnhand << " of " << carried;
    EXPECT_FALSE(GlobalData::instance->isFoodOnHand);
    ASSERT_TRUE(WalkTo(tablePos + engine::Vec3{2.8f, 0.0f, 1.0f}));
    RunUntil([&] { return table.isTrashOnTable; }, 8.0f);
  }
  ASSERT_TRUE(table.isTrashOnTable) << "the meal did not end";
  EXPECT_GE(store.GetInt(SaveKeys::kBurgerServed), capacity);
  EXPECT_EQ(store.GetInt(SaveKeys::kCustomerServed), 1);
  ASSERT_TRUE(RunUntil([&] { return table.moneyTransferCount == 3 * capacity; }, 3.0f))
      << table.moneyTransferCount << " bills for capacity " << capacity;

  const int balance = store.GetInt(SaveKeys::kVirtualCurrency);
  ASSERT_TRUE(WalkTo(Object("Dining/Table1/MoneyPile").position(), 0.5f));
  Run(0.5f);
  EXPECT_EQ(store.GetInt(SaveKeys::kVirtualCurrency), balance + 3 * capacity * 5);
  EXPECT_EQ(table.moneyTransferCount, 0);

  TouchTable(tablePos);
  Run(1.0f);
  EXPECT_TRUE(cook.isTrashOnHand);
  EXPECT_EQ(cook.trashOnHandCount, static_cast<int>(table.trashes.size()));
  EXPECT_FALSE(table.isTrashOnTable);
  for (engine::GameObject* piece : table.trashes) EXPECT_FALSE(piece->activeSelf());

  ASSERT_TRUE(WalkTo(
      Object("Kitchen/TrashBox").position(), 1.0f, [] {}, 20.0f));
  ASSERT_TRUE(RunUntil([&] { return !cook.isTrashOnHand; }, 3.0f));
  EXPECT_EQ(cook.trashOnHandCount, 0);

  ASSERT_TRUE(RunUntil([&] { return table.isTableBooked; }, 40.0f)) << "no next group";
}

// A waiter's landings can fill the table while the cook's burger is in the air: that burger comes
// back to the hand instead of counting past the table's last slot.
TEST_F(ServingCycleTest, BurgerLandingOnATableFilledMeanwhileGoesBackToTheHand) {
  store.SetString(SaveKeys::kTableUnlocked[0], SaveKeys::kTrue);
  store.SetString(SaveKeys::kBurgerUnlocked, SaveKeys::kTrue);
  store.SetInt("BurgerCurrentLevel", 1);
  Load();
  TableView& table = *Object("Dining/Table1").GetComponent<TableView>();
  PLayerView& cook = *PLayerView::instance;
  ASSERT_TRUE(RunUntil([&] { return table.isTableBooked; }, 40.0f));
  ASSERT_TRUE(WalkTo(Object("Kitchen/BurgerMachine/FoodZone").position()));
  ASSERT_TRUE(RunUntil([&] { return cook.firstFoodOnhand >= 2; }, 8.0f));
  ASSERT_TRUE(WalkTo(table.gameObject().position() + engine::Vec3{2.8f, 0.0f, 1.0f}));
  // Presses into the table until the first burger takes off.
  const engine::Vec3 d =
      glm::normalize(table.gameObject().position() - cook.gameObject().position());
  scene->input().SetAxes(d.x, d.z);
  ASSERT_TRUE(RunUntil([&] { return cook.HandItemsInFlight(0) > 0; }, 3.0f));
  scene->input().SetAxes(0.0f, 0.0f);
  const int inHand = cook.firstFoodOnhand;
  const int served = store.GetInt(SaveKeys::kBurgerServed);
  const int slots = static_cast<int>(table.table1FirstFoodDummy.size());
  for (int i = 0; i < slots; ++i) table.table1FirstFoodDummy[i]->SetActive(true);
  table.firstFoodOnFirstTableCount = slots;  // as a waiter's landings leave it
  ASSERT_TRUE(RunUntil([&] { return cook.HandItemsInFlight(0) == 0; }, 2.0f));
  Run(0.02f);  // the rules are checked on this frame: no count above the table's slots
  EXPECT_LE(table.firstFoodOnFirstTableCount, slots);  // the guest may have eaten one since
  EXPECT_EQ(cook.firstFoodOnhand, inHand);
  EXPECT_EQ(store.GetInt(SaveKeys::kBurgerServed), served - 1);
}

}  // namespace
}  // namespace game
