// A moving body on the floor plane: its object's colliders and its children's move with it.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

namespace engine {

// Makes its object a body that physics moves (dynamic, the default) or that only scripts move
// (kinematic). Top-down: no gravity, no damping, and collisions never turn it.
class Rigidbody final : public Component {
 public:
  Rigidbody() = default;
  ~Rigidbody() override;

  bool isKinematic() const { return isKinematic_; }
  // A kinematic body stops at once and ignores SetVelocity; it still pushes dynamic bodies
  // when moved with MovePosition.
  void SetKinematic(bool isKinematic);

  Vec3 velocity() const;            // (x, 0, z) in units per second
  void SetVelocity(Vec3 velocity);  // y ignored; ignored on a kinematic body
  // Moves the body to `position` (x/z) over the next step, blocked by walls when dynamic.
  void MovePosition(Vec3 position);
  // Turns the body to the yaw of `rotation` at the next step and gives the object `rotation`.
  void MoveRotation(Quat rotation);

  void Awake() override;
  void Describe(Inspector& out) const override;
  std::string TypeName() const override { return "Rigidbody"; }

 private:
  friend class PhysicsWorld;

  bool isKinematic_ = false;
  PhysicsWorld* world_ = nullptr;
  PhysicsWorld::BodyState* state_ = nullptr;
};

}  // namespace engine
