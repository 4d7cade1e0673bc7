// Collider fields and its hand-over to the physics world on switch on and off.
#include "engine/physics/Collider.h"

#include <cassert>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

// Setters store their value here and flag the shape changed; the world rebuilds the fixture at its
// next step. `world_` is null until the first OnEnable attaches the collider, so earlier setter
// calls change only fields. Detaching keeps `world_` and the world's record, so the destructor
// must still have that record dropped.
Collider::~Collider() {
  if (world_ != nullptr) world_->ForgetCollider(*this);
}

void Collider::SetBox(Vec3 size) {
  assert(size.x > 0.0f && size.z > 0.0f && "Collider::SetBox: give a positive x and z size");
  shape_ = ColliderShape::Box;
  size_ = size;
  if (world_ != nullptr) world_->MarkShapeChanged(*this);
}

void Collider::SetCircle(float radius) {
  assert(radius > 0.0f && "Collider::SetCircle: give a positive radius");
  shape_ = ColliderShape::Circle;
  radius_ = radius;
  if (world_ != nullptr) world_->MarkShapeChanged(*this);
}

void Collider::SetCenter(Vec3 center) {
  center_ = center;
  if (world_ != nullptr) world_->MarkShapeChanged(*this);
}

void Collider::SetTrigger(bool isTrigger) {
  if (isTrigger_ == isTrigger) return;
  const bool wasInWorld = isInWorld();
  // Detaching comes before the flag changes, so exit handlers still see the old kind.
  if (wasInWorld) world_->DetachCollider(*this);
  isTrigger_ = isTrigger;
  // The exit handlers above may have switched this collider off for good.
  if (wasInWorld && isActiveAndEnabled()) world_->AttachCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // PhysicsWorld's ResolveHost makes the same walk from the object upward; if they differed, this
  // would name another body than the one holding the fixture.
  for (GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
    if (Rigidbody* body = o->GetComponent<Rigidbody>()) return body;
  }
  return nullptr;
}

void Collider::OnEnable() {
  scene().physics().AttachCollider(*this);
}

void Collider::OnDisable() {
  // Null here when the world was destroyed first, as its destructor clears the pointer.
  if (world_ != nullptr) world_->DetachCollider(*this);
}

void Collider::Describe(Inspector& out) const {
  out.Field("shape", shape_ == ColliderShape::Box ? "Box" : "Circle");
  if (shape_ == ColliderShape::Box) {
    out.Field("size", size_);
  } else {
    out.Field("radius", radius_);
  }
  out.Field("center", center_);
  out.Field("isTrigger", isTrigger_);
  out.Field("isInWorld", isInWorld());
}

}  // namespace engine
