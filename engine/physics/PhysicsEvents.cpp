// Turns the change in overlaps and contacts into enter, stay and exit events, in the same
// order on every run, and delivers them to the scripts.
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cstddef>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Turns the difference between the old and the new pair list into events; the new list
// becomes current and keeps who has been told about each pair.
void PhysicsWorld::Impl::Merge(std::vector<Pair>& current, std::vector<Pair>& next, EventKind enter,
                               EventKind exit) {
  // Most steps the pairs are those of the last one; the run they share needs no ordering.
  std::size_t i = 0;
  const std::size_t shared = std::min(current.size(), next.size());
  for (; i < shared && current[i].seqA == next[i].seqA && current[i].seqB == next[i].seqB; ++i) {
    next[i].isAnnouncedA = current[i].isAnnouncedA;
    next[i].isAnnouncedB = current[i].isAnnouncedB;
  }
  std::size_t j = i;
  while (i < current.size() || j < next.size()) {
    if (j == next.size() || (i < current.size() && KeyLess(current[i], next[j]))) {
      const Pair& p = current[i++];
      if (p.isAnnouncedA || p.isAnnouncedB) {
        events.push_back(Event{exit, p.a, p.b, p.isAnnouncedA, p.isAnnouncedB});
      }
    } else if (i == current.size() || KeyLess(next[j], current[i])) {
      const Pair& p = next[j++];
      events.push_back(Event{enter, p.a, p.b, false, false});
    } else {
      next[j].isAnnouncedA = current[i].isAnnouncedA;
      next[j].isAnnouncedB = current[i].isAnnouncedB;
      ++i;
      ++j;
    }
  }
  current.swap(next);
  next.clear();
}

void PhysicsWorld::Impl::BuildEvents() {
  events.clear();
  if (!isOverlapListKept) {
    Merge(overlaps, nextOverlaps, EventKind::TriggerEnter, EventKind::TriggerExit);
  }
  Merge(contacts, nextContacts, EventKind::CollisionEnter, EventKind::CollisionExit);
  std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
    if (x.kind != y.kind) return x.kind < y.kind;
    return x.a->seq != y.a->seq ? x.a->seq < y.a->seq : x.b->seq < y.b->seq;
  });
  // Stays sort last and in pair order, which is the order of the overlap list already.
  for (const Pair& p : overlaps) events.push_back(Event{EventKind::TriggerStay, p.a, p.b});
}

void PhysicsWorld::Impl::Dispatch() {
  // By index and by value: handlers switch colliders off, which delivers exits in between.
  for (std::size_t i = 0; i < events.size(); ++i) {
    // Most zones have no stay handler on either side; asked as late as Handle would ask.
    const Event& next = events[i];
    if (next.kind == EventKind::TriggerStay && !MayStay(*next.a) && !MayStay(*next.b)) continue;
    const Event e = next;
    Handle(e);
  }
  events.clear();
}

// Whether an object Deliver reaches may ever have had a stay handler; IsHandled is never
// true without it.
bool PhysicsWorld::Impl::MayStay(const ColliderState& s) {
  if (s.object->MayHandle(GameObject::kTriggerStay)) return true;
  return s.host != nullptr && s.host->rigidbody->gameObject().MayHandle(GameObject::kTriggerStay);
}

void PhysicsWorld::Impl::Handle(const Event& e) {
  switch (e.kind) {
    case EventKind::TriggerExit:
    case EventKind::CollisionExit:
      // The pair is over already; each side that heard the enter hears the exit.
      if (e.isAnnouncedA) Deliver(e.kind, *e.a, *e.b);
      if (e.isAnnouncedB) Deliver(e.kind, *e.b, *e.a);
      return;
    case EventKind::TriggerEnter:
    case EventKind::CollisionEnter: {
      std::vector<Pair>& set = e.kind == EventKind::TriggerEnter ? overlaps : contacts;
      // Look the pair up again before each side: a handler may have ended it.
      Pair* p = FindPair(set, e.a, e.b);
      if (p == nullptr) return;
      if (IsReceiving(*e.a)) {
        p->isAnnouncedA = true;
        Deliver(e.kind, *e.a, *e.b);
      }
      p = FindPair(set, e.a, e.b);
      if (p == nullptr) return;
      if (IsReceiving(*e.b)) {
        p->isAnnouncedB = true;
        Deliver(e.kind, *e.b, *e.a);
      }
      return;
    }
    case EventKind::TriggerStay: {
      // Most zones have no stay handler on either side; those pairs cost no lookup.
      const bool isToA = IsHandled(*e.a, GameObject::kTriggerStay);
      Pair* p = nullptr;
      if (isToA || IsHandled(*e.b, GameObject::kTriggerStay)) p = FindStay(e.a, e.b);
      if (p == nullptr) return;
      if (isToA && p->isAnnouncedA && IsReceiving(*e.a)) Deliver(e.kind, *e.a, *e.b);
      if (!IsHandled(*e.b, GameObject::kTriggerStay)) return;
      p = FindStay(e.a, e.b);
      if (p != nullptr && p->isAnnouncedB && IsReceiving(*e.b)) Deliver(e.kind, *e.b, *e.a);
      return;
    }
  }
}

// Stays come in the order of `overlaps`: the pair last found, or the one after it, is tried
// before a search.
PhysicsWorld::Impl::Pair* PhysicsWorld::Impl::FindStay(ColliderState* a, ColliderState* b) {
  for (std::size_t i = stayHint; i < overlaps.size() && i <= stayHint + 1; ++i) {
    if (overlaps[i].a == a && overlaps[i].b == b) {
      stayHint = i;
      return &overlaps[i];
    }
  }
  Pair* p = FindPair(overlaps, a, b);
  if (p != nullptr) stayHint = static_cast<std::size_t>(p - overlaps.data());
  return p;
}

// Whether a script that Deliver would reach overrides the handler.
bool PhysicsWorld::Impl::IsHandled(const ColliderState& self, unsigned char handler) {
  const GameObject& o = self.collider->gameObject();
  if (IsHandledOn(o, handler)) return true;
  return self.host != nullptr && &self.host->rigidbody->gameObject() != &o &&
         IsHandledOn(self.host->rigidbody->gameObject(), handler);
}

bool PhysicsWorld::Impl::IsHandledOn(const GameObject& o, unsigned char handler) {
  if (!o.MayHandle(handler)) return false;
  for (const auto& c : o.components()) {
    if (c->Overrides(handler)) return true;
  }
  return false;
}

// To the scripts of the collider's object and, for a child shape of a body, of the body's.
void PhysicsWorld::Impl::Deliver(EventKind kind, ColliderState& self, ColliderState& other) {
  GameObject& o = self.collider->gameObject();
  Send(o, kind, *other.collider);
  if (self.host != nullptr) {
    GameObject& bodyObject = self.host->rigidbody->gameObject();
    if (&bodyObject != &o) Send(bodyObject, kind, *other.collider);
  }
}

unsigned char PhysicsWorld::Impl::HandlerOf(EventKind kind) {
  switch (kind) {
    case EventKind::TriggerEnter:
      return GameObject::kTriggerEnter;
    case EventKind::TriggerStay:
      return GameObject::kTriggerStay;
    case EventKind::TriggerExit:
      return GameObject::kTriggerExit;
    case EventKind::CollisionEnter:
      return GameObject::kCollisionEnter;
    case EventKind::CollisionExit:
      return GameObject::kCollisionExit;
  }
  return 0;
}

void PhysicsWorld::Impl::Send(GameObject& o, EventKind kind, Collider& other) {
  const auto& components = o.components();
  const std::size_t count = components.size();  // scripts added by a handler wait
  for (std::size_t i = 0; i < count; ++i) {
    Component& c = *components[i];
    if (!c.awoken() || !c.Overrides(HandlerOf(kind))) continue;
    switch (kind) {
      case EventKind::TriggerEnter:
        c.OnTriggerEnter(other);
        break;
      case EventKind::TriggerStay:
        c.OnTriggerStay(other);
        break;
      case EventKind::TriggerExit:
        c.OnTriggerExit(other);
        break;
      case EventKind::CollisionEnter:
        c.OnCollisionEnter(other);
        break;
      case EventKind::CollisionExit:
        c.OnCollisionExit(other);
        break;
    }
  }
}

}  // namespace engine
