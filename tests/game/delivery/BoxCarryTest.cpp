// The cook's box pickup at a packaging table's box point: no box with food in hand, a box packed
// while the cook stands there comes to the hands, and leaving asks the table to pack.
#include <gtest/gtest.h>

#include "tests/game/delivery/DeliveryScene.h"

namespace game {
namespace {

class BoxCarryTest : public testing::DeliveryScene {
 protected:
  const char* kPoint = "DriveThru/PackingTable1/BoxCollectPoint";
};

TEST_F(BoxCarryTest, CookHoldingFoodTakesNoBox) {
  LoadStore();
  HoldCars();
  StackBoxes(Packing(), 3);
  cook().firstFoodOnhand = 1;
  cook().firstFoodDummys[0]->SetActive(true);
  GlobalData::instance->isFoodOnHand = true;
  ASSERT_TRUE(Go(kPoint));
  Run(1.0f);
  EXPECT_EQ(cook().boxOnhandCount, 0);
  EXPECT_EQ(Packing().boxOnTableCount, 3);
}

TEST_F(BoxCarryTest, StackedBoxesComeToHandsUpToCapacity) {
  LoadStore();
  HoldCars();
  StackBoxes(Packing(), 5);
  ASSERT_TRUE(Go(kPoint));
  Run(1.0f);
  EXPECT_EQ(cook().boxOnhandCount, cook().maxBoxOnhandCount);
  EXPECT_EQ(Packing().boxOnTableCount, 5 - cook().maxBoxOnhandCount);
  EXPECT_TRUE(GlobalData::instance->isBoxOnHand);
}

TEST_F(BoxCarryTest, BoxPackedWhileTheCookWaitsOnThePointComesToTheHands) {
  LoadStore();
  HoldCars();
  ASSERT_TRUE(Go(kPoint));
  Run(0.5f);
  ASSERT_EQ(cook().boxOnhandCount, 0);
  // Two burgers put on the table: the worker packs them while the cook stays on the point.
  PackagingView& table = Packing();
  table.burgrOnTableCount = 2;
  table.dummyBurgers[0]->SetActive(true);
  table.dummyBurgers[1]->SetActive(true);
  table.InstantiateBoxUpdate();
  ASSERT_TRUE(RunUntil([&] { return cook().boxOnhandCount == 2; }, 6.0f));
  EXPECT_EQ(table.boxOnTableCount, 0);
}

}  // namespace
}  // namespace game
