// Floor-plane physics: Box2D for solid shapes, an own broad phase for zone overlaps, and the
// enter/stay/exit bookkeeping that turns both into script events.
//
// Zones do not go through Box2D: it makes no contacts between a kinematic and a static body or
// between two kinematic bodies, yet customers and cars are kinematic bodies walking into static
// zones. So zones are overlapped here each step (candidate pairs found from enlarged boxes, a
// grid of the static shapes and a list of those on bodies, then exact box and circle tests)
// and Box2D holds only solid shapes, whose touching contacts it reports after its step.
//
// Both kinds of pairs are kept as sorted lists keyed by the colliders' creation numbers; a
// step compares the new list with the old one, so events come in the same order on every run.
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr std::size_t kCandidateReserve = 4096;

}  // namespace

using physics_detail::CheckedLayer;
using physics_detail::kReserve;

PhysicsWorld::Impl::Impl(PhysicsWorld& owner, Scene& scene) : owner(owner), scene(scene) {
  // Box2D's own sleeping would stop slow dynamic bodies; KinematicSleep sleeps only bodies
  // that cannot touch anything.
  world.SetAllowSleeping(false);
  // Nothing here applies forces, so they stay zero; clearing them is a walk over every body.
  world.SetAutoClearForces(false);
  world.SetContactFilter(&filter);
  b2BodyDef marker;
  marker.type = b2_kinematicBody;
  marker.awake = false;  // never solved: asleep, and with no shape nothing wakes it
  contactMarker = world.CreateBody(&marker);
  std::fill(std::begin(layerMatrix), std::end(layerMatrix), kAllLayers);
  colliders.reserve(kReserve);
  bodies.reserve(256);
  shownDynamic.reserve(256);
  shownKinematic.reserve(256);
  active.reserve(kReserve);
  moving.reserve(kReserve);
  dirty.reserve(kReserve);
  dirtyBodies.reserve(256);
  kinematicWrites.reserve(256);
  joined.reserve(kReserve);
  marked.reserve(kReserve);
  watches.reserve(kReserve);
  freeWatches.reserve(kReserve);
  reseats.reserve(kReserve);
  candidates.Reserve(kCandidateReserve);
  staleStatics.reserve(kReserve);
  for (auto* list : {&overlaps, &nextOverlaps, &contacts, &nextContacts}) list->reserve(kReserve);
  events.reserve(4 * kReserve);
  exitQueue.reserve(256);
}

PhysicsWorld::Impl::~Impl() {
  // Components that outlive the world must not call back into it.
  for (auto& s : colliders) {
    s->collider->world_ = nullptr;
    s->collider->state_ = nullptr;
    s->collider->isInWorld_ = false;
  }
  for (auto& s : bodies) {
    s->rigidbody->world_ = nullptr;
    s->rigidbody->state_ = nullptr;
  }
}

void PhysicsWorld::Impl::Step(float dt) {
  TakeChanges();
  SyncBodies(dt);
  SyncColliders();
  SettleSleep();
  NoteNewContacts();
  world.Step(dt, kVelocityIterations, kPositionIterations);
  sleep.EndStep();
  WriteBack();
  FindOverlaps();
  FindContacts();
  BuildEvents();
  Dispatch();
}

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(*this, scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float deltaTime) {
  assert(!impl_->isStepping && "PhysicsWorld::Step: an event handler stepped the world again");
  if (impl_->isStepping) return;
  impl_->isStepping = true;
  impl_->Step(deltaTime);
  impl_->isStepping = false;
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  const int a = CheckedLayer(layerA);
  const int b = CheckedLayer(layerB);
  auto set = [collide](std::uint32_t& row, int bit) {
    row = collide ? (row | (1u << bit)) : (row & ~(1u << bit));
  };
  set(impl_->layerMatrix[a], b);
  set(impl_->layerMatrix[b], a);
  impl_->DropAllSeats();
  for (auto& s : impl_->colliders) {
    if (s->fixture != nullptr) s->fixture->Refilter();
  }
  impl_->sleep.WakeAll();
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  return impl_->LayersCollide(CheckedLayer(layerA), CheckedLayer(layerB));
}

int PhysicsWorld::OverlapCircle(Vec3 center, float radius, std::vector<Collider*>& out,
                                std::uint32_t layerMask) {
  out.clear();
  const Vec2 c{center.x, center.z};
  for (ColliderState* s : impl_->active) {
    const GameObject& o = s->collider->gameObject();
    if (o.isDestroyPending()) continue;
    if (((layerMask >> CheckedLayer(o.layer())) & 1u) == 0) continue;
    if (OverlapsCircle(impl_->WorldShape(*s), c, radius)) out.push_back(s->collider);
  }
  return static_cast<int>(out.size());
}

void PhysicsWorld::VisitPairs(bool triggers, PairVisitor visit, void* context) const {
  const std::vector<Impl::Pair>& set = triggers ? impl_->overlaps : impl_->contacts;
  for (std::size_t i = 0; i < set.size(); ++i) {
    const Impl::Pair p = set[i];
    visit(context, *p.a->collider, *p.b->collider);
  }
}

int PhysicsWorld::overlapCount() const {
  return static_cast<int>(impl_->overlaps.size());
}

int PhysicsWorld::contactCount() const {
  return static_cast<int>(impl_->contacts.size());
}

void PhysicsWorld::AttachCollider(Collider& collider) {
  impl_->Attach(collider);
}

void PhysicsWorld::DetachCollider(Collider& collider) {
  if (collider.state_ != nullptr) impl_->Detach(*collider.state_, true);
}

void PhysicsWorld::ForgetCollider(Collider& collider) {
  impl_->Forget(collider);
}

void PhysicsWorld::MarkShapeChanged(Collider& collider) {
  if (ColliderState* s = collider.state_) {
    s->isWorldValid = false;
    s->isShapeDirty = true;
    impl_->MarkDirty(*s);
  }
}

void PhysicsWorld::EnsureBody(Rigidbody& body) {
  impl_->EnsureBody(body);
}

void PhysicsWorld::ForgetBody(Rigidbody& body) {
  impl_->ForgetBody(body);
}

void PhysicsWorld::ApplyKinematic(Rigidbody& body) {
  impl_->ApplyKinematic(body);
}

Vec3 PhysicsWorld::BodyVelocity(const Rigidbody& body) const {
  if (body.state_ == nullptr) return Vec3{0.0f};
  const b2Vec2 v = body.state_->Velocity();
  return Vec3{v.x, 0.0f, v.y};
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& body, Vec3 velocity) {
  BodyState& s = impl_->EnsureBody(body);
  if (body.isKinematic_) return;  // scripts move kinematic bodies; velocity would drift them
  s.body->SetLinearVelocity(b2Vec2(velocity.x, velocity.z));
}

void PhysicsWorld::MoveBodyPosition(Rigidbody& body, Vec3 position) {
  BodyState& s = impl_->EnsureBody(body);
  impl_->MarkDirty(s);
  s.isMovePending = true;
  s.moveTarget.Set(position.x, position.z);
}

void PhysicsWorld::MoveBodyRotation(Rigidbody& body, Quat rotation) {
  BodyState& s = impl_->EnsureBody(body);
  impl_->MarkDirty(s);
  s.isRotationPending = true;
  s.pendingRotation = glm::normalize(rotation);
}

}  // namespace engine

// Box2D times every step for a profile this game never reads: about ten wall-clock reads a
// step, a twentieth of a headless step. The library calls its timer through the dynamic
// linker, which binds those calls to the program's own definitions first, so these quiet ones
// stand in for it and the profile reads zero. Nothing else in Box2D looks at its timers.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
  return 0.0f;
}
