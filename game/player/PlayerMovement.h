// Steers the cook from the floating joystick: smoothed velocity on the floor plane, a turn
// toward the direction of travel, the "Base" animation state, and the timed speed power-up.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Joystick;
class Rigidbody;
}  // namespace engine

namespace game {

class PLayerView;

class PlayerMovement : public engine::Component {
 public:
  // Values of the animation parameter "Base".
  enum class PlayerState { idle = 0, walk = 1, walkWithBox = 2, idleWithBox = 3 };

  static inline PlayerMovement* instance = nullptr;

  engine::Ref<engine::Animator> playerAnimator;
  float walkSpeed = 5.0f;       // built-in speed when "PlayerSpeed" is absent [Limit: >= 0]
  float tempSpeed = 5.0f;       // the speed in force
  float rotationSpeed = 10.0f;  // turn rate factor, times the step length, clamped to 1
  engine::Ref<engine::Joystick> variableJoystick;
  engine::Ref<engine::Rigidbody> rb;
  bool isCameraMoving = false;
  float smoothTime = 0.1f;  // seconds [Limit: > 0]
  engine::Vec3 currentVelocity{0.0f};
  engine::Ref<PLayerView> pLayerView;

  static constexpr float kSpeedPowerUpSpeed = 8.0f;
  static constexpr float kSpeedPowerUpSeconds = 60.0f;

  ~PlayerMovement() override;
  void Awake() override;
  // Unpublished as soon as the object is destroyed, not only when it is freed.
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void Start() override;
  void FixedUpdate() override;
  void Describe(engine::Inspector& out) const override;

  void OnSpeedPowerUpStart();
  void OnSpeedPowerUpStop();

 private:
  float SavedOrWalkSpeed() const;
};

}  // namespace game
