// The path follower on a straight path: distance by speed, end rules, speed 0 (also when the
// path or the object moves), no path, and the snap to the closest distance when the path changes.
#include <gtest/gtest.h>

#include "engine/nav/NavAgent.h"
#include "engine/path/BezierPath.h"
#include "engine/scene/Scene.h"
#include "game/frame/PathFollowMod.h"

namespace game {
namespace {

class PathFollowModTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = &scene.CreateObject("Road").AddComponent<engine::BezierPath>();
    path->SetPoints({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}}, false);
    walker = &scene.CreateObject("Car");
    follower = &walker->AddComponent<PathFollowMod>();
    follower->pathCreator = path;
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) scene.Tick(0.02f);
  }
  engine::Scene scene;
  engine::BezierPath* path = nullptr;
  engine::GameObject* walker = nullptr;
  PathFollowMod* follower = nullptr;
};

TEST_F(PathFollowModTest, MovesBySpeedUnderTheEndRule) {
  struct Case {
    engine::EndOfPathInstruction rule;
    float seconds;
    float z;
  };
  using R = engine::EndOfPathInstruction;
  for (const Case& c : {Case{R::Stop, 1.0f, 5.0f}, Case{R::Stop, 3.0f, 10.0f},
                        Case{R::Loop, 2.4f, 2.0f}, Case{R::Reverse, 2.4f, 8.0f}}) {
    SCOPED_TRACE(c.seconds);
    follower->endOfPathInstruction = c.rule;
    follower->distanceTravelled = 0.0f;
    follower->speed = 5.0f;
    if (!scene.begun()) scene.Begin();
    Run(c.seconds);
    EXPECT_NEAR(walker->position().z, c.z, 0.15f);
    EXPECT_NEAR(walker->position().x, 0.0f, 1e-3f);
  }
}

TEST_F(PathFollowModTest, SpeedZeroHoldsStillFacingAlongThePath) {
  follower->speed = 0.0f;
  follower->distanceTravelled = 4.0f;
  scene.Begin();
  Run(1.0f);
  EXPECT_NEAR(walker->position().z, 4.0f, 0.05f);
  EXPECT_NEAR(walker->forward().z, 1.0f, 1e-3f);
}

TEST_F(PathFollowModTest, AHeldFollowerFollowsANewPathAndTakesBackItsObject) {
  follower->speed = 0.0f;
  follower->distanceTravelled = 4.0f;
  scene.Begin();
  Run(0.1f);
  // The same distance on a path moved aside is somewhere else.
  path->SetPoints({{1, 0, 0}, {1, 0, 5}, {1, 0, 10}}, false);
  EXPECT_NEAR(follower->distanceTravelled, 4.0f, 0.05f);
  Run(0.1f);
  EXPECT_NEAR(walker->position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(walker->position().z, 4.0f, 0.05f);
  walker->SetPosition({5, 0, 5});
  walker->SetRotation(engine::Quat{0.0f, 0.0f, 1.0f, 0.0f});
  Run(0.02f);
  EXPECT_NEAR(walker->position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(walker->forward().z, 1.0f, 1e-3f);
  // Carried by a parent that moves and turns, it is put back on the path too.
  engine::GameObject& carrier = scene.CreateObject("Carrier");
  walker->SetParent(&carrier);
  Run(0.02f);
  carrier.SetPosition({0, 0, 3});
  carrier.SetRotation(engine::Quat{0.0f, 0.0f, 1.0f, 0.0f});
  Run(0.02f);
  EXPECT_NEAR(walker->position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(walker->position().z, 4.0f, 0.05f);
  EXPECT_NEAR(walker->forward().z, 1.0f, 1e-3f);
}

TEST_F(PathFollowModTest, NoPathNoMove) {
  follower->pathCreator = nullptr;
  walker->SetPosition({3, 0, 3});
  scene.Begin();
  Run(1.0f);
  EXPECT_EQ(walker->position(), (engine::Vec3{3, 0, 3}));
}

TEST_F(PathFollowModTest, PathChangeSnapsToTheClosestDistanceAndADestroyedPathStopsIt) {
  follower->speed = 0.0f;
  scene.Begin();
  Run(0.1f);
  walker->SetPosition({2, 0, 7});
  path->SetPoints({{0, 0, 0}, {0, 0, 10}}, false);
  EXPECT_NEAR(follower->distanceTravelled, 7.0f, 0.1f);
  scene.Destroy(path->gameObject());
  Run(0.1f);
  EXPECT_FALSE(follower->pathCreator);
  follower->speed = 5.0f;
  const engine::Vec3 before = walker->position();
  Run(0.5f);
  EXPECT_EQ(walker->position(), before);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A follower on an object that also walks the navigation mesh keeps the agent off while it runs.
TEST(PathFollowModAgentTest, HoldsTheAgentOffWhileOnAndHandsItBackWhenOff) {
  engine::Scene scene;
  auto& path = scene.CreateObject("Line").AddComponent<engine::BezierPath>();
  path.SetPoints({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}}, false);
  engine::GameObject& walker = scene.CreateObject("Customer");
  auto& agent = walker.AddComponent<engine::NavAgent>();
  auto& follower = walker.AddComponent<PathFollowMod>();
  follower.pathCreator = &path;
  scene.Begin();
  EXPECT_FALSE(agent.enabled());
  for (int i = 0; i < 50; ++i) scene.Tick(0.02f);
  EXPECT_NEAR(walker.position().z, 5.0f, 0.15f);  // the path alone moved it
  follower.SetEnabled(false);
  EXPECT_TRUE(agent.enabled());
  follower.SetEnabled(true);
  EXPECT_FALSE(agent.enabled());
  // An agent someone else switched off stays off when the follower stops.
  follower.SetEnabled(false);
  agent.SetEnabled(false);
  follower.SetEnabled(true);
  follower.SetEnabled(false);
  EXPECT_FALSE(agent.enabled());
}

}  // namespace
}  // namespace game
