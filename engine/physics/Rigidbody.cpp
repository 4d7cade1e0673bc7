// Rigidbody settings; the body itself lives in the physics world.
#include "engine/physics/Rigidbody.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

// Forwards a body's settings and motion to the scene's physics world and keeps the kinematic flag
// here. The destructor and velocity() use world_, which starts null, while the other calls reach
// the world through the scene.
Rigidbody::~Rigidbody() {
  if (world_ != nullptr) world_->ForgetBody(*this);
}

void Rigidbody::Awake() {
  scene().physics().EnsureBody(*this);
}

void Rigidbody::SetKinematic(bool isKinematic) {
  if (isKinematic_ == isKinematic) return;
  isKinematic_ = isKinematic;
  // ApplyKinematic gets no flag argument, so isKinematic_ must already hold the new value.
  scene().physics().ApplyKinematic(*this);
}

Vec3 Rigidbody::velocity() const {
  // Reads as zero while no world is set.
  return world_ != nullptr ? world_->BodyVelocity(*this) : Vec3{0.0f};
}

void Rigidbody::SetVelocity(Vec3 velocity) {
  scene().physics().SetBodyVelocity(*this, velocity);
}

void Rigidbody::MovePosition(Vec3 position) {
  scene().physics().MoveBodyPosition(*this, position);
}

void Rigidbody::MoveRotation(Quat rotation) {
  scene().physics().MoveBodyRotation(*this, rotation);
}

void Rigidbody::Describe(Inspector& out) const {
  out.Field("isKinematic", isKinematic_);
  out.Field("velocity", velocity());
}

}  // namespace engine
