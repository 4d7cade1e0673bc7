// The records the physics world keeps for each body and each collider, and the small helpers
// its files share.
#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/physics/FloorShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeGrid.h"

namespace engine {

namespace physics_detail {

// Objects tweened up from zero scale still need a shape Box2D accepts.
inline constexpr float kMinExtent = 0.01f;
inline constexpr std::size_t kReserve = 1024;
// Records ready for colliders and bodies first switched on in play (spare cars, customers).
inline constexpr std::size_t kSpareColliders = 256;
inline constexpr std::size_t kSpareBodies = 128;

// Declaration order is delivery order within a step: leaving one zone comes before entering
// the next, and a stay follows its enter.
enum class EventKind : std::uint8_t {
  TriggerExit,
  CollisionExit,
  TriggerEnter,
  CollisionEnter,
  TriggerStay
};

// Yaw around y in radians; 0 faces +z.
inline float YawOf(Quat q) {
  const Vec3 f = q * kForward;
  return std::atan2(f.x, f.z);
}

// Two 16-byte compares in registers: a memcmp call costs more than the test on a shape that
// is worked out every step.
inline bool IsSameBits(const Quat& x, const Quat& y) {
  static_assert(sizeof(Quat) == 2 * sizeof(std::uint64_t));
  std::uint64_t u[2];
  std::uint64_t v[2];
  std::memcpy(u, &x, sizeof u);
  std::memcpy(v, &y, sizeof v);
  return ((u[0] ^ v[0]) | (u[1] ^ v[1])) == 0;
}

// The yaw of the rotation last asked about, and its x axis on the floor: objects on bodies
// move every step but seldom turn, and atan2, sin and cos are the dear part of a shape.
struct YawCache {
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float yaw = 0.0f;
  Vec2 axisX{1.0f, 0.0f};
  bool isSet = false;

  float Yaw(Quat q) {
    // Bits, not ==: -0 and 0 may give yaws of opposite sign.
    if (!isSet || !IsSameBits(q, rotation)) {
      rotation = q;
      yaw = YawOf(q);
      axisX = Vec2{std::cos(yaw), -std::sin(yaw)};
      isSet = true;
    }
    return yaw;
  }
};

inline int CheckedLayer(int layer) {
  assert(layer >= 0 && layer < PhysicsWorld::kLayerCount &&
         "GameObject::layer must be 0..31 for physics");
  return std::clamp(layer, 0, PhysicsWorld::kLayerCount - 1);
}

// What a fixture was built from, in its body's frame.
struct FixturePlan {
  bool isCircle = false;
  b2Vec2 center{0.0f, 0.0f};
  float angle = 0.0f;
  b2Vec2 half{0.0f, 0.0f};
  float radius = 0.0f;
};

}  // namespace physics_detail

struct PhysicsWorld::BodyState {
  Rigidbody* rigidbody = nullptr;
  // A kinematic body with no solid shape touches nothing in Box2D and ends every step where its
  // move put it; Box2D's step still walks every body it holds. Such a body stays out of Box2D
  // (nullptr here) until it gets a solid shape or turns dynamic, and keeps here just what Box2D
  // would have held for it.
  b2Body* body = nullptr;
  b2Vec2 keptPosition{0.0f, 0.0f};
  float keptAngle = 0.0f;
  b2Vec2 keptVelocity{0.0f, 0.0f};
  bool isKeptEnabled = false;
  std::uint64_t seq = 0;
  unsigned syncedVersion = 0;  // the object's transform version the body last agreed with
  b2Vec2 syncedPosition{0.0f, 0.0f};
  b2Vec2 moveTarget{0.0f, 0.0f};
  b2Vec2 velocityBeforeMove{0.0f, 0.0f};
  Quat pendingRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool isMovePending = false;
  bool isMoving = false;  // a MovePosition velocity is on the body for this step
  bool isRotationPending = false;
  bool isRotationWriteBack = false;
  bool isShapeMoved = true;  // its Box2D shapes moved or appeared since the last step
  physics_detail::YawCache heading;
  BodyState* nextOnObject = nullptr;  // another body on the same object
  bool isDirty = false;               // to be synced at the next step

  b2Vec2 Position() const { return body != nullptr ? body->GetPosition() : keptPosition; }
  float Angle() const { return body != nullptr ? body->GetAngle() : keptAngle; }
  b2Vec2 Velocity() const { return body != nullptr ? body->GetLinearVelocity() : keptVelocity; }
  bool IsEnabled() const { return body != nullptr ? body->IsEnabled() : isKeptEnabled; }
  b2BodyType Type() const { return body != nullptr ? body->GetType() : b2_kinematicBody; }
  void SetVelocity(b2Vec2 v) {
    if (body != nullptr) {
      body->SetLinearVelocity(v);
    } else {
      keptVelocity = v;
    }
  }
};

struct PhysicsWorld::ColliderState {
  Collider* collider = nullptr;
  const GameObject* object = nullptr;  // the collider's, which never changes
  std::uint64_t seq = 0;               // creation number: the order of everything physics reports
  BodyState* host = nullptr;           // the body it belongs to; nullptr when static
  b2Body* staticBody = nullptr;        // own body of a solid static collider
  b2Fixture* fixture = nullptr;        // solid colliders only
  physics_detail::FixturePlan built;
  FloorShape world;
  unsigned worldVersion = 0;
  unsigned syncedVersion = 0;
  int layer = 0;
  bool isOn = false;
  bool isHostKnown = false;
  bool isWorldValid = false;
  bool isShapeDirty = true;
  bool isTrigger = false;                 // the collider's, as of the last sync
  bool isStaleStatic = false;             // queued to be filed again in the static grid
  ShapeGrid<ColliderState>::Cells cells;  // where the static grid files it
  std::uint64_t visitStamp = 0;           // the last grid query that met it
  physics_detail::YawCache heading;
  // A new number each time `world` is worked out to a shape that overlaps differently; a
  // pickup spinning on its spot keeps its number.
  std::uint64_t worldStamp = 0;
  // Its candidate partners were found for this box (its own, grown by kSeatMargin on a body)
  // and these settings; while they hold, every shape it may overlap is among them.
  Vec2 seatMin{0.0f};
  Vec2 seatMax{0.0f};
  std::uint64_t seatStamp = 0;  // the world stamp last found inside the seat box
  BodyState* seatHost = nullptr;
  int seatLayer = 0;
  bool isSeatTrigger = false;
  bool isSeated = false;
  bool isReseating = false;  // queued to have its candidates found again this step
  // Syncing: the next collider on the same object, whether it is to be synced at the next step,
  // and whether it is in `moving`.
  ColliderState* nextOnObject = nullptr;
  bool isDirty = false;
  bool isInMoving = false;
};

}  // namespace engine
