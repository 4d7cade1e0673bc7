// Routines: waits, next frame, and stopping with the owner's object.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

class Runner : public Component {
 public:
  std::vector<long> frames;
  Routine Steps(int count, float wait) {
    for (int i = 0; i < count; ++i) {
      frames.push_back(scene().clock().frameCount);
      co_await Wait(wait);
    }
    frames.push_back(-1);
  }
  Routine EveryFrame() {
    for (;;) {
      frames.push_back(scene().clock().frameCount);
      co_await NextFrame();
    }
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runner = &scene.CreateObject("r").AddComponent<Runner>();
    scene.Begin();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) scene.Tick(0.02f);
  }
  Scene scene;
  Runner* runner = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWaitThenResumesWhenTheWaitIsOver) {
  runner->StartCoroutine(runner->Steps(3, 0.1f));
  EXPECT_EQ(runner->frames, (std::vector<long>{0}));
  Run(15);
  EXPECT_EQ(runner->frames, (std::vector<long>{0, 5, 10, -1}));
  EXPECT_EQ(scene.routines().RunningCount(runner), 0);
}

TEST_F(RoutineTest, NextFrameResumesEveryFrameAndStopEndsIt) {
  const RoutineId id = runner->StartCoroutine(runner->EveryFrame());
  Run(3);
  EXPECT_EQ(runner->frames, (std::vector<long>{0, 1, 2, 3}));
  runner->StopCoroutine(id);
  Run(3);
  EXPECT_EQ(runner->frames.size(), 4u);
}

TEST_F(RoutineTest, StopsWhenItsObjectIsHiddenAndCannotStartWhileHidden) {
  runner->StartCoroutine(runner->EveryFrame());
  Run(1);
  runner->gameObject().SetActive(false);
  Run(3);
  EXPECT_EQ(runner->frames, (std::vector<long>{0, 1}));
  EXPECT_EQ(runner->StartCoroutine(runner->EveryFrame()), 0u);
  runner->gameObject().SetActive(true);
  Run(2);
  EXPECT_EQ(runner->frames.size(), 2u);  // hiding ended it for good
}

TEST_F(RoutineTest, SwitchingTheScriptOffKeepsItsRoutines) {
  runner->StartCoroutine(runner->EveryFrame());
  runner->SetEnabled(false);
  Run(2);
  EXPECT_EQ(runner->frames.size(), 3u);
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDestroyed) {
  runner->StartCoroutine(runner->Steps(100, 0.02f));
  Run(1);
  scene.Destroy(runner->gameObject());
  Run(3);
  EXPECT_EQ(scene.routines().RunningCount(nullptr), 0);
}

}  // namespace
}  // namespace engine
