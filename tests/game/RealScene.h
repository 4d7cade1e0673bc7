// Test fixture: the shipped restaurant built headless with an in-memory store, a fixed seed and
// a manual clock, played through the same inputs a player has.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "scene/SceneBuilder.h"

namespace game::testing {

class RealScene : public ::testing::Test {
 protected:
  // Tests that need saved progress write it into `store` before calling Load().
  void Load(std::uint64_t seed = 1) {
    engine::Log::SetMuted(true);
    scene = std::make_unique<engine::Scene>(seed);
    scene->SetStore(&store);
    const scene::BuildResult r =
        scene::SceneBuilder::BuildFile(scene::SceneBuilder::DefaultScenePath(), *scene);
    ASSERT_TRUE(r.ok) << r.message;
    scene->Begin();
  }
  void TearDown() override {
    scene.reset();
    engine::Log::SetMuted(false);
  }
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / 0.02f + 0.5f);
    for (int i = 0; i < frames; ++i) scene->Tick(0.02f);
  }
  engine::GameObject& Object(const char* path) {
    engine::GameObject* o = scene->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }

  engine::Preferences store = engine::Preferences::InMemory();
  std::unique_ptr<engine::Scene> scene;
};

}  // namespace game::testing
