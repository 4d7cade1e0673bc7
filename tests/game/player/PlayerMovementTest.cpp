// The cook on the real scene, steered through the input layer: walking, turning, smoothing,
// animation state, camera follow, camera moves, height correction and the speed power-up.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/frame/GlobalData.h"
#include "game/frame/SaveKeys.h"
#include "game/player/CameraFollow.h"
#include "game/player/PLayerView.h"
#include "game/player/PlayerMovement.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

// Steers the cook with stick axes, steps the scene and checks the resulting motion, animation,
// camera and timed effects. SetUp loads the scene with an empty store and keeps the cook's object;
// each test then sets axes or shared flags, calls Run, and reads the position, the rigidbody's
// velocity or the animator's state. Axes stay in force until they are set again, so a stick pushed
// early in a test still steers the cook in later runs.
class PlayerMovementTest : public testing::RealScene {
 protected:
  void SetUp() override {
    Load();
    cook = &PlayerMovement::instance->gameObject();
  }
  PlayerMovement& movement() { return *PlayerMovement::instance; }
  // The animator's state number: 0 standing and 1 walking with empty hands, 2 walking and 3
  // standing while carrying.
  int Base() { return movement().playerAnimator->GetInteger("Base"); }
  engine::Vec3 Velocity() { return movement().rb->velocity(); }

  engine::GameObject* cook = nullptr;
};

TEST_F(PlayerMovementTest, WalksAndTurnsWhereTheStickPoints) {
  const engine::Vec3 start = cook->position();
  scene->input().SetAxes(1.0f, 0.0f);
  Run(1.0f);
  const engine::Vec3 afterEast = cook->position();
  // One second at full speed would cover tempSpeed units; the 0.7 leaves room for the smoothed
  // start. The second leg allows 0.6, as the cook also has to change direction.
  EXPECT_GT(afterEast.x - start.x, 0.7f * movement().tempSpeed);
  EXPECT_NEAR(afterEast.z, start.z, 0.05f);
  EXPECT_GT(cook->forward().x, 0.95f);
  EXPECT_TRUE(GlobalData::instance->isRunning);
  EXPECT_EQ(Base(), 1);

  scene->input().SetAxes(0.0f, 1.0f);
  Run(1.0f);
  EXPECT_GT(cook->position().z - afterEast.z, 0.6f * movement().tempSpeed);
  EXPECT_GT(cook->forward().z, 0.9f);
}

TEST_F(PlayerMovementTest, SpeedFollowsTheDeflection) {
  // The deflection is sqrt(0.09 + 0.16) = 0.5, so half speed is expected, and x makes up 0.3 / 0.5
  // = 0.6 of the direction.
  scene->input().SetAxes(0.3f, 0.4f);
  Run(1.0f);
  const engine::Vec3 v = Velocity();
  EXPECT_NEAR(glm::length(v), 0.5f * movement().tempSpeed, 0.05f);
  EXPECT_NEAR(v.x / glm::length(v), 0.6f, 0.01f);
}

TEST_F(PlayerMovementTest, ReleasingTheStickSlowsDownOverTheSmoothingTime) {
  scene->input().SetAxes(1.0f, 0.0f);
  Run(1.0f);
  const float cruising = glm::length(Velocity());
  scene->input().SetAxes(0.0f, 0.0f);
  // A single step separates the two effects: the animation and isRunning switch at once, while the
  // velocity has only begun to fall.
  Run(0.02f);
  EXPECT_EQ(Base(), 0);  // in the same step
  EXPECT_FALSE(GlobalData::instance->isRunning);
  EXPECT_GT(glm::length(Velocity()), 0.2f * cruising);  // not stopped at once
  EXPECT_LT(glm::length(Velocity()), cruising);
  Run(0.5f);
  EXPECT_LT(glm::length(Velocity()), 0.05f);
}

TEST_F(PlayerMovementTest, CarryingChangesTheAnimationState) {
  // Only the flag is set, with no item in the hand: the animation follows the flags and not the
  // food counts. Trash gives the same carrying state further down.
  GlobalData::instance->isFoodOnHand = true;
  Run(0.02f);
  EXPECT_EQ(Base(), 3);
  scene->input().SetAxes(0.0f, -1.0f);
  Run(0.02f);
  EXPECT_EQ(Base(), 2);
  GlobalData::instance->isFoodOnHand = false;
  PLayerView::instance->isTrashOnHand = true;
  Run(0.02f);
  EXPECT_EQ(Base(), 2);
}

TEST_F(PlayerMovementTest, JoystickIsIgnoredDuringACameraMove) {
  scene->input().SetAxes(1.0f, 0.0f);
  Run(0.2f);
  GlobalData::instance->isCameraShowingTutorial = true;
  // Removes the speed gained in the first 0.2 s, so that any movement in the next half second
  // could only come from the stick.
  movement().rb->SetVelocity(engine::Vec3{0.0f});
  const engine::Vec3 held = cook->position();
  scene->input().SetAxes(-1.0f, 0.0f);
  Run(0.5f);
  EXPECT_NEAR(glm::distance(cook->position(), held), 0.0f, 1e-3f);
  EXPECT_TRUE(GlobalData::instance->isRunning);  // keeps its last value
  // The stick is still held to the west, so the cook must set off without any new input once the
  // flag drops.
  GlobalData::instance->isCameraShowingTutorial = false;
  Run(0.5f);
  EXPECT_LT(cook->position().x, held.x);
}

TEST_F(PlayerMovementTest, CameraKeepsItsOffsetFromTheCook) {
  CameraFollow& follow = *CameraFollow::instance;
  scene->input().SetAxes(-0.7f, 0.7f);
  Run(1.5f);
  const engine::Vec3 delta = follow.gameObject().position() - cook->position();
  EXPECT_NEAR(glm::distance(delta, follow.offset), 0.0f, 1e-4f);
  // Guards the check above, which would also pass with a zero offset and the camera sitting on the
  // cook.
  EXPECT_GT(glm::length(follow.offset), 1.0f);
}

TEST_F(PlayerMovementTest, HeightIsCorrectedEverySecondAfterFour) {
  Run(0.1f);  // a new game first places the cook at its starting point
  engine::Vec3 p = cook->position();
  p.y = 0.5f;
  cook->SetPosition(p);
  // Brings the total to 3.9 s, just before the first correction at 4 s; the next 0.2 s passes it.
  // Until then the height must stay where it was put.
  Run(3.8f);
  EXPECT_FLOAT_EQ(cook->position().y, 0.5f);
  Run(0.2f);
  EXPECT_FLOAT_EQ(cook->position().y, PLayerView::kFloorY);
}

TEST_F(PlayerMovementTest, SpeedPowerUpLastsSixtySecondsAndUpgradesTakeOverAfterIt) {
  const float walk = movement().tempSpeed;
  movement().OnSpeedPowerUpStart();
  EXPECT_EQ(movement().tempSpeed, 8.0f);
  EXPECT_TRUE(PLayerView::instance->rightLegSkates->activeSelf());
  // Saved while the power-up runs, so tempSpeed must stay at 8. When the effect ends, the speed is
  // read from the store instead of returning to the old walk value.
  store.SetFloat(SaveKeys::kPlayerSpeed, walk + 1.0f);  // bought an upgrade meanwhile
  Run(0.3f);
  EXPECT_NEAR(Object("HUD/InGamePannel/Slider").localScale().x, 1.0f, 1e-4f);  // timed-effect bar
  // 0.3 + 59.6 = 59.9 s, still inside the sixty seconds; the next 0.2 s crosses the end.
  Run(59.6f);
  EXPECT_EQ(movement().tempSpeed, 8.0f);
  Run(0.2f);
  EXPECT_EQ(movement().tempSpeed, walk + 1.0f);
  // The skates and the bar are checked half a second after the speed, which leaves time for the
  // bar to shrink to zero.
  Run(0.5f);
  EXPECT_FALSE(PLayerView::instance->rightLegSkates->activeSelf());
  EXPECT_NEAR(Object("HUD/InGamePannel/Slider").localScale().x, 0.0f, 1e-4f);
}

// Has no SetUp that loads the scene, because the saved speed must be in the store before Load for
// the cook to start with it.
class SavedSpeedTest : public testing::RealScene {};

TEST_F(SavedSpeedTest, StartUsesTheSavedSpeed) {
  store.SetFloat(SaveKeys::kPlayerSpeed, 7.25f);
  Load();
  EXPECT_EQ(PlayerMovement::instance->tempSpeed, 7.25f);
}

}  // namespace
}  // namespace game
