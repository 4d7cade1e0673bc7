// Zone overlaps, tested only for candidate pairs whose enlarged boxes meet, and the touching
// contacts Box2D reports for solid shapes.
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// How far a shape on a body may stray from where its candidate partners were found before they
// are looked up again: most steps a walker moves a few centimetres.
constexpr float kSeatMargin = 1.5f;

}  // namespace

// Only pairs whose enlarged boxes meet are tested, and only again when one of the two moved.
// A shape on a body keeps its candidates while its box stays inside the enlarged one; any
// change of what they were found for finds its candidates again (Reseat).
void PhysicsWorld::Impl::FindOverlaps() {
  nextOverlaps.clear();
  isOverlapListKept = false;
  RefileStatics();
  if (!isAnyTrigger) {
    // Nothing pairs; candidates kept meanwhile would go stale as shapes move.
    DropAllSeats();
    return;
  }
  // Read once: queuing a shape grows a list, which the compiler must assume may change it.
  const bool isAllToSeat = isSeatingAll;
  for (ColliderState* s : moving) {
    if (IsPending(*s)) continue;
    const FloorShape& w = WorldShape(*s);
    if (isAllToSeat || !s->isSeated || s->isReseating) {
      QueueReseat(*s);
      continue;
    }
    // Changes of body, layer or kind queue the shape when they happen (SyncCollider).
    assert(s->seatHost == s->host && s->seatLayer == s->layer && s->isSeatTrigger == s->isTrigger);
    if (s->seatStamp == s->worldStamp) continue;
    if (!(w.boundsMin.x >= s->seatMin.x) || !(w.boundsMin.y >= s->seatMin.y) ||
        !(w.boundsMax.x <= s->seatMax.x) || !(w.boundsMax.y <= s->seatMax.y)) {
      QueueReseat(*s);
    } else {
      s->seatStamp = s->worldStamp;
    }
  }
  if (isSeatingAll) {
    isSeatingAll = false;
    candidates.Clear();
    for (ColliderState* s : active) {
      if (s->host == nullptr) QueueReseat(*s);
    }
  }
  if (!reseats.empty()) Reseat();
  // Most steps find the pairs of the last one: while they come in the order `overlaps` lists
  // them, nothing is copied, and when all of them came and no more, the list stays as it is.
  bool isKeeping = true;
  // Only `nextOverlaps` grows below; the old list is walked by pointer, `kept` past the last
  // pair found again.
  const Pair* const first = overlaps.data();
  const Pair* const oldEnd = first + overlaps.size();
  const Pair* kept = first;
  for (auto& c : candidates) {
    const std::uint64_t stamp = std::max(c.a->worldStamp, c.b->worldStamp);
    if (stamp > c.testedAt) {
      c.isOverlapping = IsOverlapping(c.a, c.b);
      c.testedAt = stamp;
    }
    if (c.isOverlapping && !IsPending(*c.a) && !IsPending(*c.b)) {
      if (isKeeping) {
        if (kept != oldEnd && kept->seqA == c.seqA && kept->seqB == c.seqB) {
          ++kept;
          continue;
        }
        isKeeping = false;
        nextOverlaps.assign(first, kept);
      }
      // A candidate pair is in creation order already.
      Pair p;
      p.a = c.a;
      p.b = c.b;
      p.seqA = c.seqA;
      p.seqB = c.seqB;
      nextOverlaps.push_back(p);
    }
  }
  if (!isKeeping) return;
  isOverlapListKept = kept == oldEnd;
  if (!isOverlapListKept) nextOverlaps.assign(first, kept);
}

// Forgets the candidates of every queued shape and finds them again for where it is now.
void PhysicsWorld::Impl::Reseat() {
  for (ColliderState* x : reseats) {
    x->isSeated = x->isOn && !IsPending(*x) && (x->host != nullptr || !x->cells.isEmpty());
    if (!x->isSeated) continue;
    const FloorShape& w = WorldShape(*x);
    const Vec2 margin{x->host != nullptr ? kSeatMargin : 0.0f};
    x->seatMin = w.boundsMin - margin;
    x->seatMax = w.boundsMax + margin;
    x->seatStamp = x->worldStamp;
    x->seatHost = x->host;
    x->seatLayer = x->layer;
    x->isSeatTrigger = x->isTrigger;
  }
  candidates.DropIf([](const ColliderState& s) { return s.isReseating; });
  for (ColliderState* x : reseats) {
    if (x->isSeated) FindCandidates(*x);
  }
  candidates.Commit();
  for (ColliderState* x : reseats) x->isReseating = false;
  reseats.clear();
}

// Lists x with every seated shape whose box meets its own and that it could ever overlap
// with the settings both have now.
void PhysicsWorld::Impl::FindCandidates(ColliderState& x) {
  const auto consider = [&](ColliderState& y) {
    if (x.seatMax.x < y.seatMin.x || y.seatMax.x < x.seatMin.x || x.seatMax.y < y.seatMin.y ||
        y.seatMax.y < x.seatMin.y) {
      return;
    }
    if (!x.isTrigger && !y.isTrigger) return;
    if (x.host == y.host) return;  // also x itself
    if (!y.isSeated || !LayersCollide(x.layer, y.layer)) return;
    if (y.isReseating && y.seq < x.seq) return;  // that one's own search lists the pair
    if (IsPending(y)) return;
    candidates.Add(x, y);
  };
  if (x.host != nullptr) {
    ++visitStamp;
    statics.Visit(x.seatMin, x.seatMax, [&](ColliderState& y) {
      if (y.visitStamp == visitStamp) return;
      y.visitStamp = visitStamp;
      consider(y);
    });
  }
  for (ColliderState* y : moving) consider(*y);
}

void PhysicsWorld::Impl::Unseat(ColliderState& s) {
  s.isSeated = false;
  if (!candidates.isEmpty()) candidates.DropIf([&s](const ColliderState& x) { return &x == &s; });
}

// Everything is sought afresh at the next step that pairs.
void PhysicsWorld::Impl::DropAllSeats() {
  for (ColliderState* x : reseats) x->isReseating = false;
  reseats.clear();
  candidates.Clear();
  isSeatingAll = true;
}

void PhysicsWorld::Impl::RefileStatics() {
  if (!statics.isFramed() && !staleStatics.empty()) {
    Vec2 min = WorldShape(*staleStatics.front()).boundsMin;
    Vec2 max = staleStatics.front()->world.boundsMax;
    for (ColliderState* s : staleStatics) {
      const FloorShape& w = WorldShape(*s);
      min = glm::min(min, w.boundsMin);
      max = glm::max(max, w.boundsMax);
    }
    statics.Frame(min, max);
  }
  for (ColliderState* s : staleStatics) {
    s->isStaleStatic = false;
    if (s->isOn && s->host == nullptr) {
      const FloorShape& w = WorldShape(*s);
      // Filed and seated with the shape it has now (a spinning pickup): its pairs hold.
      if (!s->isSeated || s->seatStamp != s->worldStamp || s->seatHost != nullptr ||
          s->cells.isEmpty()) {
        QueueReseat(*s);
      }
      statics.Place(s, s->cells, w.boundsMin, w.boundsMax);
    } else {
      QueueReseat(*s);
      statics.Remove(s, s->cells);
    }
  }
  staleStatics.clear();
}

void PhysicsWorld::Impl::FindContacts() {
  nextContacts.clear();
  for (b2Contact* c = world.GetContactList(); c != nullptr; c = c->GetNext()) {
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    ColliderState* a = StateOf(c->GetFixtureA());
    ColliderState* b = StateOf(c->GetFixtureB());
    if (!a->isOn || !b->isOn) continue;
    if (a->object->isDestroyPending()) continue;
    if (b->object->isDestroyPending()) continue;
    if (!LayersCollide(a->layer, b->layer)) continue;
    nextContacts.push_back(MakePair(a, b));
  }
  std::sort(nextContacts.begin(), nextContacts.end(), kKeyLess);
}

}  // namespace engine
