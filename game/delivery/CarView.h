// One drive-thru car: drives the road with its path follower, stops behind the car in front or
// at the window, shows its order bubble there and leaves once it has its boxes.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiLabel.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class PathFollowMod;

class CarView : public engine::Component {
 public:
  static constexpr int kOrdinaryOrder = 2;
  static constexpr int kSpecialOrder = 5;
  static constexpr int kScooterOrder = 1;

  float orgSpeed = 10.0f;  // driving speed [Limit: > 0]
  engine::Ref<engine::GameObject> boxMovePosInScooter;
  engine::Ref<engine::GameObject> boxOfTheScooter;
  int totalOrder = 0;    // boxes ordered [Limit: 1, 2 or 5]
  int boxCollected = 0;  // [Limit: 0 .. totalOrder]
  engine::Ref<engine::GameObject> orderImage;
  engine::Ref<engine::GameObject> backSide;
  engine::Ref<engine::UiLabel> oredrText;
  bool orderReceived = false;  // kept with the car's data, never read
  bool isScooter = false;
  bool isSpecialCar = false;

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Describe(engine::Inspector& out) const override;

  void StopCar();
  // Drives on at orgSpeed with the collider back on.
  void Resume();
  bool isStanding() const;
  engine::Routine OnFinishCollection();

  PathFollowMod* follower() const;
  engine::Collider* bodyCollider() const;
  void SetSpeed(float speed);
};

}  // namespace game
