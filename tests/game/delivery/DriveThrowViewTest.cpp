// The drive-thru window on the real scene: bills per order, a full pile, collecting, the cook
// keeping the counter's last slot free, and Space sending the car at the window away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/AudioSource.h"
#include "engine/scene/Pool.h"
#include "engine/sdk/Haptics.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/GameController.h"
#include "game/frame/SoundManager.h"
#include "tests/game/delivery/DeliveryScene.h"

namespace game {
namespace {

// Drives a loaded store in simulated time and reads the results from the window, the cars, the
// cook and the saved balance. A test stocks the counter or the cook's hands, runs the scene until
// a car stands at the window or leaves it, then compares boxes, bills and flags. The pile is set
// through the window's own bill method, so its count and its shown slots start out in step.
class DriveThrowViewTest : public testing::DeliveryScene {
 protected:
  // The collecting test points this static at a local that is already gone here, so it is cleared
  // before the scene is torn down.
  void TearDown() override {
    GameController::haptics = nullptr;
    DeliveryScene::TearDown();
  }
  // Zeroes the count and hides the slots first, so the pile starts from nothing and n is not added
  // to bills already there.
  void FillPile(int n) {
    window().moneyStored = 0;
    for (engine::GameObject* slot : window().moneys) slot->SetActive(false);
    window().InstanceMoney(n);
  }
};

struct BillsCase {
  const char* carTemplate;
  int freeSlots;  // of the window's 36
  int bills;
};

class WindowBillsTest : public DriveThrowViewTest,
                        public ::testing::WithParamInterface<BillsCase> {};

// Seven boxes cover the largest order listed. A SpecialCar order of 5 boxes earns 5 * 6 = 30
// bills, but with 20 slots free only 20 are added, and with none free the car is still served for
// nothing.
TEST_P(WindowBillsTest, ServedCarPaysSixBillsPerBoxUpToTheFreeSlots) {
  const BillsCase c = GetParam();
  LoadStore(12, 0, std::vector<std::string>(5, c.carTemplate));
  CounterBoxes(7);
  const int slots = static_cast<int>(window().moneys.size());
  FillPile(slots - c.freeSlots);
  ASSERT_TRUE(RunUntil([&] { return AtWindow() != nullptr; }, 10.0f));
  // The reference is taken while the car is at the window, because AtWindow() is null by the time
  // the car's own totals are checked.
  CarView& car = *AtWindow();
  ASSERT_TRUE(RunUntil([&] { return AtWindow() == nullptr; }, 15.0f));
  EXPECT_EQ(car.boxCollected, car.totalOrder);
  // The starting fill is subtracted: with 20 slots free the pile goes from 16 to 36, which counts
  // as 20.
  EXPECT_EQ(window().moneyStored - (slots - c.freeSlots), c.bills);
  EXPECT_EQ(window().boxStored, 7 - car.totalOrder);
  EXPECT_FALSE(car.backSide->activeSelf());
  Run(0.4f);
  EXPECT_FLOAT_EQ(car.orderImage->localScale().x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Orders, WindowBillsTest,
                         ::testing::Values(BillsCase{"CarRed", 36, 12},
                                           BillsCase{"SpecialCar", 36, 30},
                                           BillsCase{"DeliveryBike", 36, 6},
                                           BillsCase{"SpecialCar", 20, 20},
                                           BillsCase{"CarBlue", 0, 0}));

TEST_F(DriveThrowViewTest, ScooterTypeVehicleShowsItsBoxWhenItLands) {
  LoadStore(12, 0, std::vector<std::string>(5, "DeliveryBike"));
  CounterBoxes(1);
  ASSERT_TRUE(RunUntil([&] { return AtWindow() != nullptr; }, 10.0f));
  CarView& bike = *AtWindow();
  EXPECT_FALSE(bike.boxOfTheScooter->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return bike.boxOfTheScooter->activeSelf(); }, 3.0f));
}

// One bill is worth perBundelMoney once, while the sound and the haptics each fire ten times, so
// the effects say nothing about the amount paid.
TEST_F(DriveThrowViewTest, CollectingOneBillPaysOnceAndStillFliesTen) {
  LoadStore();
  engine::CountingHaptics haptics;
  GameController::haptics = &haptics;
  FillPile(1);
  const int cashBefore = SoundManager::instance->cash->playCount();
  const int balance = store.GetInt(SaveKeys::kVirtualCurrency);
  ASSERT_TRUE(Go("DriveThru/MoneyPile"));
  Run(0.5f);
  EXPECT_EQ(store.GetInt(SaveKeys::kVirtualCurrency) - balance,
            Controller::instance->currencyController->perBundelMoney);
  EXPECT_EQ(SoundManager::instance->cash->playCount() - cashBefore, 10);
  EXPECT_EQ(haptics.count(), 10);
  EXPECT_EQ(window().moneyStored, 0);
  for (engine::GameObject* slot : window().moneys) EXPECT_FALSE(slot->activeSelf());
}

TEST_F(DriveThrowViewTest, CookKeepsTheCountersLastSlotFreeAndTheRestOfTheBoxes) {
  LoadStore();
  HoldCars();
  const int slots = static_cast<int>(window().dummyBoxes.size());
  // Two boxes more than the counter has slots: slots - 1 of them go down, and (slots + 2) - (slots
  // - 1) = 3 stay in hand.
  GiveBoxes(slots + 2);
  ASSERT_TRUE(Go("DriveThru/DriveThrowZone"));
  Run(2.0f);
  EXPECT_EQ(window().boxStored, slots - 1);
  EXPECT_EQ(cook().boxOnhandCount, 3);
  EXPECT_FALSE(window().dummyBoxes.back()->activeSelf());
  EXPECT_TRUE(GlobalData::instance->isBoxOnHand);
}

TEST_F(DriveThrowViewTest, SpaceSendsTheCarAwayUnpaidAndTheNextCarIsServed) {
  LoadStore();
  CounterBoxes(1);
  ASSERT_TRUE(RunUntil([&] { return AtWindow() != nullptr; }, 10.0f));
  CarView& first = *AtWindow();
  Run(0.5f);  // its handing-over waits for the first box
  EXPECT_TRUE(cars().isBoxCollecting);
  scene->input().KeyDown(engine::Key::Space);
  // The key is held across a short run so that the scene gets to see it before the release.
  Run(0.02f);
  scene->input().KeyUp(engine::Key::Space);
  EXPECT_EQ(AtWindow(), nullptr);
  EXPECT_FALSE(cars().isBoxCollecting);
  EXPECT_EQ(first.boxCollected, 0);
  // Restocks the counter so that the next car can complete its order.
  CounterBoxes(7);
  ASSERT_TRUE(RunUntil([&] { return AtWindow() != nullptr; }, 10.0f));
  CarView& next = *AtWindow();
  EXPECT_NE(&next, &first);
  ASSERT_TRUE(RunUntil([&] { return next.boxCollected == next.totalOrder; }, 12.0f));
  // The pile holds the second car's bills alone, which shows that the first one left without
  // paying.
  EXPECT_EQ(window().moneyStored, next.totalOrder * DriveThrowView::kBillsPerBox);
}

}  // namespace
}  // namespace game
