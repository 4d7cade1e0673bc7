// The self-propelled food and box flights on the real scene, from their dedicated templates:
// each variant's hand-over, a full hand taking nothing, and the script gone after arrival.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Pool.h"
#include "game/frame/GlobalData.h"
#include "game/frame/SlotStack.h"
#include "game/kitchen/CoockerView.h"
#include "game/kitchen/FlightSteps.h"
#include "game/kitchen/MovingBox.h"
#include "game/kitchen/MovingFood.h"
#include "game/kitchen/MovingFood2.h"
#include "game/kitchen/MovingFood3.h"
#include "game/kitchen/MovingFoodDirect1.h"
#include "game/kitchen/MovingFoodDirect2.h"
#include "game/kitchen/MovingFoodDirect3.h"
#include "tests/game/delivery/DeliveryScene.h"

namespace game {
namespace {

struct FlightCase {
  const char* flightTemplate;
  int kind;       // 0 burger, 1 fries, 2 coke
  bool isDirect;  // no sparkle, no fetch of the next item
};

class FlightTest : public testing::DeliveryScene, public ::testing::WithParamInterface<FlightCase> {
 protected:
  int& Hand(int kind) { return FlightSteps::OnHand(cook(), kind); }
  void GiveFood(int kind, int n) {
    Hand(kind) = n;
    for (int i = 0; i < 13; ++i) Show(FlightSteps::HandSlot(cook(), kind, i), i < n);
    GlobalData::instance->isFoodOnHand = n > 0;
    GlobalData::instance->isHandFull = n >= cook().maxFoodOnHand;
  }
  // Launches the flight from 3 units in front of the cook and runs until it is back in the pool.
  engine::GameObject* Launch(const char* name) {
    const engine::Vec3 from = cook().gameObject().position() + engine::Vec3{3.0f, 1.0f, 0.0f};
    engine::GameObject* item = scene->pools().Spawn(name, from, engine::kIdentity);
    EXPECT_NE(item, nullptr);
    return item;
  }
  bool Landed(const engine::GameObject* item) {
    return RunUntil([&] { return !scene->pools().IsInUse(*item); }, 2.0f);
  }
  static bool HasFlightScript(const engine::GameObject& o) {
    return o.GetComponent<MovingFood>() || o.GetComponent<MovingFood2>() ||
           o.GetComponent<MovingFood3>() || o.GetComponent<MovingFoodDirect1>() ||
           o.GetComponent<MovingFoodDirect2>() || o.GetComponent<MovingFoodDirect3>() ||
           o.GetComponent<MovingBox>();
  }
};

TEST_P(FlightTest, ItemJoinsTheHandStackAndTheScriptGoes) {
  const FlightCase c = GetParam();
  LoadStore();
  HoldCars();
  GiveFood(c.kind, 1);
  const int effects = scene->pools().InUseCount(cook().onHandEffect);
  engine::GameObject* item = Launch(c.flightTemplate);
  ASSERT_TRUE(Landed(item));
  EXPECT_EQ(Hand(c.kind), 2);
  EXPECT_TRUE(FlightSteps::HandSlot(cook(), c.kind, 1)->activeSelf());
  EXPECT_EQ(scene->pools().InUseCount(cook().onHandEffect) > effects, !c.isDirect);
  Run(0.02f);  // removed at the end of the frame it landed in
  EXPECT_FALSE(HasFlightScript(*item));
}

TEST_P(FlightTest, FullHandTakesNothingAndTheItemVanishes) {
  const FlightCase c = GetParam();
  LoadStore();
  HoldCars();
  GiveFood(c.kind, cook().maxFoodOnHand);
  engine::GameObject* item = Launch(c.flightTemplate);
  ASSERT_TRUE(Landed(item));
  EXPECT_EQ(Hand(c.kind), cook().maxFoodOnHand);
  EXPECT_FALSE(FlightSteps::HandSlot(cook(), c.kind, cook().maxFoodOnHand)->activeSelf());
}

TEST_P(FlightTest, LastFreeSlotFillsTheHandAndShowsItsMaxSign) {
  const FlightCase c = GetParam();
  LoadStore();
  HoldCars();
  GiveFood(c.kind, cook().maxFoodOnHand - 1);
  engine::GameObject* item = Launch(c.flightTemplate);
  ASSERT_TRUE(Landed(item));
  EXPECT_EQ(Hand(c.kind), cook().maxFoodOnHand);
  EXPECT_TRUE(GlobalData::instance->isHandFull);
}

INSTANTIATE_TEST_SUITE_P(Variants, FlightTest,
                         ::testing::Values(FlightCase{"HandFlightBurger", 0, false},
                                           FlightCase{"HandFlightFries", 1, false},
                                           FlightCase{"HandFlightCoke", 2, false},
                                           FlightCase{"DirectFlightBurger", 0, true},
                                           FlightCase{"DirectFlightFries", 1, true},
                                           FlightCase{"DirectFlightCoke", 2, true}));

class BoxFlightTest : public testing::DeliveryScene {};

TEST_F(BoxFlightTest, BoxFlightBlocksUnloadingUntilItLands) {
  LoadStore();
  HoldCars();
  GiveBoxes(1);
  const engine::Vec3 from = cook().gameObject().position() + engine::Vec3{3.0f, 1.0f, 0.0f};
  engine::GameObject* box = scene->pools().Spawn("HandFlightBox", from, engine::kIdentity);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(cook().isBoxMoving);
  cook().MoveBoxToDriveThrow();
  cook().MoveBoxToScooter();
  EXPECT_EQ(cook().boxOnhandCount, 1);
  ASSERT_TRUE(RunUntil([&] { return !scene->pools().IsInUse(*box); }, 2.0f));
  EXPECT_EQ(cook().boxOnhandCount, 2);
  EXPECT_FALSE(cook().isBoxMoving);
  Run(0.02f);
  EXPECT_EQ(box->GetComponent<MovingBox>(), nullptr);
}

// No flow of the game spawns these flights. Capture at spawn: the reused burger flight would
// take the slot free at its reuse, but it removed itself on landing, so a reuse flies nothing.
TEST_F(BoxFlightTest, BurgerFlightTakesItsSlotAtSpawnTheOthersAtTheirFirstFrame) {
  LoadStore();
  HoldCars();
  cook().firstFoodOnhand = 2;
  cook().secondFoodOnhand = 1;
  const engine::Vec3 far = cook().gameObject().position() + engine::Vec3{20.0f, 1.0f, 0.0f};
  engine::GameObject* burger = scene->pools().Spawn("HandFlightBurger", far, engine::kIdentity);
  engine::GameObject* fries = scene->pools().Spawn("HandFlightFries", far, engine::kIdentity);
  EXPECT_EQ(burger->GetComponent<MovingFood>()->targetBox, 2);
  cook().secondFoodOnhand = 3;  // before the fries flight's first frame
  // The counts alone are set, both kinds at once: no rule is checked on this frame.
  scene->Tick(0.02f);
  EXPECT_EQ(fries->GetComponent<MovingFood2>()->targetBox, 3);
}

}  // namespace
}  // namespace game
