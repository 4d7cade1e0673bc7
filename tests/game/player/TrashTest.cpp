// The cook's trash and the capacity power-up on the real scene: trash from dirty tables stacks in
// the hands over the food, the trash box takes it and gives the food back; the power-up's capped
// capacity and gloves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "game/dining/TableView.h"
#include "game/frame/GlobalData.h"
#include "game/frame/SaveKeys.h"
#include "game/kitchen/CoockerView.h"
#include "game/kitchen/TrashBoxView.h"
#include "game/player/PLayerView.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

// These tests drive the cook through the loaded scene and check what the hands, the tables and the
// trash box hold afterwards. Saved keys go into the store before the scene loads, so each test
// starts from a chosen set of unlocked tables, machines and capacity. A table is made dirty by
// setting its state by hand; its trash is then collected by starting the cook's coroutine directly
// or by steering the cook into the table. Steering ticks the scene itself, so coroutines, power-up
// timers and food machines advance during a walk as well.
class TrashTest : public testing::RealScene {
 protected:
  void Unlock(std::string_view key) { store.SetString(key, SaveKeys::kTrue); }
  void LoadWithTables() {
    Unlock(SaveKeys::kTableUnlocked[0]);
    Unlock(SaveKeys::kTableUnlocked[1]);
    Load();
  }
  PLayerView& cook() { return *PLayerView::instance; }
  // The state a table is left in when its guests have gone.
  TableView* Dirty(const char* path) {
    // A missing table is recorded with EXPECT because ASSERT cannot be used in a function that
    // returns a value. The caller gets null and has to assert on it before using the table.
    TableView* table = Object(path).GetComponent<TableView>();
    EXPECT_NE(table, nullptr) << path;
    if (table == nullptr) return nullptr;
    table->isTrashOnTable = true;
    table->isTrashCollectedByPlayer = false;
    for (engine::GameObject* piece : table->trashes) piece->SetActive(true);
    return table;
  }
  int ShownTrashSlots() {
    int shown = 0;
    for (engine::GameObject* slot : cook().dummyTrashes) shown += slot->activeSelf() ? 1 : 0;
    return shown;
  }
  // Steers with the stick straight at `target` until the cook is within `within` of it.
  bool WalkTo(engine::Vec3 target, float within = 0.3f, float timeout = 20.0f) {
    // The direction is worked out anew before each 0.02 s tick, so a cook pushed aside by a
    // collider still heads for the target. Height is dropped from the distance, and the arrival
    // check comes before normalizing so that a zero-length vector is not normalized.
    for (float t = 0.0f; t < timeout; t += 0.02f) {
      engine::Vec3 d = target - cook().gameObject().position();
      d.y = 0.0f;
      if (glm::length(d) < within) break;
      d = glm::normalize(d);
      scene->input().SetAxes(d.x, d.z);
      scene->Tick(0.02f);
    }
    // The stick is released here, or the cook would go on walking through the test's next Run. The
    // distance is measured again because the loop can also end by timeout.
    scene->input().SetAxes(0.0f, 0.0f);
    engine::Vec3 d = target - cook().gameObject().position();
    d.y = 0.0f;
    return glm::length(d) < within;
  }
  engine::Vec3 At(const char* path) { return Object(path).position(); }
  int TrashInFlight() { return scene->pools().InUseCount(TrashBoxView::instance->trashPrefab); }
};

TEST_F(TrashTest, TwoDirtyTablesStackBothTablesTrashOneEveryTenthOfASecond) {
  LoadWithTables();
  TableView* firstTable = Dirty("Dining/Table1");
  TableView* secondTable = Dirty("Dining/Table2");
  ASSERT_TRUE(firstTable != nullptr && secondTable != nullptr);
  TableView& first = *firstTable;
  TableView& second = *secondTable;
  const int firstCount = static_cast<int>(first.trashes.size());
  const int total = firstCount + static_cast<int>(second.trashes.size());
  // Two pieces are needed for the timing checks below. There must also be more hand slots than
  // pieces, so the count is not cut short and the slot loop stays within the vector.
  ASSERT_GE(firstCount, 2);
  ASSERT_GT(static_cast<int>(cook().dummyTrashes.size()), total);

  cook().StartCoroutine(cook().CollectTrash(&first));
  EXPECT_EQ(cook().trashOnHandCount, 1);  // the first piece leaves at once
  EXPECT_TRUE(cook().isTrashOnHand);
  EXPECT_FALSE(first.isTrashOnTable);
  EXPECT_TRUE(first.isTrashCollectedByPlayer);
  // Pieces leave at 0 s, 0.1 s, 0.2 s and so on: 0.06 s is before the second one and 0.12 s just
  // after it.
  Run(0.06f);
  EXPECT_EQ(cook().trashOnHandCount, 1);
  Run(0.06f);
  EXPECT_EQ(cook().trashOnHandCount, 2);
  Run(0.5f);
  EXPECT_EQ(cook().trashOnHandCount, firstCount);
  cook().StartCoroutine(cook().CollectTrash(&second));
  Run(0.8f);

  EXPECT_EQ(cook().trashOnHandCount, total);
  EXPECT_EQ(ShownTrashSlots(), total);
  // The total alone would also fit a stack with gaps, so this checks that the lowest slots are the
  // ones filled.
  for (int i = 0; i < total; ++i) EXPECT_TRUE(cook().dummyTrashes[i]->activeSelf()) << i;
  for (TableView* table : {&first, &second}) {
    EXPECT_FALSE(table->isTrashOnTable);
    for (engine::GameObject* piece : table->trashes) EXPECT_FALSE(piece->activeSelf());
  }
  EXPECT_EQ(TrashInFlight(), 0);  // every flight landed and went back to the pool
}

TEST_F(TrashTest, FoodHiddenUnderTrashComesBackAfterTheTrashBoxWithTheSameCounts) {
  Unlock(SaveKeys::kBurgerUnlocked);
  LoadWithTables();
  Run(3.0f);
  // Round the tables on the way to the grill.
  ASSERT_TRUE(WalkTo(At("Kitchen/FriesMachine/FoodZone") + engine::Vec3{0.0f, 0.0f, -4.0f}));
  ASSERT_TRUE(WalkTo(At("Kitchen/BurgerMachine/FoodZone")));
  Run(1.0f);
  ASSERT_EQ(cook().firstFoodOnhand, 2);
  // The cook leaves the food zone before the trash arrives, so a late pickup cannot change the two
  // items being tracked.
  ASSERT_TRUE(WalkTo(At("Kitchen/BurgerMachine/FoodZone") + engine::Vec3{0.0f, 0.0f, -4.0f}));

  TableView* table = Dirty("Dining/Table1");
  ASSERT_NE(table, nullptr);
  cook().StartCoroutine(cook().CollectTrash(table));
  Run(0.5f);
  // Trash only hides the food: the count and the food flag stay, while every food slot is switched
  // off.
  EXPECT_EQ(cook().firstFoodOnhand, 2);
  for (engine::GameObject* slot : cook().firstFoodDummys) EXPECT_FALSE(slot->activeSelf());
  EXPECT_TRUE(GlobalData::instance->isFoodOnHand);

  // No pickup while trash is carried.
  ASSERT_TRUE(WalkTo(At("Kitchen/BurgerMachine/FoodZone")));
  Run(1.0f);
  EXPECT_EQ(cook().firstFoodOnhand, 2);

  ASSERT_TRUE(WalkTo(At("Kitchen/TrashBox")));
  Run(1.0f);
  EXPECT_FALSE(cook().isTrashOnHand);
  EXPECT_EQ(cook().trashOnHandCount, 0);
  EXPECT_EQ(ShownTrashSlots(), 0);
  EXPECT_EQ(cook().firstFoodOnhand, 2);
  // Two items fill slots 0 and 1, and the slots from 2 up must stay hidden.
  for (int i = 0; i < static_cast<int>(cook().firstFoodDummys.size()); ++i) {
    EXPECT_EQ(cook().firstFoodDummys[i]->activeSelf(), i < 2) << i;
  }
}

// A null `after` means the key must still be absent at the end, just as a null `before` means it
// is absent at the start.
struct ServingMarkCase {
  const char* name;
  const char* before;  // nullptr: the key is absent
  const char* after;
};

class TouchDirtyTableTest : public TrashTest,
                            public ::testing::WithParamInterface<ServingMarkCase> {};

TEST_P(TouchDirtyTableTest, TouchingADirtyTableClearsItAndEndsTheFirstServingLessonOnce) {
  const ServingMarkCase& c = GetParam();
  if (c.before != nullptr) store.SetString(SaveKeys::kFirsTimeServing, c.before);
  LoadWithTables();
  TableView* table = Dirty("Dining/Table1");
  ASSERT_NE(table, nullptr);
  const engine::Vec3 at = table->gameObject().position();
  // The cook first reaches a point beside the table, then walks in from there. The second walk's
  // result is ignored because the table's collider may stop the cook short of the centre.
  ASSERT_TRUE(WalkTo(at + engine::Vec3{2.8f, 0.0f, 1.0f}));
  WalkTo(at, 0.3f, 1.5f);  // stops against the table's side
  Run(0.5f);
  EXPECT_EQ(cook().trashOnHandCount, static_cast<int>(table->trashes.size()));
  EXPECT_TRUE(table->isTrashCollectedByPlayer);
  EXPECT_EQ(scene->store().HasKey(SaveKeys::kFirsTimeServing), c.after != nullptr);
  if (c.after != nullptr) {
    EXPECT_EQ(scene->store().GetString(SaveKeys::kFirsTimeServing), c.after);
  }
}

INSTANTIATE_TEST_SUITE_P(Marks, TouchDirtyTableTest,
                         ::testing::Values(ServingMarkCase{"AfterFirstServing", "true", "false"},
                                           ServingMarkCase{"Later", "false", "false"},
                                           ServingMarkCase{"NeverServed", nullptr, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// The boosted value is the saved one plus five, but no more than 13.
struct CapacityCase {
  int saved;
  int boosted;
};

class CapacityPowerUpTest : public TrashTest, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(CapacityPowerUpTest, RaisesCapacityByFiveUpToThirteenForSixtySeconds) {
  store.SetInt(SaveKeys::kPlayerCapacity, GetParam().saved);
  Load();
  engine::GameObject& right = *cook().rightHandGloves;
  engine::GameObject& left = *cook().leftHandGloves;
  const engine::Vec3 full = cook().glovesOrgScale;
  ASSERT_FALSE(right.activeSelf());

  cook().OnCapacityPowerUpStart();
  EXPECT_EQ(cook().maxFoodOnHand, GetParam().boosted);
  EXPECT_EQ(cook().maxBoxOnhandCount, GetParam().saved);  // boxes are not raised
  EXPECT_TRUE(right.activeSelf());
  EXPECT_TRUE(left.activeSelf());
  // The gloves become active at zero scale and grow to the scale they had in the scene, which they
  // must reach within 0.3 s.
  EXPECT_EQ(right.localScale(), engine::Vec3{0.0f});
  Run(0.3f);
  EXPECT_EQ(right.localScale(), full);
  EXPECT_EQ(left.localScale(), full);

  // This is 60.1 s after the start, so the capacity is already restored while the gloves are still
  // shrinking. At 60.4 s they must be gone.
  Run(59.8f);
  EXPECT_EQ(cook().maxFoodOnHand, GetParam().saved);
  EXPECT_TRUE(right.activeSelf());  // still shrinking
  Run(0.3f);
  EXPECT_FALSE(right.activeSelf());
  EXPECT_FALSE(left.activeSelf());
  // The boost must not be written to the save, or it would outlast its time.
  EXPECT_EQ(scene->store().GetInt(SaveKeys::kPlayerCapacity), GetParam().saved);
}

// 4 + 5 gives 9, 8 + 5 lands exactly on 13, and 10 + 5 would be 15 and is capped at 13.
INSTANTIATE_TEST_SUITE_P(Capacities, CapacityPowerUpTest,
                         ::testing::Values(CapacityCase{4, 9}, CapacityCase{8, 13},
                                           CapacityCase{10, 13}));

TEST_F(TrashTest, HandAboveTheRestoredCapacityKeepsItsItemsAndTakesNoMore) {
  Unlock(SaveKeys::kBurgerUnlocked);
  store.SetInt("BurgerCurrentLevel", 4);  // limit 10
  Load();
  // The wait lets the machine build up stock, since the cook must be able to take nine items in
  // one visit.
  Run(16.0f);
  cook().OnCapacityPowerUpStart();
  ASSERT_EQ(cook().maxFoodOnHand, 9);
  ASSERT_TRUE(WalkTo(At("Kitchen/BurgerMachine/FoodZone")));
  Run(2.5f);
  ASSERT_EQ(cook().firstFoodOnhand, 9);
  const engine::Vec3 away = At("Kitchen/BurgerMachine/FoodZone") + engine::Vec3{0.0f, 0.0f, -4.0f};
  ASSERT_TRUE(WalkTo(away));
  // With the walks and waits before it, this run takes the boost past its 60 s, so the limit drops
  // from 9 to 4 while nine items are held.
  Run(60.0f);
  ASSERT_EQ(cook().maxFoodOnHand, 4);
  ASSERT_TRUE(WalkTo(At("Kitchen/BurgerMachine/FoodZone")));
  Run(1.0f);
  EXPECT_EQ(cook().firstFoodOnhand, 9);
}

}  // namespace
}  // namespace game
