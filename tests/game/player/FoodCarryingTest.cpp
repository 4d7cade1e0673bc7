// The cook's pickups at the food machines on the real scene, steered with the joystick: the
// 0.2 s cadence, the hand-full rules, one kind at a time, and restarting a machine on leaving.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "game/frame/Controller.h"
#include "game/frame/GlobalData.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/UiController.h"
#include "game/kitchen/CoockerView.h"
#include "game/player/PLayerView.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

class FoodCarryingTest : public testing::RealScene {
 protected:
  void Unlock(std::string_view key) { store.SetString(key, SaveKeys::kTrue); }
  PLayerView& cook() { return *PLayerView::instance; }
  CoockerView& machines() { return *CoockerView::instance; }
  GlobalData& global() { return *GlobalData::instance; }

  engine::Vec3 Zone(const char* machine) {
    return Object((std::string("Kitchen/") + machine + "/FoodZone").c_str()).position();
  }
};

TEST_F(FoodCarryingTest, CapacityFourAtAFullMachineOfSix) {
  Unlock(SaveKeys::kBurgerUnlocked);
  store.SetInt("BurgerCurrentLevel", 2);  // limit 6
  Load();
  Run(1.0f + 1.5f * 5 + 0.5f);
  ASSERT_EQ(machines().firstFoodStored, 6);
  ASSERT_FALSE(machines().isBurgerCooking);
  ASSERT_EQ(cook().maxFoodOnHand, 4);

  std::vector<float> pickups;
  int seen = 0;
  auto watch = [&] {
    if (cook().firstFoodOnhand > seen) {
      seen = cook().firstFoodOnhand;
      pickups.push_back(scene->time());
    }
  };
  ASSERT_TRUE(WalkTo(Zone("BurgerMachine"), 0.3f, watch));
  for (int i = 0; i < 50 && pickups.size() < 4; ++i) {
    scene->Tick(0.02f);
    watch();
  }
  ASSERT_EQ(pickups.size(), 4u);
  for (std::size_t i = 1; i < pickups.size(); ++i) {
    EXPECT_NEAR(pickups[i] - pickups[i - 1], 0.2f, 0.011f);
  }
  EXPECT_TRUE(global().isHandFull);
  EXPECT_TRUE(global().isFoodOnHand);
  EXPECT_TRUE(Controller::instance->uiController->playerMaxText->activeSelf());
  // The fourth pickup restarted the machine at once: 6 - 4 + 1 on the counter, still cooking.
  EXPECT_EQ(machines().firstFoodStored, 3);
  EXPECT_TRUE(machines().isBurgerCooking);
  Run(0.5f);
  EXPECT_EQ(cook().firstFoodOnhand, 4);  // nothing more once full
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(cook().firstFoodDummys[i]->activeSelf());
  EXPECT_FALSE(cook().firstFoodDummys[4]->activeSelf());
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(machines().firstFoodDummys[i]->activeSelf(), i < machines().firstFoodStored) << i;
  }
}

TEST_F(FoodCarryingTest, CookHoldingFriesGetsNoBurgers) {
  Unlock(SaveKeys::kBurgerUnlocked);
  Unlock(SaveKeys::kFriesUnlocked);
  Load();
  Run(3.0f);
  ASSERT_TRUE(WalkTo(Zone("FriesMachine")));
  Run(1.0f);
  ASSERT_EQ(cook().secondFoodOnhand, 2);  // level 0 holds 2
  ASSERT_TRUE(WalkTo(Zone("BurgerMachine")));
  Run(1.0f);
  EXPECT_EQ(cook().firstFoodOnhand, 0);
  EXPECT_EQ(machines().firstFoodStored, 2);
  EXPECT_TRUE(cook().onCurt);
}

TEST_F(FoodCarryingTest, MachineThatRunsEmptyStopsAndRestartsWhenTheCookLeaves) {
  Unlock(SaveKeys::kBurgerUnlocked);
  Load();
  Run(3.0f);
  ASSERT_EQ(machines().firstFoodStored, 2);
  ASSERT_TRUE(WalkTo(Zone("BurgerMachine")));
  Run(3.0f);
  EXPECT_EQ(cook().firstFoodOnhand, 2);
  EXPECT_EQ(machines().firstFoodStored, 0);
  EXPECT_FALSE(machines().isBurgerCooking);  // stopped on finding the stack empty
  EXPECT_FALSE(global().isHandFull);

  const engine::Vec3 away = Zone("BurgerMachine") + engine::Vec3{0.0f, 0.0f, -4.0f};
  ASSERT_TRUE(WalkTo(away));
  EXPECT_FALSE(cook().onCurt);
  EXPECT_TRUE(cook().isCookCalled);
  EXPECT_EQ(machines().firstFoodStored, 1);  // cooked at once on leaving
  EXPECT_TRUE(machines().isBurgerCooking);
}

TEST_F(FoodCarryingTest, FullHandTakesNothingMore) {
  Unlock(SaveKeys::kBurgerUnlocked);
  store.SetInt("BurgerCurrentLevel", 4);  // limit 10
  Load();
  Run(16.0f);
  ASSERT_TRUE(WalkTo(Zone("BurgerMachine")));
  Run(2.0f);
  EXPECT_EQ(cook().firstFoodOnhand, 4);
  const engine::Vec3 away = Zone("BurgerMachine") + engine::Vec3{0.0f, 0.0f, -4.0f};
  ASSERT_TRUE(WalkTo(away));
  const int stored = machines().firstFoodStored;
  ASSERT_TRUE(WalkTo(Zone("BurgerMachine")));
  Run(1.0f);
  EXPECT_EQ(cook().firstFoodOnhand, 4);
  EXPECT_GE(machines().firstFoodStored, stored);
}

// A full machine whose zone the cook crosses without taking anything stays at its limit: the
// spare slot is only for the restart made while an item is being taken.
TEST_F(FoodCarryingTest, LeavingAFullMachineWithoutTakingKeepsItAtItsLimit) {
  struct Case {
    const char* held;     // the machine the cook fills its hand at first
    const char* crossed;  // the full machine it then walks through
    int kind;             // of the crossed machine: 0 burger, 1 fries, 2 coke
  };
  for (const Case c :
       {Case{"FriesMachine", "BurgerMachine", 0}, Case{"BurgerMachine", "FriesMachine", 1},
        Case{"BurgerMachine", "CokeMachine", 2}}) {
    SCOPED_TRACE(c.crossed);
    store = engine::Preferences::InMemory();
    Unlock(SaveKeys::kBurgerUnlocked);
    Unlock(SaveKeys::kFriesUnlocked);
    Unlock(SaveKeys::kCokeUnlocked);
    Load();
    Run(3.0f);
    const CoockerView& m = machines();
    const int* stored[3] = {&m.firstFoodStored, &m.secondFoodStored, &m.thirdFoodStored};
    const int* max[3] = {&m.firstFoodMax, &m.secondFoodMax, &m.thirdFoodMax};
    const bool* isCooking[3] = {&m.isBurgerCooking, &m.isFriesCooking, &m.isCokeCooking};
    ASSERT_EQ(*stored[c.kind], *max[c.kind]);

    ASSERT_TRUE(WalkTo(Zone(c.held)));
    Run(1.0f);
    ASSERT_FALSE(global().isHandFull);  // two items of a capacity of four
    const engine::Vec3 crossed = Zone(c.crossed);
    ASSERT_TRUE(WalkTo(crossed));
    Run(0.5f);
    ASSERT_TRUE(WalkTo(crossed + engine::Vec3{0.0f, 0.0f, -4.0f}));
    EXPECT_FALSE(cook().onCurt);
    EXPECT_EQ(*stored[c.kind], *max[c.kind]);
    Run(3.0f);
    EXPECT_EQ(*stored[c.kind], *max[c.kind]);
    EXPECT_FALSE(*isCooking[c.kind]);
  }
}

}  // namespace
}  // namespace game
