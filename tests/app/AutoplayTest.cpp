// The autoplay player on the shipped restaurant from an empty store: through the tutorial's
// first phase and on to the next ring, with the game's rules checked every frame; and the
// inputs script's walk to a named object.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayPlayer.h"
#include "app/headless/InputScript.h"
#include "engine/scene/GameObject.h"
#include "game/frame/SaveKeys.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

class AutoplayTest : public testing::RealScene {
 protected:
  int Step() { return store.GetInt(SaveKeys::kTutorialState); }
  static bool IsRing(const engine::GameObject& o) {
    return o.parent() == nullptr &&
           (o.name().ends_with("UnlockPoint") || o.name().ends_with("UnlockBar"));
  }
  // Plays until `done` or `seconds` of simulated time; returns the seconds it took.
  template <class Done>
  float Play(app::AutoplayPlayer& player, Done done, float seconds) {
    const float start = scene->time();
    for (float t = 0.0f; t < seconds && !done(); t += 0.02f) {
      player.Update();
      Run(0.02f);
    }
    return scene->time() - start;
  }
};

TEST(AutoplayAmountTest, ReadsTheShownAmount) {
  struct Case {
    const char* text;
    long long amount;
  } cases[] = {{"0", 0},        {"600", 600}, {"1.5K", 1500}, {"1.12K", 1120},
               {"2M", 2000000}, {"MAX", -1},  {"12X", -1},    {"", -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(app::AutoplayPlayer::ParseShownAmount(c.text), c.amount) << c.text;
  }
}

TEST_F(AutoplayTest, PlaysThroughTheTutorialAndBuysOn) {
  Load();
  app::AutoplayPlayer player(*scene);
  const float tutorial = Play(
      player,
      [&] {
        return Step() >= 6 && store.GetString(SaveKeys::kIsTutorialComplete) == SaveKeys::kTrue;
      },
      360.0f);
  ASSERT_EQ(Step(), 6) << "after " << tutorial << " s";
  EXPECT_EQ(store.GetString(SaveKeys::kIsTutorialComplete), SaveKeys::kTrue);
  EXPECT_LT(tutorial, 360.0f);
  EXPECT_GT(store.GetInt(SaveKeys::kCustomerServed), 0);
  std::printf("tutorial done after %.1f simulated s\n", tutorial);

  // More rings are shown now; the player earns a price and pays one (it goes from view).
  std::vector<std::string> shown;
  scene->ForEachObject([&](const engine::GameObject& o) {
    if (IsRing(o) && o.activeInHierarchy()) shown.push_back(o.name());
  });
  ASSERT_FALSE(shown.empty());
  auto paidOne = [&] {
    for (const std::string& name : shown) {
      const engine::GameObject* ring = scene->Find(name);
      if (ring == nullptr || !ring->activeInHierarchy()) return true;
    }
    return false;
  };
  const float more = Play(player, paidOne, 300.0f);
  EXPECT_TRUE(paidOne()) << "after " << more << " s";
  std::printf("next ring bought after a further %.1f simulated s\n", more);
  EXPECT_EQ(checker.totalCount(), 0);
}

TEST_F(AutoplayTest, InputsWalkToANamedObject) {
  Load();
  app::InputScript script;
  std::string error;
  ASSERT_TRUE(app::InputScript::Parse(nlohmann::json::parse(R"({"steps": [{"walkTo": "TrashBox"},
      {"wait": 0.5}, {"walkTo": "Tutorial/StartingMoney"}]})"),
                                      "walk", script, error))
      << error;
  engine::GameObject& cook = PLayerView::instance->gameObject();
  const engine::Vec3 trash = Object("Kitchen/TrashBox").position();
  float nearestTrash = 1e9f;
  for (int f = 0; f < 3000 && !script.finished(); ++f) {
    script.Apply(*scene);
    Run(0.02f);
    nearestTrash =
        std::min(nearestTrash, glm::distance(engine::Vec2{cook.position().x, cook.position().z},
                                             engine::Vec2{trash.x, trash.z}));
  }
  EXPECT_TRUE(script.finished());
  EXPECT_LT(nearestTrash, 1.5f);
  EXPECT_LT(glm::distance(engine::Vec2{cook.position().x, cook.position().z},
                          engine::Vec2{Object("Tutorial/StartingMoney").position().x,
                                       Object("Tutorial/StartingMoney").position().z}),
            0.6f);

  // A table is solid: the walk ends with the cook pressed against it, not at the 30 s time-out.
  scene.reset();
  store.SetString(SaveKeys::kTableUnlocked[0], SaveKeys::kTrue);
  Load();
  app::InputScript toTable;
  ASSERT_TRUE(
      app::InputScript::Parse(nlohmann::json::parse(R"({"steps": [{"walkTo": "Dining/Table1"}]})"),
                              "table", toTable, error));
  int frames = 0;
  for (; frames < 1500 && !toTable.finished(); ++frames) {
    toTable.Apply(*scene);
    Run(0.02f);
  }
  EXPECT_LT(static_cast<float>(frames) * 0.02f, 15.0f);
  const engine::Vec3 table = Object("Dining/Table1").position();
  const engine::Vec3 at = PLayerView::instance->gameObject().position();
  EXPECT_LT(std::hypot(at.x - table.x, at.z - table.z), 2.5f);

  app::InputScript bad;
  EXPECT_FALSE(app::InputScript::Parse(nlohmann::json::parse(R"({"steps": [{"walkTo": 3}]})"),
                                       "bad", bad, error));
}

}  // namespace
}  // namespace game
