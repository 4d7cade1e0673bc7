// The scene file: templates, overrides, repeats, references, and one clear message naming the
// file and the JSON path for every kind of fault.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Shape.h"
#include "engine/store/Preferences.h"
#include "game/frame/PlayerController.h"
#include "game/player/PLayerView.h"
#include "scene/SceneBuilder.h"

namespace scene {
namespace {

using nlohmann::json;

// GoogleTest constructs a new fixture for each test, so every test starts with its own empty scene
// and its own in-memory store, and nothing built in one test is visible in another.
class SceneBuilderTest : public ::testing::Test {
 protected:
  // The scene receives a pointer to the store, so the store must outlive it. Declaring store
  // before scene ensures this, because members are destroyed in reverse order.
  SceneBuilderTest() { scene.SetStore(&store); }
  // Takes JSON text directly, so "test.json" is just a label for messages and no such file is
  // opened. Malformed text would make json::parse throw before the builder runs, which is why
  // syntax errors are tested through BuildFile instead.
  BuildResult Build(const std::string& text) {
    return SceneBuilder::Build(json::parse(text), "test.json", scene);
  }
  engine::Preferences store = engine::Preferences::InMemory();
  engine::Scene scene;
};

TEST_F(SceneBuilderTest, BuildsObjectsTemplatesRepeatsAndReferences) {
  const BuildResult r = Build(R"({
    "templates": {
      "Bill": {"name": "Bill", "prewarm": 3,
               "components": [{"type": "Shape", "mesh": "bill", "size": [1, 0.1, 0.5]}]},
      "Stand": {"name": "Stand", "children": [{"name": "Slot{i}", "repeat": {"count": 4, "step": [0, 0.5, 0]}}],
                "components": [{"type": "Shape", "mesh": "box", "color": [1, 0, 0, 1]}]}
    },
    "objects": [
      {"name": "Cook", "tag": "Player", "position": [1, 2, 3],
       "children": [{"name": "Hand", "children": [{"name": "S{i}", "repeat": {"count": 2}}]}],
       "components": [{"type": "PLayerView", "maxFoodOnHand": 6, "onHandEffect": "Bill",
                       "firstFoodDummys": ["./Hand/S0", "./Hand/S1"]}]},
      {"name": "Hub", "components": [{"type": "PlayerController", "player": "Cook"}]},
      {"name": "Grill", "template": "Stand", "position": [5, 0, 0], "active": false,
       "override": {"Shape": {"mesh": "machine"}}}
    ]})");
  // Stops the test here on failure, since the lookups below need a built scene.
  ASSERT_TRUE(r.ok) << r.message;

  engine::GameObject* cook = scene.Find("Cook");
  ASSERT_NE(cook, nullptr);
  EXPECT_EQ(cook->tag, "Player");
  auto* view = cook->GetComponent<game::PLayerView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->maxFoodOnHand, 6);
  ASSERT_EQ(view->firstFoodDummys.size(), 2u);
  // A reference starting with "./" resolves from the object that holds the component, so
  // "./Hand/S1" on Cook is the same object as "Cook/Hand/S1" from the root.
  EXPECT_EQ(view->firstFoodDummys[1], scene.Find("Cook/Hand/S1"));
  EXPECT_EQ(scene.Find("Hub")->GetComponent<game::PlayerController>()->player, cook);

  engine::GameObject* grill = scene.Find("Grill");
  ASSERT_NE(grill, nullptr);
  // Find still returns the object although it was built inactive.
  EXPECT_FALSE(grill->activeSelf());
  EXPECT_EQ(grill->GetComponent<engine::Shape>()->mesh, "machine");
  // The override merges field by field: mesh changes from "box" to "machine", while the color
  // given by the Stand template survives.
  EXPECT_EQ(grill->GetComponent<engine::Shape>()->color, (engine::Vec4{1, 0, 0, 1}));
  // Repeat indices start at 0, so count 4 yields Slot0 to Slot3. The last is offset by 3 * 0.5 =
  // 1.5 in y, and Grill itself sits at y = 0.
  EXPECT_NEAR(scene.Find("Grill/Slot3")->position().y, 1.5f, 1e-5f);

  // Counted before the Spawn below, so it shows the prewarm of 3 alone, and that naming Bill in
  // onHandEffect takes nothing from the pool.
  EXPECT_EQ(scene.pools().FreeCount("Bill"), 3);
  engine::GameObject* bill = scene.pools().Spawn("Bill", {0, 0, 0}, engine::kIdentity);
  ASSERT_NE(bill, nullptr);
  EXPECT_EQ(bill->GetComponent<engine::Shape>()->mesh, "bill");
}

TEST_F(SceneBuilderTest, EveryFaultNamesTheFileAndTheJsonPath) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Each entry holds one fault, and the path must lead to the exact key, with list positions
  // counted from 0. The "rb" case differs from the "Ghost" case: object "a" exists but lacks the
  // required component.
  const Case cases[] = {
      {R"([])", "test.json: $: expected an object"},
      {R"({"objects": 3})", "test.json: $.objects: expected the list"},
      {R"({"objects": [], "extra": 1})", "test.json: $.extra: unknown key"},
      {R"({"objects": [{"tag": "x"}]})", "test.json: $.objects[0].name: every object needs a name"},
      {R"({"objects": [{"name": "a", "position": [1, 2]}]})",
       "test.json: $.objects[0].position: expected a list of 3 numbers"},
      {R"({"objects": [{"name": "a", "colour": 1}]})",
       "test.json: $.objects[0].colour: unknown key"},
      {R"({"objects": [{"name": "a", "template": "Nope"}]})",
       "test.json: $.objects[0].template: unknown template 'Nope'"},
      {R"({"objects": [{"name": "a", "components": [{"type": "Teleporter"}]}]})",
       "test.json: $.objects[0].components[0].type: unknown component 'Teleporter'"},
      {R"({"objects": [{"name": "a", "components": [{"type": "PLayerView", "maxFoodOnHand": "4"}]}]})",
       "test.json: $.objects[0].components[0].maxFoodOnHand: expected a whole number"},
      {R"({"objects": [{"name": "a", "components": [{"type": "PLayerView", "maxFoodOnHnd": 4}]}]})",
       "test.json: $.objects[0].components[0].maxFoodOnHnd: unknown field"},
      {R"({"objects": [{"name": "a", "children": [{"name": "b", "components": [{"type": "PlayerController", "player": "Ghost"}]}]}]})",
       "test.json: $.objects[0].children[0].components[0].player: unknown object reference "
       "'Ghost'"},
      {R"({"objects": [{"name": "a", "components": [{"type": "PLayerView", "onHandEffect": "Nope"}]}]})",
       "test.json: $.objects[0].components[0].onHandEffect: unknown template 'Nope'"},
      {R"({"objects": [{"name": "a", "components": [{"type": "PlayerMovement", "rb": "a"}]}]})",
       "test.json: $.objects[0].components[0].rb: object 'a' has no component of the needed type"},
      {R"({"objects": [{"name": "a", "layer": 40}]})",
       "test.json: $.objects[0].layer: expected a layer"},
  };
  for (const Case& c : cases) {
    // A new scene per case keeps anything left by a failed build away from the next one, as many
    // cases reuse the name "a".
    engine::Scene fresh;
    fresh.SetStore(&store);
    const BuildResult r = SceneBuilder::Build(json::parse(c.text), "test.json", fresh);
    EXPECT_FALSE(r.ok) << c.text;
    // rfind with position 0 matches only at the start, so this is a prefix test and the message
    // may continue with more detail.
    EXPECT_EQ(r.message.rfind(c.expected, 0), 0u) << "got: " << r.message;
  }
}

TEST_F(SceneBuilderTest, UnreadableOrInvalidFilesAreClearErrors) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const auto dir =
      std::filesystem::temp_directory_path() / ("scene_builder_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto bad = dir / "bad.json";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before BuildFile reads it.
  std::ofstream(bad) << "{\"objects\": [";
  BuildResult r = SceneBuilder::BuildFile(bad, scene);
  EXPECT_FALSE(r.ok);
  // The text ends just after the list opens, so the path points at element 0, the one still
  // awaited.
  EXPECT_EQ(r.message.rfind(bad.string() + ": $.objects[0]: not valid JSON", 0), 0u) << r.message;

  r = SceneBuilder::BuildFile(dir / "missing.json", scene);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("cannot open"), std::string::npos);
  // The checks above are EXPECT, not ASSERT, so a failed one doesn't return early and skip this
  // cleanup.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace scene
