// The packaging tables on the real scene: the cook unloading into a table's zone, the packing
// order, the stack limit, the second table's box template and slot bounds of the drops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "game/delivery/PackagingView.h"
#include "game/frame/GlobalData.h"
#include "game/frame/SaveKeys.h"
#include "game/kitchen/CoockerView.h"
#include "game/player/PLayerView.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

// Runs a packaging table through its whole cycle: food drops from the cook's hands onto the
// table's slots, the worker packs it into boxes, and the hint appears once no food is left. Some
// tests walk the cook into the zone and others set the slots and call InstantiateBox() directly,
// which leaves the cook out. A count and its row of slot objects describe the same stack, so tests
// set them together and check them together. Objects in use in the pools stand for what is still
// in motion.
constexpr const char* kFirstTable = "DriveThru/PackingTable1";
constexpr const char* kSecondTable = "DriveThru/SecondTable";

class PackagingViewTest : public testing::RealScene {
 protected:
  // The unlock keys must be in the store before Load(), as must a test's own saved values.
  void LoadDriveThru() {
    store.SetString(SaveKeys::kBurgerUnlocked, SaveKeys::kTrue);
    store.SetString(SaveKeys::kDriveThrowUnlocked, SaveKeys::kTrue);
    store.SetString(SaveKeys::kDeliverTable2Unlocked, SaveKeys::kTrue);
    Load();
  }
  PLayerView& cook() { return *PLayerView::instance; }
  GlobalData& global() { return *GlobalData::instance; }
  PackagingView& Table(const char* path) {
    PackagingView* t = Object(path).GetComponent<PackagingView>();
    EXPECT_NE(t, nullptr) << path;
    return *t;
  }
  // The table's own zone lies on its west side.
  engine::Vec3 Zone(const char* path) {
    return Object(path).position() + engine::Vec3(-1.9f, 0.0f, 0.0f);
  }
  // Sets the count and the slots together, keeping the rule that the first count slots are shown:
  // n = 2 shows slots 0 and 1 and hides the rest.
  static void Fill(std::vector<engine::Ref<engine::GameObject>>& slots, int& count, int n) {
    count = n;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) slots[i]->SetActive(i < n);
  }
  // Checks position as well as number: with a count of 2, showing slots 0 and 2 fails at slot 1.
  static bool ShowsExactly(const std::vector<engine::Ref<engine::GameObject>>& slots, int count) {
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
      if (slots[i]->activeSelf() != (i < count)) return false;
    }
    return true;
  }
  // Sets the flag along with the burgers, since the hand's state is held in both; isHandFull is
  // left as it was.
  void GiveBurgers(int n) {
    Fill(cook().firstFoodDummys, cook().firstFoodOnhand, n);
    global().isFoodOnHand = true;
  }
  // Counts the prefab's objects in use across the whole scene, not just those over one table.
  int Flying(const std::string& prefab) { return scene->pools().InUseCount(prefab); }
};

TEST_F(PackagingViewTest, CookWalksInAndBurgersLandOnConsecutiveSlots) {
  store.SetInt("BurgerCurrentLevel", 2);  // the grill holds 6
  LoadDriveThru();
  // Nine seconds in all, giving the grill time to cook more than the four burgers the cook can
  // carry.
  Run(1.0f + 1.5f * 5 + 0.5f);
  ASSERT_TRUE(WalkTo(Object("Kitchen/BurgerMachine/FoodZone").position()));
  Run(1.0f);
  ASSERT_EQ(cook().firstFoodOnhand, 4);
  ASSERT_TRUE(global().isHandFull);

  PackagingView& table = Table(kFirstTable);
  std::vector<int> landed;
  bool isPrefixShown = true;
  auto watch = [&] {
    // At most one landing is recorded per call. If the count jumped from 0 to 2 in one tick, the
    // list would start with 1 and not match 0, 1, 2, 3.
    if (table.burgrOnTableCount > static_cast<int>(landed.size())) {
      landed.push_back(table.burgrOnTableCount - 1);
    }
    // Once false it stays false, so a gap in the row that lasts a single tick still fails the
    // test.
    isPrefixShown = isPrefixShown && ShowsExactly(table.dummyBurgers, table.burgrOnTableCount);
  };
  // Watching starts during the walk because burgers can land before WalkTo returns; the loop after
  // it allows up to 20 * 0.02 = 0.4 s for the rest.
  ASSERT_TRUE(WalkTo(Zone(kFirstTable), 0.3f, watch));
  for (int i = 0; i < 20 && landed.size() < 4; ++i) {
    scene->Tick(0.02f);
    watch();
  }
  EXPECT_EQ(landed, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(isPrefixShown);
  EXPECT_TRUE(cook().onDeliveryTable);
  EXPECT_EQ(cook().DeliveryTableNo.get(), &table.gameObject());
  EXPECT_EQ(cook().firstFoodOnhand, 0);
  EXPECT_FALSE(global().isFoodOnHand);
  EXPECT_FALSE(global().isHandFull);
  EXPECT_TRUE(ShowsExactly(cook().firstFoodDummys, 0));
  // The last item out of the hand woke the worker.
  EXPECT_TRUE(table.isPacking);
  EXPECT_TRUE(table.packAnimator->GetBool("Pack"));
}

TEST_F(PackagingViewTest, PacksBurgersThenFriesThenCokeThenShowsTheHint) {
  LoadDriveThru();
  PackagingView& table = Table(kFirstTable);
  Fill(table.dummyBurgers, table.burgrOnTableCount, 2);
  Fill(table.dummyFries, table.friesOnTableCount, 1);
  Fill(table.dummyCoke, table.cokeOnTableCount, 1);
  table.InstantiateBox();
  ASSERT_TRUE(table.isPacking);

  std::vector<char> order;
  int counts[3] = {2, 1, 1};
  // Up to 8 s in single ticks. A count lower than on the tick before adds that food's letter, so
  // two burgers, one portion of fries and one coke read "BBFC" and make four boxes.
  for (int i = 0; i < 400; ++i) {
    scene->Tick(0.02f);
    const int now[3] = {table.burgrOnTableCount, table.friesOnTableCount, table.cokeOnTableCount};
    for (int k = 0; k < 3; ++k) {
      if (now[k] < counts[k]) order.push_back("BFC"[k]);
      counts[k] = now[k];
    }
    // Checked on each tick, since a hint shown too early could be gone again by the end.
    ASSERT_FALSE(table.canvus->activeSelf() && table.HasFood()) << "hint while food is left";
  }
  EXPECT_EQ(std::string(order.begin(), order.end()), "BBFC");
  EXPECT_EQ(table.boxOnTableCount, 4);
  EXPECT_TRUE(ShowsExactly(table.dummyBoxes, 4));
  EXPECT_TRUE(ShowsExactly(table.dummyBurgers, 0));
  EXPECT_TRUE(table.canvus->activeSelf());
  EXPECT_FALSE(table.isPacking);
  EXPECT_FALSE(table.packAnimator->GetBool("Pack"));
  // Every open box and food item went back to its pool.
  EXPECT_EQ(Flying("OpenBox"), 0);
  EXPECT_EQ(Flying(CoockerView::instance->firstFoodPrefab), 0);
}

TEST_F(PackagingViewTest, StackOfSixStopsAtFiveUntilTheCookLeaves) {
  LoadDriveThru();
  PackagingView& table = Table(kFirstTable);
  // The numbers below depend on six box slots, so the test stops here if the scene has another
  // number.
  ASSERT_EQ(table.dummyBoxes.size(), 6u);
  Fill(table.dummyBurgers, table.burgrOnTableCount, 8);
  table.InstantiateBox();
  Run(12.0f);
  EXPECT_EQ(table.boxOnTableCount, 5);
  // One burger goes into each box: 8 - 5 = 3 are left when packing pauses with one slot still
  // free.
  EXPECT_EQ(table.burgrOnTableCount, 3);
  EXPECT_FALSE(table.isPacking);
  EXPECT_FALSE(table.packAnimator->GetBool("Pack"));
  EXPECT_FALSE(table.canvus->activeSelf());  // food is left, so no hint

  // Walking through the zone with empty hands starts one more box.
  ASSERT_TRUE(WalkTo(Zone(kFirstTable)));
  Run(0.2f);
  // Stepping out of the zone starts the box that fills the last slot, taking the stack from 5 to 6
  // and the burgers from 3 to 2.
  ASSERT_TRUE(WalkTo(Zone(kFirstTable) + engine::Vec3(-3.0f, 0.0f, 0.0f)));
  EXPECT_FALSE(cook().onDeliveryTable);
  Run(4.0f);
  EXPECT_EQ(table.boxOnTableCount, 6);
  EXPECT_EQ(table.burgrOnTableCount, 2);
  EXPECT_TRUE(ShowsExactly(table.dummyBoxes, 6));
  EXPECT_FALSE(table.isPacking);
}

struct TemplateCase {
  const char* table;
  const char* used;
  const char* unused;
};

class PackagingTemplateTest : public PackagingViewTest,
                              public ::testing::WithParamInterface<TemplateCase> {};

// Both tables run the same steps with the templates swapped, so each case also proves that the
// other table's box is not used.
TEST_P(PackagingTemplateTest, TableNameChoosesTheOpenBox) {
  LoadDriveThru();
  PackagingView& table = Table(GetParam().table);
  Fill(table.dummyBurgers, table.burgrOnTableCount, 1);
  table.InstantiateBox();
  scene->Tick(0.02f);
  EXPECT_EQ(Flying(GetParam().used), 1);
  EXPECT_EQ(Flying(GetParam().unused), 0);
  // The next line reads through this pointer, so a null must end the test here.
  ASSERT_NE(table.boxAnimator, nullptr);
  EXPECT_FALSE(table.boxAnimator->GetBool("Close"));
  Run(1.1f);  // grown and filled
  EXPECT_TRUE(table.boxAnimator->GetBool("Close"));
  // By now the closed box has become a counted one on the table, and the open box is back in its
  // pool.
  Run(1.0f);
  EXPECT_EQ(table.boxOnTableCount, 1);
  EXPECT_EQ(Flying(GetParam().used), 0);
}

INSTANTIATE_TEST_SUITE_P(PackagingTables, PackagingTemplateTest,
                         ::testing::Values(TemplateCase{kFirstTable, "OpenBox", "OpenBox2"},
                                           TemplateCase{kSecondTable, "OpenBox2", "OpenBox"}));

TEST_F(PackagingViewTest, DropsNeverAimPastTheLastSlot) {
  LoadDriveThru();
  PackagingView& table = Table(kFirstTable);
  const int slots = static_cast<int>(table.dummyBurgers.size());
  // Leaves room for two of the four burgers given next, so two must stay in hand.
  Fill(table.dummyBurgers, table.burgrOnTableCount, slots - 2);
  GiveBurgers(4);
  const std::string& burger = CoockerView::instance->firstFoodPrefab;
  bool isWithin = true;
  // Adds burgers in the air to those landed, so a drop with no slot left is caught when it takes
  // off, not just when it lands.
  auto watch = [&] { isWithin = isWithin && table.burgrOnTableCount + Flying(burger) <= slots; };
  ASSERT_TRUE(WalkTo(Zone(kFirstTable), 0.3f, watch));
  // Another second of ticks lets the last drops land and would expose a late extra one.
  for (int i = 0; i < 50; ++i) {
    scene->Tick(0.02f);
    watch();
  }
  EXPECT_TRUE(isWithin);
  EXPECT_EQ(table.burgrOnTableCount, slots);
  EXPECT_TRUE(ShowsExactly(table.dummyBurgers, slots));
  // The cook keeps what did not fit, and the table waits for it to leave.
  EXPECT_EQ(cook().firstFoodOnhand, 2);
  EXPECT_TRUE(ShowsExactly(cook().firstFoodDummys, 2));
  EXPECT_TRUE(global().isFoodOnHand);
  EXPECT_FALSE(table.isPacking);
}

}  // namespace
}  // namespace game
