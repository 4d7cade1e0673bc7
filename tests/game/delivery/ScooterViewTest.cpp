// The delivery scooter on the real scene: bills by load, a nearly full pile, the fixed value of
// a collected bill, the round trip and no loading while it is away.
#include <gtest/gtest.h>

#include "tests/game/delivery/DeliveryScene.h"

namespace game {
namespace {

class ScooterViewTest : public testing::DeliveryScene {
 protected:
  // Walks onto the scooter with `boxes` in hand; true once every box is loaded.
  bool Load(int boxes) {
    GiveBoxes(boxes);
    return Go("DriveThru/Scooter", 0.5f) && RunUntil([&] { return !scooter().isParked(); }, 3.0f);
  }
  void FillPile(int n) {
    scooter().moneyStored = 0;
    for (engine::GameObject* slot : scooter().moneys) slot->SetActive(false);
    for (int i = 0; i < n; ++i) scooter().moneys[i]->SetActive(true);
    scooter().moneyStored = n;
  }
};

struct LoadCase {
  int boxes;
  int freeSlots;  // of the pile's 36
  int bills;
};

class ScooterLoadTest : public ScooterViewTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ScooterLoadTest, TripPaysByLoadUpToTheFreeSlots) {
  const LoadCase c = GetParam();
  LoadStore();
  const int slots = static_cast<int>(scooter().moneys.size());
  ASSERT_TRUE(Go("DriveThru/ScooterMoney"));  // on the way, where it would be collected
  FillPile(slots - c.freeSlots);
  ASSERT_TRUE(Load(c.boxes));
  EXPECT_EQ(scooter().boxStoredInScooty, c.boxes);
  EXPECT_FALSE(GlobalData::instance->isBoxOnHand);
  Run(0.6f);  // leaving pays at once
  EXPECT_EQ(scooter().moneyStored - (slots - c.freeSlots), c.bills);
}

INSTANTIATE_TEST_SUITE_P(Loads, ScooterLoadTest,
                         ::testing::Values(LoadCase{1, 36, 6}, LoadCase{2, 36, 6},
                                           LoadCase{3, 36, 14}, LoadCase{4, 36, 14},
                                           LoadCase{5, 36, 20}, LoadCase{4, 4, 4},
                                           LoadCase{2, 0, 0}));

TEST_F(ScooterViewTest, TwentyBillsPayAHundredWhateverTheBillValue) {
  store.SetInt(SaveKeys::kBundleCapacity, 40);
  LoadStore(12, 0);
  FillPile(20);
  ASSERT_TRUE(Go("DriveThru/ScooterMoney"));
  EXPECT_EQ(store.GetInt(SaveKeys::kVirtualCurrency), 100);
  EXPECT_EQ(scooter().moneyStored, 0);
  for (engine::GameObject* slot : scooter().moneys) EXPECT_FALSE(slot->activeSelf());
}

TEST_F(ScooterViewTest, RoundTripTakesFiveSecondsAndAHalfWithoutLoading) {
  LoadStore();
  const engine::Vec3 parked = Object("DriveThru/Scooter").position();
  ASSERT_TRUE(Load(2));
  const float loaded = scene->time();
  // Boxes in hand again: the scooter takes none until it is back.
  GiveBoxes(3);
  ASSERT_TRUE(RunUntil([&] { return scooter().isParked(); }, 10.0f));
  EXPECT_NEAR(scene->time() - loaded, 5.4f, 0.1f);
  EXPECT_EQ(cook().boxOnhandCount, 3);
  EXPECT_EQ(scooter().boxStoredInScooty, 0);
  EXPECT_NEAR(glm::length(Object("DriveThru/Scooter").position() - parked), 0.0f, 0.01f);
  // Parked again with the cook standing in its zone: the loading starts by itself.
  ASSERT_TRUE(RunUntil([&] { return cook().boxOnhandCount == 0; }, 3.0f));
}

// The zone's enter starts an unloading; stepping out and back in between a box's landing and the
// next scheduled one must not aim two boxes at the same slot. The re-entry is called directly:
// its window is one frame wide.
TEST_F(ScooterViewTest, AnUnloadingCalledAgainMidwayFillsEachSlotOnce) {
  LoadStore();
  GiveBoxes(8);
  ASSERT_TRUE(Go("DriveThru/Scooter", 0.5f));
  for (int landed = scooter().boxStoredInScooty; cook().boxOnhandCount > 0;) {
    ASSERT_TRUE(RunUntil([&] { return scooter().boxStoredInScooty > landed; }, 1.0f));
    landed = scooter().boxStoredInScooty;
    cook().MoveBoxToScooter();  // the cook is back in the zone
  }
  Run(0.3f);  // the last box lands
  int shown = 0;
  for (const engine::GameObject* slot : scooter().dummyBoxes) shown += slot->activeSelf() ? 1 : 0;
  EXPECT_EQ(scooter().boxStoredInScooty, 8);
  EXPECT_EQ(shown, 8);
}

}  // namespace
}  // namespace game
