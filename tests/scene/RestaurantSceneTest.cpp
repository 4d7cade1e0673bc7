// The shipped restaurant scene holds what the game's scripts look for: tags, tables with their
// parts, machine stacks, priced unlock rings, and it runs.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "game/frame/GlobalData.h"
#include "game/player/PLayerView.h"
#include "game/progression/RedialProgressBar.h"
#include "scene/SceneBuilder.h"

namespace {

using engine::GameObject;
using game::RedialProgressBar;

// Builds the default scene anew for each test, with an empty store. Only the last test calls
// Begin() and ticks; the others look at the objects as the build left them, which is why the
// purchasable ones are expected to be hidden.
class RestaurantSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.SetStore(&store);
    const scene::BuildResult result =
        scene::SceneBuilder::BuildFile(scene::SceneBuilder::DefaultScenePath(), scene);
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on a
    // half-built scene.
    ASSERT_TRUE(result.ok) << result.message;
  }

  // A missing path is recorded as a failure without ending the test, and the caller still gets a
  // valid reference. One run can therefore report several missing objects.
  GameObject& Get(std::string_view path) {
    GameObject* o = scene.Find(path);
    if (o == nullptr) ADD_FAILURE() << "missing " << path;
    return o ? *o : Fallback();
  }
  GameObject& Child(GameObject& parent, std::string_view path) {
    GameObject* o = parent.FindChild(path);
    if (o == nullptr) ADD_FAILURE() << "missing " << parent.Path() << "/" << path;
    return o ? *o : Fallback();
  }
  // Each call adds another object to the scene. It only keeps references valid after a failed
  // lookup; the test has already failed by then.
  GameObject& Fallback() { return scene.CreateObject("Missing"); }

  // An object without a collider is neither a zone nor solid, so this is not the opposite of
  // IsSolid.
  static bool IsZone(const GameObject& o) {
    const auto* c = o.GetComponent<engine::Collider>();
    return c != nullptr && c->isTrigger();
  }
  static bool IsSolid(const GameObject& o) {
    const auto* c = o.GetComponent<engine::Collider>();
    return c != nullptr && !c->isTrigger();
  }
  // Slots of a stack: its children, all hidden.
  static int HiddenSlots(const GameObject& stack) {
    // Looks at each slot's own flag. The tables and machines are hidden themselves, so
    // activeInHierarchy() would be false for every slot and prove nothing. One active slot gives
    // -1, which fails any minimum the callers ask for.
    for (const GameObject* slot : stack.children()) {
      if (slot->activeSelf()) return -1;
    }
    return stack.childCount();
  }
  // Depth first, for bills that may be nested in groups. An object without children is its own
  // leaf, so an empty pile yields one entry, still far below the ten required.
  static void CollectLeaves(const GameObject& o, std::vector<const GameObject*>& out) {
    if (o.childCount() == 0) out.push_back(&o);
    for (const GameObject* c : o.children()) CollectLeaves(*c, out);
  }

  // What a ring really draws: fill steps of 1 / (price / fillSpeed) summed in single precision
  // and clamped, one fillSpeed per tick until the fill is exactly 1.
  static int Cost(const RedialProgressBar& ring) {
    // Integer division drops the remainder: price 100 at fillSpeed 30 gives 3 steps, which draw
    // 90. fillSpeed must not be 0.
    const int quotient = ring.price / ring.fillSpeed;
    // A price below fillSpeed would make the step 1 / 0. Such a ring is filled by a single tick,
    // so price 3 at fillSpeed 5 costs 5.
    if (quotient == 0) return ring.fillSpeed;
    const float step = 1.0f / static_cast<float>(quotient);
    float fill = 0.0f;
    int ticks = 0;
    // Comparing with exactly 1 works because the clamp returns 1.0f itself. If rounding leaves the
    // sum just under 1 after the expected number of ticks, one more tick is charged. The limit of
    // 10000 ends the loop for a step too small to ever fill the ring.
    while (fill != 1.0f && ticks < 10000) {
      fill = std::min(fill + step, 1.0f);
      ++ticks;
    }
    return ticks * ring.fillSpeed;
  }

  // Declared before `scene` so that it is destroyed after it: the scene is given a pointer to this
  // store.
  engine::Preferences store = engine::Preferences::InMemory();
  engine::Scene scene;
};

TEST_F(RestaurantSceneTest, EveryTagTheScriptsCompareIsInTheScene) {
  std::set<std::string> tags;
  // Hidden objects must be visited too, as the tags of the inactive tables are expected below.
  // Repeated tags collapse in the set, and tags not listed are accepted.
  scene.ForEachObject([&](const GameObject& o) { tags.insert(o.tag); });
  for (const char* tag : {"Player",
                          "Customer",
                          "Car",
                          "FoodCover",
                          "1stFoodPlace",
                          "2ndFoodPlace",
                          "3rdFoodPlace",
                          "Table1",
                          "Table2",
                          "Table3",
                          "Table4",
                          "Table5",
                          "Table6",
                          "Table7",
                          "Money",
                          "Starting Money",
                          "SpecialTableMoney",
                          "Scotty",
                          "ScottyMoney",
                          "BoxCollectPoint",
                          "DriveThrow",
                          "Stop Collider",
                          "WaiterPannelTrigger",
                          "PlayerPannelTrigger",
                          "WaiterBurgerPoint",
                          "WaiterFriesPoint",
                          "WaiterCokePoint",
                          "WaiterTable1Point",
                          "WaiterTable2Point",
                          "WaiterTable3Point",
                          "WaiterTable4Point",
                          "WaiterTable5Point",
                          "WaiterTable6Point",
                          "WaiterTable7Point",
                          "WaiterDeliverTablePoint",
                          "WaiterDeliverTablePoint2",
                          "TrashBox",
                          "DestroyPos",
                          "Customer Trigger",
                          "CounterEndTrigger"}) {
    EXPECT_TRUE(tags.contains(tag)) << tag;
  }
}

TEST_F(RestaurantSceneTest, SevenHiddenTablesCarrySeatsFoodTrashMoneyAndWaiterPoint) {
  std::vector<const GameObject*> onTableLayer;
  // Searches the whole scene, not just the tables. Seven hits here, together with the layer check
  // on each table below, leave no room for another object on layer 6.
  scene.ForEachObject([&](const GameObject& o) {
    if (o.layer() == 6) onTableLayer.push_back(&o);
  });
  EXPECT_EQ(onTableLayer.size(), 7u) << "only the dining tables lie on layer 6";

  int groupTables = 0;
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE("Table" + std::to_string(n));
    GameObject& table = Get("Dining/Table" + std::to_string(n));
    EXPECT_EQ(table.tag, "Table" + std::to_string(n));
    EXPECT_EQ(table.layer(), 6);
    EXPECT_TRUE(IsSolid(table));
    EXPECT_FALSE(table.activeSelf()) << "no table is bought in a fresh game";

    // A table is either for one guest or for a group of four, with one chair per seat. The group
    // tables are counted because the scene needs at least one.
    const int seats = Child(table, "Seats").childCount();
    EXPECT_TRUE(seats == 1 || seats == 4) << seats;
    if (seats == 4) ++groupTables;
    EXPECT_EQ(Child(table, "Chairs").childCount(), seats);
    for (const char* kind : {"Food/Burgers", "Food/Fries", "Food/Cokes"}) {
      EXPECT_GE(HiddenSlots(Child(table, kind)), 10) << kind;
    }
    EXPECT_GE(HiddenSlots(Child(table, "Trash")), 1);

    GameObject& pile = Child(table, "MoneyPile");
    EXPECT_EQ(pile.tag, "Money");
    EXPECT_TRUE(IsZone(pile));
    std::vector<const GameObject*> bills;
    CollectLeaves(pile, bills);
    EXPECT_GE(bills.size(), 10u);
    // The flag of each bill is checked, since the pile sits under a hidden table and would look
    // hidden in any case.
    for (const GameObject* bill : bills) EXPECT_FALSE(bill->activeSelf()) << bill->Path();

    GameObject& waiterPoint = Child(table, "WaiterPoint");
    EXPECT_EQ(waiterPoint.tag, "WaiterTable" + std::to_string(n) + "Point");
    EXPECT_TRUE(IsZone(waiterPoint));
  }
  EXPECT_GE(groupTables, 1);
}

TEST_F(RestaurantSceneTest, StacksHoldTheLargestLoads) {
  const struct {
    const char* machine;
    const char* zoneTag;
    const char* waiterTag;
  } machines[] = {{"Kitchen/BurgerMachine", "1stFoodPlace", "WaiterBurgerPoint"},
                  {"Kitchen/FriesMachine", "2ndFoodPlace", "WaiterFriesPoint"},
                  {"Kitchen/CokeMachine", "3rdFoodPlace", "WaiterCokePoint"}};
  for (const auto& m : machines) {
    SCOPED_TRACE(m.machine);
    GameObject& machine = Get(m.machine);
    EXPECT_FALSE(machine.activeSelf());
    // Two per level up to level 4, plus the slot a restart fills before the taken item leaves.
    EXPECT_GE(HiddenSlots(Child(machine, "Stack")), 12);
    EXPECT_EQ(Child(machine, "FoodZone").tag, m.zoneTag);
    EXPECT_TRUE(IsZone(Child(machine, "FoodZone")));
    EXPECT_EQ(Child(machine, "WaiterPoint").tag, m.waiterTag);
    // The sign needs its own flag off, or it would appear together with the machine when that is
    // bought.
    EXPECT_FALSE(Child(machine, "MaxSign").activeSelf());
  }

  const game::PLayerView* cook = Get("Player").GetComponent<game::PLayerView>();
  ASSERT_NE(cook, nullptr);
  EXPECT_GE(cook->firstFoodDummys.size(), 13u) << "the capacity power-up allows 13";
  EXPECT_GE(cook->secondFoodDummys.size(), 13u);
  EXPECT_GE(cook->thirdFoodDummys.size(), 13u);
  EXPECT_GE(cook->boxDummys.size(), 13u);
  // Adds up the trash slots of all seven tables. The cook needs strictly more: with one slot per
  // table the sum is 7 and at least 8 are required.
  int allTrash = 0;
  for (int n = 1; n <= 7; ++n) {
    allTrash += Get("Dining/Table" + std::to_string(n) + "/Trash").childCount();
  }
  EXPECT_GT(static_cast<int>(cook->dummyTrashes.size()), allTrash)
      << "the cook may clear every table before the trash box and needs one slot more";
  for (const GameObject* slot : cook->firstFoodDummys) EXPECT_FALSE(slot->activeSelf());
}

TEST_F(RestaurantSceneTest, RingsArePricedForTheTutorialAndOnlyTheGateRingShows) {
  // The order the tutorial and the ring chain offer them; the first four are bought with the
  // tutorial's 600 before any customer pays.
  const std::array<const char*, 15> chain = {
      "DoorUnlockPoint",       "Table1UnlockPoint", "CashCounterUnlockBar", "BurgerUnlockPoint",
      "Table2UnlockPoint",     "HRUnlockPoint",     "UpgradeUnlockPoint",   "DriveThrowUnlockBar",
      "PackTable2UnlockPoint", "Table3UnlockPoint", "FriesUnlockPoint",     "Table4UnlockPoint",
      "CokeUnlockPoint",       "Table5UnlockPoint", "Table6UnlockPoint"};
  const std::array<const char*, 8> others = {"Table7UnlockPoint",      "SpecialTableUnlockPoint",
                                             "DeliverLandUnlockPoint", "NewLandUnlockPoint",
                                             "BurgerUpgradeBar",       "FriesUpgradeBar",
                                             "CokeUpgradeBar",         "CashCounterUpgradeBar"};
  // Pointers to the kind flags, so that they can be counted in a loop. A new kind has to be added
  // here and to the array size, otherwise its ring counts zero kinds and fails.
  constexpr std::array<bool RedialProgressBar::*, 23> kinds = {
      &RedialProgressBar::burger,
      &RedialProgressBar::fries,
      &RedialProgressBar::coke,
      &RedialProgressBar::table1,
      &RedialProgressBar::table2,
      &RedialProgressBar::table3,
      &RedialProgressBar::table4,
      &RedialProgressBar::table5,
      &RedialProgressBar::table6,
      &RedialProgressBar::table7,
      &RedialProgressBar::specialTable,
      &RedialProgressBar::hr,
      &RedialProgressBar::upgrade,
      &RedialProgressBar::cashCounter,
      &RedialProgressBar::driveThrow,
      &RedialProgressBar::deliverLand,
      &RedialProgressBar::packtable2,
      &RedialProgressBar::newland,
      &RedialProgressBar::door,
      &RedialProgressBar::cashCounterUpgradeBar,
      &RedialProgressBar::burgerUpgradeBar,
      &RedialProgressBar::friesUpgradebar,
      &RedialProgressBar::cokeUpgradeBar};

  // Runs the checks common to every ring and returns the ring for the price comparison, or null if
  // the component is missing.
  auto check = [&](const char* name) -> const RedialProgressBar* {
    SCOPED_TRACE(name);
    GameObject& object = Get(name);
    const auto* ring = object.GetComponent<RedialProgressBar>();
    if (ring == nullptr) {
      ADD_FAILURE() << "no RedialProgressBar";
      return nullptr;
    }
    EXPECT_GT(ring->price, 0);
    // Holds only if fillSpeed divides the price and the summed steps reach 1 in exactly price /
    // fillSpeed ticks. Changing either number in the scene can break it.
    EXPECT_EQ(Cost(*ring), ring->price) << "a ring draws exactly its price";
    EXPECT_TRUE(IsZone(object));
    EXPECT_NE(ring->fillImage, nullptr);
    EXPECT_NE(ring->priceText, nullptr);
    // The cash effect is looked up by its pool, which must be registered with the scene.
    EXPECT_TRUE(scene.pools().Has(ring->cash));
    int kindCount = 0;
    for (bool RedialProgressBar::*kind : kinds) kindCount += ring->*kind ? 1 : 0;
    EXPECT_EQ(kindCount, 1) << "one kind per ring";
    // Upgrade bars improve something already bought, so they are not required to have an object to
    // unlock.
    const bool isBar = ring->cashCounterUpgradeBar || ring->burgerUpgradeBar ||
                       ring->friesUpgradebar || ring->cokeUpgradeBar;
    if (!isBar) {
      EXPECT_NE(ring->unlockObject, nullptr);
      // The expectation above does not stop the test, so null has to be ruled out again before the
      // pointer is used.
      if (ring->unlockObject != nullptr) {
        EXPECT_FALSE(ring->unlockObject->activeSelf());
      }
    }
    // Compares both ways: the gate ring must show, and every other ring must be hidden.
    EXPECT_EQ(object.activeInHierarchy(), std::string_view(name) == "DoorUnlockPoint");
    return ring;
  };

  int tutorialSpend = 0;
  int previousPrice = 0;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const RedialProgressBar* ring = check(chain[i]);
    // A missing ring leaves previousPrice alone, so the next one is compared with the last ring
    // found.
    if (ring == nullptr) continue;
    // Gate, table 1, cash counter and burger machine. At 100, 100, 150 and 200 they come to 550,
    // which fits in the 600.
    if (i < 4) tutorialSpend += Cost(*ring);
    // Equal prices are allowed, as with the gate and table 1 at 100 each.
    EXPECT_GE(ring->price, previousPrice) << chain[i] << " is cheaper than the ring before it";
    previousPrice = ring->price;
  }
  EXPECT_LE(tutorialSpend, 600);
  // These rings get the common checks only; their prices need not follow any order.
  for (const char* name : others) check(name);
}

TEST_F(RestaurantSceneTest, BeginsAndRunsFiveSecondsWithTheCookOnTheFloor) {
  scene.Begin();
  // 250 ticks of 0.02 s make the five seconds. No stick input is given, so the cook should stay
  // near the starting point.
  for (int i = 0; i < 250; ++i) scene.Tick(0.02f);
  ASSERT_NE(game::GlobalData::instance, nullptr);
  GameObject& cook = Get("Player");
  // The height must match the floor almost exactly, while x and z may drift by up to half a unit.
  EXPECT_NEAR(cook.position().y, game::PLayerView::kFloorY, 1e-4f);
  EXPECT_NEAR(cook.position().x, 0.0f, 0.5f);
  EXPECT_NEAR(cook.position().z, -10.0f, 0.5f);
}

}  // namespace
