// Test fixture: the shipped restaurant built headless with an in-memory store, a fixed seed and
// a manual clock, played through the same inputs a player has.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/checks/InvariantChecker.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "game/player/PLayerView.h"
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
    checker = app::InvariantChecker();
    reportedViolations = 0;
    checker.Attach(*scene);
  }
  void TearDown() override {
    scene.reset();
    engine::Log::SetMuted(false);
  }
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / 0.02f + 0.5f);
    for (int i = 0; i < frames; ++i) {
      scene->Tick(0.02f);
      CheckInvariants();
    }
  }
  // Fails the test once for every rule the last frame broke for the first time.
  void CheckInvariants() {
    checker.Check();
    const auto& found = checker.violations();
    for (; reportedViolations < found.size(); ++reportedViolations) {
      const app::InvariantChecker::Violation& v = found[reportedViolations];
      ADD_FAILURE() << "invariant " << v.invariant << " broken at " << v.object << " (frame "
                    << v.frame << ")";
    }
  }
  // Steers the cook with the stick straight at `target` until it is within `within` of it, one
  // frame at a time, calling `each` after every frame. False on a timeout.
  template <class F>
  bool WalkTo(engine::Vec3 target, float within, F&& each, float timeout = 20.0f) {
    engine::GameObject& cook = PLayerView::instance->gameObject();
    for (float t = 0.0f; t < timeout; t += 0.02f) {
      engine::Vec3 d = target - cook.position();
      d.y = 0.0f;
      if (glm::length(d) < within) {
        scene->input().SetAxes(0.0f, 0.0f);
        return true;
      }
      d = glm::normalize(d);
      scene->input().SetAxes(d.x, d.z);
      scene->Tick(0.02f);
      CheckInvariants();
      each();
    }
    scene->input().SetAxes(0.0f, 0.0f);
    return false;
  }
  bool WalkTo(engine::Vec3 target, float within = 0.3f) {
    return WalkTo(target, within, [] {});
  }
  engine::GameObject& Object(const char* path) {
    engine::GameObject* o = scene->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }

  engine::Preferences store = engine::Preferences::InMemory();
  std::unique_ptr<engine::Scene> scene;
  app::InvariantChecker checker;
  std::size_t reportedViolations = 0;
};

}  // namespace game::testing
