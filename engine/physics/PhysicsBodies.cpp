// Bodies on the floor plane: made for rigidbodies, kept out of Box2D while they have no
// solid shape, synced with their objects before each step and written back after it.
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <memory>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// The floor maps (x, z) to Box2D's (x, y); a yaw turns the other way there.
float BodyAngleOfYaw(float yaw) {
  return -yaw;
}

}  // namespace

using physics_detail::YawOf;

PhysicsWorld::BodyState& PhysicsWorld::Impl::EnsureBody(Rigidbody& rb) {
  if (rb.state_ != nullptr) return *rb.state_;
  GameObject& o = rb.gameObject();
  b2BodyDef def;
  def.type = rb.isKinematic_ ? b2_kinematicBody : b2_dynamicBody;
  const Vec3 p = o.position();
  def.position.Set(p.x, p.z);
  def.angle = BodyAngleOfYaw(YawOf(o.rotation()));
  def.fixedRotation = true;  // collisions never turn a body; only MoveRotation does
  def.bullet = !rb.isKinematic_;
  def.linearDamping = 0.0f;
  def.angularDamping = 0.0f;
  def.gravityScale = 0.0f;
  def.allowSleep = false;
  def.enabled = o.activeInHierarchy();
  std::unique_ptr<BodyState> state = spareBodies.Take();
  state->rigidbody = &rb;
  state->seq = nextSeq++;
  if (rb.isKinematic_) {
    state->body = nullptr;
    state->keptPosition = def.position;
    state->keptAngle = def.angle;
    state->keptVelocity.SetZero();
    state->isKeptEnabled = def.enabled;
  } else {
    state->body = world.CreateBody(&def);
  }
  state->syncedVersion = o.transformVersion();
  state->syncedPosition = def.position;
  rb.state_ = state.get();
  rb.world_ = &owner;
  Link(*state, o);
  bodies.push_back(std::move(state));
  isHostsDirty = true;  // colliders below it now belong to it
  isShownListDirty = true;
  return *rb.state_;
}

// Puts a body kept out of Box2D into it, as it stands.
b2Body& PhysicsWorld::Impl::Build(BodyState& s) {
  if (s.body != nullptr) return *s.body;
  b2BodyDef def;
  def.type = b2_kinematicBody;
  def.position = s.keptPosition;
  def.angle = s.keptAngle;
  def.linearVelocity = s.keptVelocity;
  def.fixedRotation = true;
  def.bullet = false;
  def.linearDamping = 0.0f;
  def.angularDamping = 0.0f;
  def.gravityScale = 0.0f;
  def.allowSleep = false;
  def.enabled = s.isKeptEnabled;
  s.body = world.CreateBody(&def);
  isShownListDirty = true;
  return *s.body;
}

// Box2D's SetTransform and SetEnabled(true) have its next step look for new contacts first;
// on a body kept out of Box2D they owe that to the world (see NoteNewContacts).
void PhysicsWorld::Impl::SetTransform(BodyState& s, b2Vec2 position, float angle) {
  if (s.body != nullptr) {
    s.body->SetTransform(position, angle);
    return;
  }
  s.keptPosition = position;
  s.keptAngle = angle;
  isNewContactsOwed = true;
}

void PhysicsWorld::Impl::SetEnabled(BodyState& s, bool isEnabled) {
  if (s.body != nullptr) {
    s.body->SetEnabled(isEnabled);
    return;
  }
  if (isEnabled && !s.isKeptEnabled) isNewContactsOwed = true;
  s.isKeptEnabled = isEnabled;
}

// A touched proxy (a refiltered shape) is paired at the start of the next step only when
// something asked for new contacts; a shapeless, asleep body that is set in place does that.
void PhysicsWorld::Impl::NoteNewContacts() {
  if (!isNewContactsOwed) return;
  isNewContactsOwed = false;
  contactMarker->SetTransform(b2Vec2_zero, 0.0f);
}

void PhysicsWorld::Impl::ForgetBody(Rigidbody& rb) {
  BodyState* s = rb.state_;
  if (s == nullptr) return;
  for (auto& c : colliders) {
    if (c->host != s) continue;
    if (c->fixture != nullptr && c->fixture->GetBody() == s->body) c->fixture = nullptr;
    c->host = nullptr;
    c->isHostKnown = false;
    c->isShapeDirty = true;
    c->isSeated = false;  // a later body may get this one's address
    LeaveMoving(*c);
    MarkDirty(*c);
  }
  if (s->body != nullptr) world.DestroyBody(s->body);
  s->body = nullptr;
  if (s->isDirty) std::erase(dirtyBodies, s);
  Unlink(rb.gameObject(), nullptr, s);
  const auto it = std::find_if(bodies.begin(), bodies.end(),
                               [s](const std::unique_ptr<BodyState>& b) { return b.get() == s; });
  spareBodies.Give(std::move(*it));
  bodies.erase(it);
  isShownListDirty = true;
  rb.state_ = nullptr;
  rb.world_ = nullptr;
  isHostsDirty = true;
}

void PhysicsWorld::Impl::ApplyKinematic(Rigidbody& rb) {
  BodyState& s = EnsureBody(rb);
  if (s.body == nullptr && rb.isKinematic_) {
    // Kept out of Box2D and staying kinematic; the bodies in it wake as after any switch.
    sleep.WakeAll();
    s.keptVelocity.SetZero();
    return;
  }
  b2Body& body = Build(s);
  body.SetType(rb.isKinematic_ ? b2_kinematicBody : b2_dynamicBody);
  isShownListDirty = true;
  sleep.WakeAll();
  body.SetBullet(!rb.isKinematic_);
  if (rb.isKinematic_) body.SetLinearVelocity(b2Vec2_zero);
}

// The bodies whose object moved, was shown or hidden, or that were given a move, in creation
// order as a walk over all would take them; every other body is as the last sync left it.
void PhysicsWorld::Impl::SyncBodies(float dt) {
  std::sort(dirtyBodies.begin(), dirtyBodies.end(),
            [](const BodyState* x, const BodyState* y) { return x->seq < y->seq; });
  for (BodyState* s : dirtyBodies) {
    s->isDirty = false;
    SyncBody(*s, dt);
  }
  dirtyBodies.clear();
#ifndef NDEBUG
  for (auto& b : bodies) {
    const GameObject& o = b->rigidbody->gameObject();
    assert(b->IsEnabled() == o.activeInHierarchy());
    assert(!o.activeInHierarchy() || (!b->isRotationPending && !b->isMovePending &&
                                      o.transformVersion() == b->syncedVersion));
  }
#endif
}

void PhysicsWorld::Impl::SyncBody(BodyState& s, float dt) {
  GameObject& o = s.rigidbody->gameObject();
  const bool isShown = o.activeInHierarchy();
  if (s.IsEnabled() != isShown) {
    SetEnabled(s, isShown);
    s.isShapeMoved = true;
    isShownListDirty = true;
  }
  if (!isShown) return;  // a pending move waits until it is shown
  if (o.transformVersion() != s.syncedVersion) {
    const Vec3 p = o.position();
    s.syncedPosition.Set(p.x, p.z);
    SetTransform(s, s.syncedPosition, BodyAngleOfYaw(s.heading.Yaw(o.rotation())));
    s.syncedVersion = o.transformVersion();
    s.isShapeMoved = true;
  }
  if (s.isRotationPending) {
    s.isRotationPending = false;
    s.isRotationWriteBack = true;
    SetTransform(s, s.Position(), BodyAngleOfYaw(YawOf(s.pendingRotation)));
    s.isShapeMoved = true;
  }
  if (s.isMovePending) {
    s.isMovePending = false;
    if (dt > 0.0f) {
      s.isMoving = true;
      s.velocityBeforeMove = s.Velocity();
      s.SetVelocity((1.0f / dt) * (s.moveTarget - s.Position()));
    } else {
      SetTransform(s, s.moveTarget, s.Angle());
      s.isShapeMoved = true;
    }
  }
  if ((s.isMoving || s.isRotationWriteBack) && s.Type() == b2_kinematicBody) {
    kinematicWrites.push_back(&s);
  }
}

// Hidden bodies are left out of the rest of the step; a list of the shown ones, kept until
// a body is added, removed, shown or hidden, spares walking past them.
void PhysicsWorld::Impl::ListShownBodies() {
  if (!isShownListDirty) return;
  isShownListDirty = false;
  shownDynamic.clear();
  shownKinematic.clear();
  for (auto& s : bodies) {
    if (s->body == nullptr || !s->body->IsEnabled()) continue;
    const b2BodyType type = s->body->GetType();
    if (type == b2_dynamicBody) shownDynamic.push_back(s.get());
    if (type == b2_kinematicBody) shownKinematic.push_back(s.get());
  }
}

// Dynamic bodies first: a moved one wakes the sleeping bodies it may reach.
void PhysicsWorld::Impl::SettleSleep() {
  ListShownBodies();
  // Read here for the last time this step; each record starts afresh for the next one.
  // A moved dynamic body is noted for the kinematic bodies it may wake; with none in Box2D
  // there is nothing to wake.
  const bool isAnyKinematic = !shownKinematic.empty();
  for (BodyState* s : shownDynamic) {
    if (isAnyKinematic) sleep.NoteDynamic(*s->body, s->isShapeMoved);
    s->isShapeMoved = false;
  }
  for (BodyState* s : shownKinematic) {
    sleep.SettleKinematic(*s->body, s->isShapeMoved);
    s->isShapeMoved = false;
  }
}

// Box2D moves the dynamic bodies, and kinematic ones only when given a move or a turn; the
// others are where the sync put them. In creation order: a body may carry another.
void PhysicsWorld::Impl::WriteBack() {
  std::size_t k = 0;
  for (BodyState* d : shownDynamic) {
    for (; k < kinematicWrites.size() && kinematicWrites[k]->seq < d->seq; ++k) {
      WriteBack(*kinematicWrites[k]);
    }
    WriteBack(*d);
  }
  for (; k < kinematicWrites.size(); ++k) WriteBack(*kinematicWrites[k]);
  kinematicWrites.clear();
}

void PhysicsWorld::Impl::WriteBack(BodyState& s) {
  if (s.isMoving) {
    s.isMoving = false;
    if (s.Type() == b2_kinematicBody) {
      SetTransform(s, s.moveTarget, s.Angle());
      s.SetVelocity(b2Vec2_zero);
      s.isShapeMoved = true;
    } else {
      s.body->SetLinearVelocity(s.velocityBeforeMove);
    }
  }
  const b2Vec2 p = s.Position();
  const bool isMoved = p != s.syncedPosition;
  if (!isMoved && !s.isRotationWriteBack) return;
  GameObject& o = s.rigidbody->gameObject();
  if (isMoved && s.isRotationWriteBack) {
    o.SetPositionAndRotation(Vec3{p.x, o.position().y, p.y}, s.pendingRotation);
  } else if (isMoved) {
    o.SetPosition(Vec3{p.x, o.position().y, p.y});
  } else {
    o.SetRotation(s.pendingRotation);
  }
  s.isRotationWriteBack = false;
  // Our own write must not count as a script moving the object.
  s.syncedPosition = p;
  s.syncedVersion = o.transformVersion();
}

}  // namespace engine
