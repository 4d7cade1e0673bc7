// A box or circle on the floor plane that blocks bodies or, as a zone, reports who is inside.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;

enum class ColliderShape { Box, Circle };

// The shape of an object on the floor (x/z; a standing capsule is a circle). It moves with the
// nearest Rigidbody on its object or above it and is static without one. The object's world
// position, yaw and scale apply. Switched off by SetEnabled(false) or by hiding the object,
// which ends its overlaps and contacts at once (exit events to both sides).
class Collider final : public Component {
 public:
  Collider() = default;
  ~Collider() override;

  ColliderShape shape() const { return shape_; }
  Vec3 size() const { return size_; }  // box extent in the object's own space; x and z used
  float radius() const { return radius_; }
  Vec3 center() const { return center_; }  // offset in the object's own space; x and z used
  bool isTrigger() const { return isTrigger_; }

  void SetBox(Vec3 size);        // [Limit: size.x > 0, size.z > 0]
  void SetCircle(float radius);  // [Limit: > 0]
  void SetCenter(Vec3 center);
  // A zone reports enter/stay/exit and blocks nothing. Changing it ends current overlaps and
  // contacts; the next step finds them again as the new kind.
  void SetTrigger(bool isTrigger);

  // The body this collider moves with, or nullptr for a static collider.
  Rigidbody* attachedRigidbody() const;
  // Taking part in physics: enabled, on a shown object, after the scene began.
  bool isInWorld() const { return isInWorld_; }

  void OnEnable() override;
  void OnDisable() override;
  void Describe(Inspector& out) const override;
  std::string TypeName() const override { return "Collider"; }

 private:
  friend class PhysicsWorld;

  ColliderShape shape_ = ColliderShape::Box;
  Vec3 size_{1.0f};
  float radius_ = 0.5f;
  Vec3 center_{0.0f};
  bool isTrigger_ = false;
  bool isInWorld_ = false;
  PhysicsWorld* world_ = nullptr;
  PhysicsWorld::ColliderState* state_ = nullptr;
};

}  // namespace engine
