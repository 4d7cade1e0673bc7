// Scripted camera moves: after a purchase the camera flies to the next thing to buy, holds and
// flies back while the cook stands still; the gate's zoom at the start of the game.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class CameraController : public engine::Component {
 public:
  static constexpr float kMoveSeconds = 1.0f;
  static constexpr float kHoldSeconds = 2.0f;  // from the start of the move out
  static constexpr float kGateSize = 13.7f;
  static constexpr float kNormalSize = 25.0f;

  engine::Ref<engine::GameObject> cameraMovePoint;
  engine::Ref<engine::GameObject> cameraMovePOsGate;
  engine::Ref<engine::GameObject> cameraMovePosTable1;
  engine::Ref<engine::GameObject> cameraMovePosCounter;
  engine::Ref<engine::GameObject> cameraMovePosBurger;
  engine::Ref<engine::GameObject> cameraOrgPos;
  engine::Vec3 cameraRecentPos{0.0f};
  engine::Ref<engine::GameObject> cameraMovePosTable2;
  engine::Ref<engine::GameObject> cameraMovePosHr;
  engine::Ref<engine::GameObject> cameraMovePosUpgrade;
  engine::Ref<engine::GameObject> cameraMovePosDrive;
  engine::Ref<engine::GameObject> cameraMovePacTable;
  engine::Ref<engine::GameObject> mainCam;

  void Describe(engine::Inspector& out) const override;

  void MoveCameraToTable1Point();
  engine::Routine MoveCameraToTable2Point();
  void MoveCameraToHRpoint();
  void MoveCameraToCounterPoint();
  void MoveCameraToUpgradePoint();
  void MoveCameraToDriveThrow();
  void MoveCameraToPackTable();
  void MoveCameraToBurgerPoint();
  engine::Routine MoveCameraToPrevPos(engine::Vec3 pos);
  void ZoomInToGate();
  void ZoomOut();
  void MoveCamera();
  void MoveCamToOrignalPos();

 private:
  // How a move prepares the cook: the counter-like moves freeze it, some also switch its body's
  // collider off.
  enum class Prep { None, HoldCook, HoldCookNoCollider };
  void AreaMove(engine::GameObject* target, Prep prep);
  void HoldCook(bool colliderOff);
  void SetFollow(bool on);
  void OnSimpleMoveArrived();

  bool ishrPoint = false;
  bool isUpgradePoint = false;
};

}  // namespace game
