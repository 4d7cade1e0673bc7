// The camera director on the real scene: an area move shows the next purchase for 3 s with the
// cook held, the office moves open their panels when back, and the gate zoom.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "game/frame/Controller.h"
#include "game/frame/GlobalData.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/UiController.h"
#include "game/player/CameraFollow.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/CameraController.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

class CameraControllerTest : public testing::RealScene {
 protected:
  void SetUp() override {
    store.SetInt(SaveKeys::kTutorialState, 12);
    Load();
    Run(0.1f);
  }
  CameraController& director() { return *Controller::instance->cameraController; }
  engine::GameObject& camera() { return *director().mainCam; }
};

TEST_F(CameraControllerTest, AreaMoveHoldsTheCookForThreeSeconds) {
  const engine::Vec3 home = camera().position();
  const engine::Vec3 view = director().cameraMovePosCounter->localPosition();
  director().MoveCameraToCounterPoint();
  EXPECT_TRUE(PlayerMovement::instance->rb->isKinematic());
  EXPECT_FALSE(CameraFollow::instance->enabled());
  scene->input().SetAxes(1.0f, 0.0f);
  const engine::Vec3 cook = PlayerMovement::instance->gameObject().position();
  Run(1.0f);
  EXPECT_NEAR(glm::distance(camera().position(), view), 0.0f, 1e-3f);
  Run(0.9f);
  EXPECT_NEAR(glm::distance(camera().position(), view), 0.0f, 1e-3f);  // holds until 2 s
  EXPECT_TRUE(GlobalData::instance->isCameraShowingTutorial);
  Run(1.06f);
  EXPECT_TRUE(GlobalData::instance->isCameraShowingTutorial);
  EXPECT_NEAR(glm::distance(PlayerMovement::instance->gameObject().position(), cook), 0.0f, 1e-3f);
  Run(0.06f);
  EXPECT_FALSE(GlobalData::instance->isCameraShowingTutorial);
  // Back where it was, and following the cook again.
  EXPECT_NEAR(glm::distance(camera().position(), home), 0.0f, 0.05f);
  EXPECT_FALSE(PlayerMovement::instance->rb->isKinematic());
  EXPECT_TRUE(CameraFollow::instance->enabled());
  Run(0.5f);
  EXPECT_GT(PlayerMovement::instance->gameObject().position().x, cook.x + 0.5f);  // walks again
}

TEST_F(CameraControllerTest, OfficeMovesOpenTheirPanelsWhenBack) {
  UiController& ui = *Controller::instance->uiController;
  director().MoveCameraToUpgradePoint();  // after the manager office
  Run(2.9f);
  EXPECT_FALSE(ui.waiterUpgradePannel->activeSelf());
  Run(0.2f);
  EXPECT_TRUE(ui.waiterUpgradePannel->activeSelf());
  director().MoveCameraToDriveThrow();  // after the upgrade office
  Run(3.1f);
  EXPECT_TRUE(ui.playerUpgradePannel->activeSelf());
}

TEST_F(CameraControllerTest, GateZoomsInZoomsOutThenShowsTable1) {
  engine::Camera& cam = *camera().GetComponent<engine::Camera>();
  director().ZoomInToGate();
  Run(1.02f);
  EXPECT_NEAR(cam.orthographicSize, 13.7f, 1e-3f);
  Run(3.0f);  // zoomed out again by 4 s
  EXPECT_NEAR(cam.orthographicSize, 25.0f, 1e-3f);
  EXPECT_FALSE(CameraFollow::instance->enabled());
  Run(1.6f);  // the table 1 move has started
  EXPECT_TRUE(GlobalData::instance->isCameraShowingTutorial);
  Run(3.0f);
  EXPECT_FALSE(GlobalData::instance->isCameraShowingTutorial);
  EXPECT_TRUE(CameraFollow::instance->enabled());
}

}  // namespace
}  // namespace game
