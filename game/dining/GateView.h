// The entrance's double gate: swings open for the cook and for customers, shuts by itself.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// Every entry opens the wings and schedules its own close; nothing cancels an earlier close,
// so during a stream of walkers the gate shuts 5 s after the first of them (it is only a look).
class GateView : public engine::Component {
 public:
  engine::Ref<engine::GameObject> firstPart;   // the first wing
  engine::Ref<engine::GameObject> secondPart;  // the second wing

  static constexpr engine::Vec3 kFirstOpen{0.0f, -171.2f, 0.0f};  // local Euler, degrees
  static constexpr engine::Vec3 kSecondOpen{0.0f, 9.0f, 0.0f};
  static constexpr float kSwingSeconds = 0.3f;
  static constexpr float kCloseAfter = 5.0f;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Describe(engine::Inspector& out) const override;

  void OpenGate();
  void CloseGate();  // also the delayed call "CloseGate"

 private:
  void Swing(engine::GameObject* wing, engine::Vec3 localEuler);

  engine::Quat firstOrgPos{1.0f, 0.0f, 0.0f, 0.0f};  // the wings' closed local rotations
  engine::Quat secondOrgPos{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
