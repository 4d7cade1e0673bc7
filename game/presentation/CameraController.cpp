// Scripted camera moves.
#include "game/presentation/CameraController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "engine/ui/Camera.h"
#include "game/frame/Controller.h"
#include "game/frame/GlobalData.h"
#include "game/frame/UiController.h"
#include "game/player/CameraFollow.h"
#include "game/player/PLayerView.h"
#include "game/player/PlayerMovement.h"
#include "game/tutorial/TutorialController.h"

namespace game {
namespace {

// Runs scripted camera trips as chains of tweens, timers and coroutine waits. The area flights
// share AreaMove, which notes the camera's place, flies to a view point and leaves the return to
// MoveCameraToPrevPos. The gate sequence goes from ZoomInToGate to ZoomOut and on to the table 1
// flight, while MoveCamera is an out-and-back trip with its own times. They share the follow
// switch, the GlobalData lock that stops PlayerMovement's steering, and two flags naming a panel
// to open on return.
constexpr float kSimpleMoveSeconds = 0.7f;
constexpr float kSimpleHoldSeconds = 2.0f;
constexpr float kZoomOutDelay = 3.0f;
constexpr float kTable1MoveDelay = 1.5f;
constexpr float kTable2MoveDelay = 1.0f;

void SetCameraLock(bool locked) {
  if (GlobalData::instance != nullptr) GlobalData::instance->isCameraShowingTutorial = locked;
}

engine::Collider* CookCollider() {
  return PLayerView::instance ? PLayerView::instance->gameObject().GetComponent<engine::Collider>()
                              : nullptr;
}

}  // namespace

void CameraController::SetFollow(bool on) {
  if (CameraFollow::instance != nullptr) CameraFollow::instance->SetEnabled(on);
}

// Freezes the cook for a flight; the completion in MoveCameraToPrevPos undoes the lock, the
// kinematic body, the collider and the follow switch.
void CameraController::HoldCook(bool colliderOff) {
  SetCameraLock(true);
  if (PlayerMovement* movement = PlayerMovement::instance) {
    // 3 is PlayerState::idleWithBox. It lasts for the whole flight, because FixedUpdate returns
    // before its own SetInteger while the lock is on.
    if (movement->playerAnimator) movement->playerAnimator->SetInteger("Base", 3);
    if (movement->rb) movement->rb->SetKinematic(true);
  }
  if (colliderOff) {
    if (engine::Collider* c = CookCollider()) c->SetEnabled(false);
  }
  SetFollow(false);
}

void CameraController::AreaMove(engine::GameObject* target, Prep prep) {
  if (mainCam == nullptr || target == nullptr) return;
  if (prep != Prep::None) HoldCook(prep == Prep::HoldCookNoCollider);
  // Read before the tween starts, since this is the place the camera flies back to.
  const engine::Vec3 back = mainCam->position();
  // The view points' local positions are where the camera goes.
  scene().tweens().DoMove(*mainCam, target->localPosition(), kMoveSeconds);
  StartCoroutine(MoveCameraToPrevPos(back));
}

engine::Routine CameraController::MoveCameraToPrevPos(engine::Vec3 pos) {
  // Moves with Prep::None skip HoldCook, so the lock is set here for them as well.
  SetCameraLock(true);
  // The wait overlaps the flight out: 2 s less the 1 s flight leaves the camera 1 s at the view
  // point, and with the way back the trip takes about 3 s.
  co_await engine::Wait(kHoldSeconds);
  if (mainCam == nullptr) co_return;
  scene().tweens().DoMove(*mainCam, pos, kMoveSeconds).OnComplete([this] {
    SetFollow(true);
    SetCameraLock(false);
    if (PlayerMovement* movement = PlayerMovement::instance) {
      if (movement->rb) movement->rb->SetKinematic(false);
    }
    // Switched on whether or not this trip switched it off, as the completion does not know which
    // Prep was used.
    if (engine::Collider* c = CookCollider()) c->SetEnabled(true);
    UiController* ui = Controller::instance ? Controller::instance->uiController : nullptr;
    if (ishrPoint) {
      if (ui && ui->waiterUpgradePannel) ui->waiterUpgradePannel->SetActive(true);
      ishrPoint = false;
    }
    if (isUpgradePoint) {
      if (ui && ui->playerUpgradePannel) ui->playerUpgradePannel->SetActive(true);
      isUpgradePoint = false;
    }
  });
}

void CameraController::MoveCameraToTable1Point() {
  AreaMove(cameraMovePosTable1, Prep::None);
}

engine::Routine CameraController::MoveCameraToTable2Point() {
  co_await engine::Wait(kTable2MoveDelay);
  // Prep::None does not stop the following, so it is done here after the delay. The body stays
  // non-kinematic, and FixedUpdate holds it at zero velocity under the lock.
  SetCameraLock(true);
  SetFollow(false);
  AreaMove(cameraMovePosTable2, Prep::None);
}

void CameraController::MoveCameraToCounterPoint() {
  AreaMove(cameraMovePosCounter, Prep::HoldCook);
}

void CameraController::MoveCameraToHRpoint() {
  AreaMove(cameraMovePosHr, Prep::HoldCook);
}

void CameraController::MoveCameraToUpgradePoint() {
  // Read when the way back completes: it opens waiterUpgradePannel there, although this flight
  // goes to the upgrade point.
  ishrPoint = true;
  AreaMove(cameraMovePosUpgrade, Prep::HoldCookNoCollider);
}

void CameraController::MoveCameraToDriveThrow() {
  // Likewise opens playerUpgradePannel at the end of the drive-thru flight.
  isUpgradePoint = true;
  AreaMove(cameraMovePosDrive, Prep::HoldCookNoCollider);
}

void CameraController::MoveCameraToPackTable() {
  AreaMove(cameraMovePacTable, Prep::HoldCook);
}

void CameraController::MoveCameraToBurgerPoint() {
  AreaMove(cameraMovePosBurger, Prep::None);
}

void CameraController::ZoomInToGate() {
  if (mainCam == nullptr) return;
  if (auto* camera = mainCam->GetComponent<engine::Camera>()) {
    camera->DoOrthoSize(kGateSize, kMoveSeconds).SetEase(engine::Ease::Linear);
  }
  if (cameraMovePOsGate != nullptr) {
    scene().tweens().DoRotate(*mainCam, cameraMovePOsGate->eulerAngles(), kMoveSeconds);
  }
  // Counted from the start of the zoom, so the 1 s zoom is followed by about 2 s on the gate.
  Invoke(&CameraController::ZoomOut, kZoomOutDelay);
}

void CameraController::ZoomOut() {
  // Following stays off through the zoom back and the table 1 flight, whose return switches it on
  // again.
  SetFollow(false);
  if (PlayerMovement::instance && PlayerMovement::instance->playerAnimator) {
    PlayerMovement::instance->playerAnimator->SetBool("Clap", false);
  }
  if (TutorialController::instance && TutorialController::instance->tutorialText) {
    TutorialController::instance->tutorialText->SetActive(true);
  }
  if (mainCam == nullptr) return;
  if (auto* camera = mainCam->GetComponent<engine::Camera>()) {
    camera->DoOrthoSize(kNormalSize, kMoveSeconds).SetEase(engine::Ease::Linear);
  }
  if (cameraOrgPos != nullptr) {
    scene().tweens().DoRotate(*mainCam, cameraOrgPos->eulerAngles(), kMoveSeconds);
  }
  // The zoom back takes 1 s of this 1.5 s, so the flight to table 1 starts from a settled view.
  Invoke(&CameraController::MoveCameraToTable1Point, kTable1MoveDelay);
}

void CameraController::MoveCamera() {
  if (mainCam == nullptr || cameraMovePoint == nullptr) return;
  // This trip marks isCameraMoving and leaves the GlobalData lock alone, so FixedUpdate goes on
  // reading the stick.
  if (PlayerMovement::instance) PlayerMovement::instance->isCameraMoving = true;
  SetFollow(false);
  cameraRecentPos = mainCam->position();
  scene()
      .tweens()
      .DoMove(*mainCam, cameraMovePoint->position(), kSimpleMoveSeconds)
      .OnComplete([this] { OnSimpleMoveArrived(); });
}

void CameraController::OnSimpleMoveArrived() {
  // Here the hold starts on arrival, unlike kHoldSeconds: 0.7 s out, 2 s still and 0.7 s back make
  // 3.4 s.
  Invoke(&CameraController::MoveCamToOrignalPos, kSimpleHoldSeconds);
}

void CameraController::MoveCamToOrignalPos() {
  if (mainCam == nullptr) return;
  scene().tweens().DoMove(*mainCam, cameraRecentPos, kSimpleMoveSeconds).OnComplete([this] {
    if (PlayerMovement::instance) PlayerMovement::instance->isCameraMoving = false;
    SetFollow(true);
  });
}

void CameraController::Describe(engine::Inspector& out) const {
  out.Field("cameraRecentPos", cameraRecentPos);
  out.Field("ishrPoint", ishrPoint);
  out.Field("isUpgradePoint", isUpgradePoint);
}

}  // namespace game
