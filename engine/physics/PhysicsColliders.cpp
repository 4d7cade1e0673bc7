// Colliders switched on and off (with the exits owed), the record that ties an object to its
// colliders and bodies, and the Box2D fixtures of solid colliders.
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/FreeSlots.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Below this a child shape has not moved on its body; float noise must not rebuild fixtures.
constexpr float kPoseTolerance = 1e-4f;
constexpr float kTwoPi = 6.2831853f;

float BodyAngleOf(const FloorShape& s) {
  return std::atan2(s.axisX.y, s.axisX.x);
}

bool Near(float a, float b) {
  return std::fabs(a - b) <= kPoseTolerance;
}
bool Near(b2Vec2 a, b2Vec2 b) {
  return Near(a.x, b.x) && Near(a.y, b.y);
}
bool NearAngle(float a, float b) {
  return Near(std::remainder(a - b, kTwoPi), 0.0f);
}

bool Same(const physics_detail::FixturePlan& a, const physics_detail::FixturePlan& b) {
  if (a.isCircle != b.isCircle || !Near(a.center, b.center)) return false;
  if (a.isCircle) return Near(a.radius, b.radius);
  return Near(a.half, b.half) && NearAngle(a.angle, b.angle);
}

}  // namespace

using physics_detail::FixturePlan;

void PhysicsWorld::Impl::Attach(Collider& c) {
  ColliderState* s = c.state_;
  if (s == nullptr) {
    std::unique_ptr<ColliderState> state = spareColliders.Take();
    state->collider = &c;
    state->object = &c.gameObject();
    state->seq = nextSeq++;
    s = state.get();
    colliders.push_back(std::move(state));
    c.state_ = s;
    c.world_ = &owner;
    Link(*s, c.gameObject());
  }
  if (s->isOn) return;
  s->isOn = true;
  s->isHostKnown = false;
  s->isWorldValid = false;
  s->isShapeDirty = true;
  MarkDirty(*s);
  c.isInWorld_ = true;
  // Found at the next step, like every new overlap: enter events come from a step.
  const auto at = std::upper_bound(
      active.begin(), active.end(), s,
      [](const ColliderState* x, const ColliderState* y) { return x->seq < y->seq; });
  active.insert(at, s);
  if (s->isTrigger) ++triggerCount;
}

void PhysicsWorld::Impl::RemoveFromActive(ColliderState& s) {
  const auto at = std::lower_bound(
      active.begin(), active.end(), &s,
      [](const ColliderState* x, const ColliderState* y) { return x->seq < y->seq; });
  if (at == active.end() || *at != &s) return;
  active.erase(at);
  if (s.isTrigger) --triggerCount;
}

// Switches a collider off and, when `isSendingExits`, sends the exits of its overlaps and
// contacts at once, to both sides.
void PhysicsWorld::Impl::Detach(ColliderState& s, bool isSendingExits) {
  if (!s.isOn) return;
  s.isOn = false;
  s.collider->isInWorld_ = false;
  statics.Remove(&s, s.cells);
  Unseat(s);
  RemoveFromActive(s);
  LeaveMoving(s);
  const std::size_t start = exitQueue.size();
  auto take = [&](std::vector<Pair>& set, EventKind kind) {
    for (const Pair& p : set) {
      if (p.a != &s && p.b != &s) continue;
      if (isSendingExits && (p.isAnnouncedA || p.isAnnouncedB)) {
        exitQueue.push_back(Event{kind, p.a, p.b, p.isAnnouncedA, p.isAnnouncedB});
      }
    }
    std::erase_if(set, [&s](const Pair& p) { return p.a == &s || p.b == &s; });
  };
  take(overlaps, EventKind::TriggerExit);
  take(contacts, EventKind::CollisionExit);
  DropFixture(s);
  // Handlers may switch more colliders off; those queue and deliver behind this range.
  for (std::size_t i = start; i < exitQueue.size(); ++i) {
    const Event e = exitQueue[i];
    Handle(e);
  }
  exitQueue.erase(exitQueue.begin() + static_cast<std::ptrdiff_t>(start), exitQueue.end());
}

void PhysicsWorld::Impl::Forget(Collider& c) {
  ColliderState* s = c.state_;
  if (s == nullptr) return;
  assert(!isStepping && "a collider was destroyed while physics delivered events");
  Detach(*s, false);
  DropFixture(*s);
  if (s->isDirty) std::erase(dirty, s);
  Unlink(s->collider->gameObject(), s, nullptr);
  const auto it =
      std::find_if(colliders.begin(), colliders.end(),
                   [s](const std::unique_ptr<ColliderState>& x) { return x.get() == s; });
  spareColliders.Give(std::move(*it));
  colliders.erase(it);
  c.state_ = nullptr;
  c.world_ = nullptr;
  c.isInWorld_ = false;
}

// The record of the object's colliders and bodies, made for the first of them.
PhysicsWorld::Impl::Watch& PhysicsWorld::Impl::WatchOf(GameObject& o) {
  if (o.physicsMark() == 0) {
    const std::uint32_t index = TakeSlot(freeWatches, watches);
    o.SetPhysicsMark(index + 1);
  }
  return watches[o.physicsMark() - 1];
}

void PhysicsWorld::Impl::Link(ColliderState& s, GameObject& o) {
  Watch& w = WatchOf(o);
  s.nextOnObject = w.colliders;
  w.colliders = &s;
}

void PhysicsWorld::Impl::Link(BodyState& s, GameObject& o) {
  Watch& w = WatchOf(o);
  s.nextOnObject = w.bodies;
  w.bodies = &s;
}

// Drops the object's record with its last collider or body.
void PhysicsWorld::Impl::Unlink(GameObject& o, ColliderState* collider, BodyState* body) {
  const std::uint32_t index = o.physicsMark() - 1;
  Watch& w = watches[index];
  if (collider != nullptr) Unchain(w.colliders, *collider);
  if (body != nullptr) Unchain(w.bodies, *body);
  if (w.colliders != nullptr || w.bodies != nullptr) return;
  o.SetPhysicsMark(0);
  w = Watch{};
  freeWatches.push_back(index);
}

// Objects changed since the last step: their colliders and bodies are to be synced.
void PhysicsWorld::Impl::TakeChanges() {
  scene.TakeMarkedChanges(marked);
  for (GameObject* o : marked) {
    if (o->physicsMark() == 0) continue;
    const Watch& w = watches[o->physicsMark() - 1];
    for (ColliderState* s = w.colliders; s != nullptr; s = s->nextOnObject) MarkDirty(*s);
    for (BodyState* s = w.bodies; s != nullptr; s = s->nextOnObject) MarkDirty(*s);
  }
}

void PhysicsWorld::Impl::DropFixture(ColliderState& s) {
  if (s.fixture != nullptr) {
    s.fixture->GetBody()->DestroyFixture(s.fixture);
    s.fixture = nullptr;
  }
  if (s.staticBody != nullptr) {
    world.DestroyBody(s.staticBody);
    s.staticBody = nullptr;
  }
}

PhysicsWorld::BodyState* PhysicsWorld::Impl::ResolveHost(GameObject& o) {
  for (GameObject* p = &o; p != nullptr; p = p->parent()) {
    if (Rigidbody* rb = p->GetComponent<Rigidbody>()) return &EnsureBody(*rb);
  }
  return nullptr;
}

// Makes the Box2D fixture match the collider's current shape and place.
void PhysicsWorld::Impl::BuildFixture(ColliderState& s) {
  const FloorShape& w = WorldShape(s);
  const float worldAngle = BodyAngleOf(w);
  const b2Vec2 worldCenter(w.center.x, w.center.y);
  FixturePlan plan;
  plan.isCircle = w.isCircle;
  plan.half.Set(w.halfSize.x, w.halfSize.y);
  plan.radius = w.radius;
  b2Body* target;
  if (s.host != nullptr) {
    target = &Build(*s.host);
    s.host->isShapeMoved = true;
    const b2Transform& xf = target->GetTransform();
    plan.center = b2MulT(xf, worldCenter);
    plan.angle = worldAngle - xf.q.GetAngle();
  } else {
    if (s.staticBody == nullptr) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = worldCenter;
      def.angle = worldAngle;
      s.staticBody = world.CreateBody(&def);
    } else if (s.staticBody->GetPosition() != worldCenter ||
               s.staticBody->GetAngle() != worldAngle) {
      s.staticBody->SetTransform(worldCenter, worldAngle);
    }
    target = s.staticBody;
  }
  if (s.fixture != nullptr && s.fixture->GetBody() == target && Same(plan, s.built)) return;
  if (s.fixture != nullptr) {
    s.fixture->GetBody()->DestroyFixture(s.fixture);
    s.fixture = nullptr;
  }
  b2CircleShape circle;
  b2PolygonShape box;
  b2FixtureDef def;
  if (plan.isCircle) {
    circle.m_p = plan.center;
    circle.m_radius = plan.radius;
    def.shape = &circle;
  } else {
    box.SetAsBox(plan.half.x, plan.half.y, plan.center, plan.angle);
    def.shape = &box;
  }
  def.density = 1.0f;
  def.friction = 0.0f;  // walls let the cook slide along them
  def.restitution = 0.0f;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&s);
  s.fixture = target->CreateFixture(&def);
  s.built = plan;
}

}  // namespace engine
