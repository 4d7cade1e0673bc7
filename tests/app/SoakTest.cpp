// Twenty simulated minutes of the real scene with the grill and two tables open and a cook that
// keeps fetching, serving, collecting, clearing and wandering: no rule of the game may break.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "game/frame/SaveKeys.h"
#include "game/player/PLayerView.h"
#include "tests/game/RealScene.h"

namespace app {
namespace {

class SoakTest : public game::testing::RealScene {};

TEST_F(SoakTest, TwentyMinutesOfPlayKeepEveryInvariant) {
  store.SetString(game::SaveKeys::kBurgerUnlocked, game::SaveKeys::kTrue);
  store.SetString(game::SaveKeys::kTableUnlocked[0], game::SaveKeys::kTrue);
  store.SetString(game::SaveKeys::kTableUnlocked[1], game::SaveKeys::kTrue);
  Load(11);
  const engine::Vec3 grill = Object("Kitchen/BurgerMachine/FoodZone").position();
  const engine::Vec3 trashBox = Object("Kitchen/TrashBox").position();
  const char* tables[2] = {"Dining/Table1", "Dining/Table2"};
  constexpr float kMinutes = 20.0f;
  // The stick swings through eight directions between errands, so the cook also runs into
  // walls, tables and zones at odd angles.
  const float sweep[8][2] = {{1, 0},  {0.7f, 0.7f},   {0, 1},  {-0.7f, 0.7f},
                             {-1, 0}, {-0.7f, -0.7f}, {0, -1}, {0.7f, -0.7f}};
  int errand = 0;
  while (scene->time() < kMinutes * 60.0f && !HasFailure()) {
    const engine::Vec3 table = Object(tables[errand % 2]).position();
    const engine::Vec3 pile =
        Object((std::string(tables[errand % 2]) + "/MoneyPile").c_str()).position();
    WalkTo(
        grill, 0.3f, [] {}, 15.0f);
    Run(2.0f);
    WalkTo(
        table + engine::Vec3{2.8f, 0.0f, 1.0f}, 0.3f, [] {}, 15.0f);
    WalkTo(
        table, 0.3f, [] {}, 1.5f);  // presses into the table's side
    Run(1.5f);
    WalkTo(
        pile, 0.5f, [] {}, 10.0f);
    Run(0.5f);
    WalkTo(
        trashBox, 1.0f, [] {}, 15.0f);
    Run(1.0f);
    const float* stick = sweep[errand % 8];
    scene->input().SetAxes(stick[0], stick[1]);
    Run(0.8f);
    scene->input().SetAxes(0.0f, 0.0f);
    ++errand;
  }
  EXPECT_EQ(checker.totalCount(), 0) << checker.Describe();
  EXPECT_GT(errand, 20);
  EXPECT_GT(store.GetInt(game::SaveKeys::kBurgerServed), 0) << "the cook never served";
  EXPECT_GT(store.GetInt(game::SaveKeys::kVirtualCurrency), 0) << "no money collected";
}

}  // namespace
}  // namespace app
