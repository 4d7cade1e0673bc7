// Floor-plane physics: solid contacts and trigger zones on the x/z plane.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Scene;
class Collider;
class Rigidbody;

// The physics of one scene. World x/z is the simulated plane; height stays each object's own.
// Solid shapes block moving bodies; zones (triggers) only report who is inside. Events reach
// scripts after each step, never in the middle of it.
class PhysicsWorld {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr std::uint32_t kAllLayers = 0xffffffffu;

  explicit PhysicsWorld(Scene& scene);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld();

  // One fixed step: push moved objects to bodies, step, pull bodies back, deliver events.
  void Step(float deltaTime);

  // Whether objects on these two layers touch and overlap at all; every pair does by default.
  void SetLayerCollision(int layerA, int layerB, bool collide);  // [Limit: layers 0..31]
  bool LayersCollide(int layerA, int layerB) const;

  // Colliders in the world whose shape overlaps the circle now (zones included), in creation
  // order. Clears `out` first and returns how many it found.
  int OverlapCircle(Vec3 center, float radius, std::vector<Collider*>& out,
                    std::uint32_t layerMask = kAllLayers);

  // Visits the current zone overlaps (found by the last step, less those switched off since) as
  // (older collider, newer collider) in creation order. The visitor must not switch colliders.
  template <class F>
  void ForEachOverlap(F&& f) const {
    VisitPairs(true, &CallPair<std::remove_reference_t<F>>, Address(f));
  }
  // Visits the current solid contacts the same way.
  template <class F>
  void ForEachContact(F&& f) const {
    VisitPairs(false, &CallPair<std::remove_reference_t<F>>, Address(f));
  }
  int overlapCount() const;
  int contactCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Impl;
  struct ColliderState;
  struct BodyState;
  using PairVisitor = void (*)(void* context, Collider& a, Collider& b);

  template <class F>
  static void CallPair(void* context, Collider& a, Collider& b) {
    (*static_cast<F*>(context))(a, b);
  }
  template <class F>
  static void* Address(F& f) {
    return const_cast<void*>(static_cast<const void*>(&f));
  }
  void VisitPairs(bool triggers, PairVisitor visit, void* context) const;

  // Called by colliders and bodies.
  void AttachCollider(Collider& collider);
  void DetachCollider(Collider& collider);
  void ForgetCollider(Collider& collider);
  void MarkShapeChanged(Collider& collider);
  void EnsureBody(Rigidbody& body);
  void ForgetBody(Rigidbody& body);
  void ApplyKinematic(Rigidbody& body);
  Vec3 BodyVelocity(const Rigidbody& body) const;
  void SetBodyVelocity(Rigidbody& body, Vec3 velocity);
  void MoveBodyPosition(Rigidbody& body, Vec3 position);
  void MoveBodyRotation(Rigidbody& body, Quat rotation);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
