// Brings the colliders in line with their objects before a step: all of them after a change
// of bodies or hierarchy, otherwise only those whose object changed.
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cassert>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

using physics_detail::CheckedLayer;

void PhysicsWorld::Impl::SyncColliders() {
  // A collider's body changes only with a body added or removed or a parent changed.
  const bool isResolvingAll = isHostsDirty || scene.hierarchyVersion() != seenHierarchy;
  isHostsDirty = false;
  seenHierarchy = scene.hierarchyVersion();
  if (isResolvingAll) {
    SyncAll();
  } else {
    SyncDirty();
  }
  isAnyTrigger = triggerCount > 0;
#ifndef NDEBUG
  // What the full sync would have left: nothing missed, `moving` as it would list them.
  std::size_t k = 0;
  for (ColliderState* s : active) {
    assert(IsSettled(*s) && !s->isDirty && s->isInMoving == (s->host != nullptr));
    if (s->host == nullptr) continue;
    assert(k < moving.size() && moving[k] == s);
    ++k;
  }
  assert(k == moving.size());
#endif
}

// Syncing adds bodies at most, never colliders to `active`.
void PhysicsWorld::Impl::SyncAll() {
  for (ColliderState* s : dirty) s->isDirty = false;
  dirty.clear();
  moving.clear();
  for (ColliderState* s : active) {
    s->isDirty = false;
    SyncCollider(*s, true);
    s->isInMoving = s->host != nullptr;
    if (s->isInMoving) moving.push_back(s);
  }
}

// Only the queued colliders, in creation order as the full sync would take them: the order
// fixtures are made in is the order of Box2D's contacts. Every other collider is settled.
void PhysicsWorld::Impl::SyncDirty() {
  std::sort(dirty.begin(), dirty.end(),
            [](const ColliderState* x, const ColliderState* y) { return x->seq < y->seq; });
  joined.clear();
  std::size_t j = 0;
  const auto syncFromDirty = [&](ColliderState& s) {
    if (!s.isDirty) return;  // a record given up and reused may be listed twice
    s.isDirty = false;
    SyncCollider(s, false);
    if (s.host != nullptr) joined.push_back(&s);
  };
  // A settled shape needs no look at the queue: the queued ones before it wait for the
  // next shape that is synced, which keeps their order.
  for (ColliderState* m : moving) {
    if (!m->isDirty) continue;
    for (; j < dirty.size() && dirty[j]->seq < m->seq; ++j) syncFromDirty(*dirty[j]);
    m->isDirty = false;
    SyncCollider(*m, false);
  }
  for (; j < dirty.size(); ++j) syncFromDirty(*dirty[j]);
  dirty.clear();
  for (ColliderState* s : joined) {
    s->isInMoving = true;
    moving.insert(std::upper_bound(moving.begin(), moving.end(), s,
                                   [](const ColliderState* x, const ColliderState* y) {
                                     return x->seq < y->seq;
                                   }),
                  s);
  }
}

// Whether the collider is as the last sync left it: same transform and layer, nothing
// switched or reshaped since. A change of kind switches it off and on, and what else the sync
// settles (its body, fixture and grid cells) changes only with those.
bool PhysicsWorld::Impl::IsSettled(const ColliderState& s) {
  const GameObject& o = *s.object;
  const bool isSettled = s.isHostKnown && !s.isShapeDirty &&
                         o.transformVersion() == s.syncedVersion && o.layer() == s.layer;
  assert(!isSettled ||
         (s.collider->isTrigger() == s.isTrigger && (s.isTrigger || s.fixture != nullptr) &&
          (s.host != nullptr || !s.cells.isEmpty() || s.isStaleStatic)));
  return isSettled;
}

void PhysicsWorld::Impl::SyncCollider(ColliderState& s, bool isResolvingAll) {
  // Zones on walkers are synced each step they move, and then only take note of it: their
  // shape is worked out when overlaps are looked for.
  if (!isResolvingAll && IsMovedZoneOnBody(s)) {
    s.syncedVersion = s.object->transformVersion();
    return;
  }
  SyncColliderFully(s, isResolvingAll);
}

// Whether the full sync would do nothing but note the transform version: a zone whose body,
// layer and shape are as they were, with no fixture and no grid cells to update.
bool PhysicsWorld::Impl::IsMovedZoneOnBody(const ColliderState& s) {
  return s.isHostKnown && s.host != nullptr && s.isTrigger && !s.isShapeDirty &&
         s.collider->isTrigger() && s.object->layer() == s.layer && s.fixture == nullptr &&
         s.staticBody == nullptr && s.cells.isEmpty();
}

void PhysicsWorld::Impl::SyncColliderFully(ColliderState& s, bool isResolvingAll) {
  GameObject& o = s.collider->gameObject();
  const unsigned version = o.transformVersion();
  const bool isMoved = version != s.syncedVersion;
  if (isResolvingAll || !s.isHostKnown) {
    BodyState* host = ResolveHost(o);
    if (!s.isHostKnown || host != s.host) {
      DropFixture(s);
      s.host = host;
      s.isHostKnown = true;
      s.isShapeDirty = true;
      QueueReseat(s);
    }
  }
  const int layer = CheckedLayer(o.layer());
  if (layer != s.layer) {
    s.layer = layer;
    QueueReseat(s);  // it may now pair differently
    if (s.fixture != nullptr) s.fixture->Refilter();
    sleep.WakeAll();
  }
  if (s.collider->isTrigger()) {
    DropFixture(s);
  } else if (isMoved || s.isShapeDirty || s.fixture == nullptr) {
    BuildFixture(s);
  }
  if (s.isTrigger != s.collider->isTrigger()) {
    s.isTrigger = !s.isTrigger;
    triggerCount += s.isTrigger ? 1 : -1;
  }
  if (s.host != nullptr) {
    if (!s.cells.isEmpty()) statics.Remove(&s, s.cells);
  } else if ((isMoved || s.isShapeDirty || s.cells.isEmpty()) && !s.isStaleStatic) {
    s.isStaleStatic = true;
    staleStatics.push_back(&s);
  }
  s.syncedVersion = version;
  s.isShapeDirty = false;
}

}  // namespace engine
