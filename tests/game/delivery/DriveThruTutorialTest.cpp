// The last tutorial step played with the stick: burgers to the packaging table, the packed box
// from its box point to the drive-thru counter, and the tutorial's end.
#include <gtest/gtest.h>

#include "tests/game/delivery/DeliveryScene.h"

namespace game {
namespace {

class DriveThruTutorialTest : public testing::DeliveryScene {};

TEST_F(DriveThruTutorialTest, BurgersToPackageToCounterEndsTheTutorial) {
  LoadStore(11);
  EXPECT_EQ(Text(), "Pick up burger");
  EXPECT_FALSE(Shown("Table3UnlockPoint"));
  Run(8.0f);
  ASSERT_TRUE(Go("Kitchen/BurgerMachine/FoodZone"));
  ASSERT_TRUE(RunUntil([&] { return cook().firstFoodOnhand >= 2; }, 10.0f));
  EXPECT_EQ(Text(), "Put it on the package table!");

  // The table's own zone is on its west side.
  ASSERT_TRUE(Go(Object("DriveThru/PackingTable1").position() + engine::Vec3{-1.9f, 0.0f, 0.0f}));
  EXPECT_EQ(Text(), "Pick up burger package");
  EXPECT_TRUE(Shown("Tutorial/PackTableIndicator2"));
  ASSERT_TRUE(RunUntil([&] { return cook().firstFoodOnhand == 0; }, 3.0f));

  // Standing on the box point while the boxes are packed: they come to the hands.
  ASSERT_TRUE(Go("DriveThru/PackingTable1/BoxCollectPoint"));
  ASSERT_TRUE(RunUntil([&] { return cook().boxOnhandCount >= 1; }, 6.0f));
  EXPECT_EQ(Text(), "Put it on the counter");
  EXPECT_FALSE(Shown("Tutorial/PackTableIndicator2"));
  EXPECT_TRUE(Shown("Tutorial/DrivethrouIndicator"));
  EXPECT_EQ(store.GetInt(SaveKeys::kTutorialState), 11);

  ASSERT_TRUE(Go("DriveThru/DriveThrowZone"));
  EXPECT_EQ(Text(), "Sell food!");
  EXPECT_EQ(store.GetInt(SaveKeys::kTutorialState), 12);
  EXPECT_TRUE(Shown("Table3UnlockPoint"));
  EXPECT_FALSE(Shown("Tutorial/DrivethrouIndicator"));
  ASSERT_TRUE(RunUntil([&] { return window().boxStored >= 1; }, 2.0f));
  // The label's object goes 5 s later; nothing that writes the label minds.
  Run(5.5f);
  EXPECT_EQ(scene->Find("HUD/InGamePannel/TutorialText"), nullptr);
  ASSERT_TRUE(Go("Kitchen/BurgerMachine/FoodZone"));
  Run(1.0f);
  EXPECT_EQ(store.GetInt(SaveKeys::kTutorialState), 12);
}

TEST_F(DriveThruTutorialTest, WindowBeforeTheSecondPackagingTableChangesNothing) {
  LoadStore(11);
  store.SetString(SaveKeys::kDeliverTable2Unlocked, "");
  ASSERT_TRUE(Go("DriveThru/DriveThrowZone"));
  Run(0.5f);
  EXPECT_EQ(store.GetInt(SaveKeys::kTutorialState), 11);
  EXPECT_EQ(Text(), "Pick up burger");
}

}  // namespace
}  // namespace game
