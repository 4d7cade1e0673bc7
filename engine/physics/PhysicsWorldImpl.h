// The physics world's working state, shared by the files that carry out its step.
#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/CandidatePairs.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FloorShape.h"
#include "engine/physics/KinematicSleep.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeGrid.h"
#include "engine/physics/Spares.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Scene;

struct PhysicsWorld::Impl {
  using EventKind = physics_detail::EventKind;

  // The colliders of one object; the object's physics mark is its index plus one.
  struct Watch {
    ColliderState* colliders = nullptr;
    BodyState* bodies = nullptr;
  };

  // An overlap or contact; `a` is always the older collider. The creation numbers ride along
  // so sorting and searching the lists need not reach into the colliders.
  struct Pair {
    ColliderState* a = nullptr;
    ColliderState* b = nullptr;
    std::uint64_t seqA = 0;
    std::uint64_t seqB = 0;
    bool isAnnouncedA = false;  // a's side got the enter, so it is owed the exit
    bool isAnnouncedB = false;
  };
  struct Event {
    EventKind kind = EventKind::TriggerStay;
    ColliderState* a = nullptr;
    ColliderState* b = nullptr;
    bool isAnnouncedA = false;
    bool isAnnouncedB = false;
  };

  class LayerFilter : public b2ContactFilter {
   public:
    explicit LayerFilter(const Impl& impl) : impl_(impl) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
      return impl_.LayersCollide(StateOf(a)->layer, StateOf(b)->layer);
    }

   private:
    const Impl& impl_;
  };

  static ColliderState* StateOf(b2Fixture* f) {
    return reinterpret_cast<ColliderState*>(f->GetUserData().pointer);
  }

  static bool KeyLess(const Pair& x, const Pair& y) {
    return x.seqA != y.seqA ? x.seqA < y.seqA : x.seqB < y.seqB;
  }
  static constexpr auto kKeyLess = [](const Pair& x, const Pair& y) { return KeyLess(x, y); };

  static Pair MakePair(ColliderState* x, ColliderState* y) {
    Pair p;
    p.a = x->seq < y->seq ? x : y;
    p.b = x->seq < y->seq ? y : x;
    p.seqA = p.a->seq;
    p.seqB = p.b->seq;
    return p;
  }

  bool LayersCollide(int a, int b) const { return ((layerMatrix[a] >> b) & 1u) != 0; }

  static Pair* FindPair(std::vector<Pair>& set, ColliderState* a, ColliderState* b) {
    Pair key;
    key.a = a;
    key.b = b;
    key.seqA = a->seq;
    key.seqB = b->seq;
    auto it = std::lower_bound(set.begin(), set.end(), key, kKeyLess);
    return it != set.end() && it->a == a && it->b == b ? &*it : nullptr;
  }

  static bool IsReceiving(const ColliderState& s) {
    return s.isOn && !s.object->isDestroyPending();
  }

  template <class T>
  static void Unchain(T*& head, T& s) {
    for (T** at = &head; *at != nullptr; at = &(*at)->nextOnObject) {
      if (*at == &s) {
        *at = s.nextOnObject;
        break;
      }
    }
    s.nextOnObject = nullptr;
  }

  void MarkDirty(BodyState& s) {
    if (s.isDirty) return;
    s.isDirty = true;
    dirtyBodies.push_back(&s);
  }

  // Queues a switched-on collider for the next sync; those in `moving` are found there.
  void MarkDirty(ColliderState& s) {
    if (s.isDirty || !s.isOn) return;
    s.isDirty = true;
    if (!s.isInMoving) dirty.push_back(&s);
  }

  void LeaveMoving(ColliderState& s) {
    if (!s.isInMoving) return;
    s.isInMoving = false;
    s.isDirty = false;  // listed nowhere else; switching on or a new host queues it again
    std::erase(moving, &s);
  }

  [[gnu::always_inline]] const FloorShape& WorldShape(ColliderState& s) {
    const unsigned version = s.object->transformVersion();
    if (s.isWorldValid && s.worldVersion == version) return s.world;
    return WorkOutWorldShape(s, version);
  }

  // Kept apart from the check above; both are inlined where shapes are read, which the walk
  // over the moving shapes needs more than a small function.
  [[gnu::always_inline]] const FloorShape& WorkOutWorldShape(ColliderState& s, unsigned version) {
    const GameObject& o = *s.object;
    const Collider& c = *s.collider;
    const Vec3 p = o.TransformPoint(c.center());
    const Vec3 scale = glm::abs(o.lossyScale());
    s.heading.Yaw(o.rotation());
    FloorShape& w = s.world;
    const FloorShape before = w;
    w.isCircle = c.shape() == ColliderShape::Circle;
    w.center = Vec2{p.x, p.z};
    w.axisX = s.heading.axisX;
    if (w.isCircle) {
      w.radius = std::max(c.radius() * std::max(scale.x, scale.z), physics_detail::kMinExtent);
    } else {
      w.halfSize = Vec2{std::max(0.5f * c.size().x * scale.x, physics_detail::kMinExtent),
                        std::max(0.5f * c.size().z * scale.z, physics_detail::kMinExtent)};
    }
    w.UpdateBounds();
    s.worldVersion = version;
    // Shapes on bodies move whenever they are worked out; a static one may be only turning.
    if (s.worldStamp == 0 || s.host != nullptr || !IsSameForOverlaps(before, w)) {
      s.worldStamp = nextWorldStamp++;
    }
    s.isWorldValid = true;
    return w;
  }

  // Whether the two shapes give every overlap test the same result: the same bits in all the
  // tests read. A circle's axis is read by none of them.
  static bool IsSameForOverlaps(const FloorShape& x, const FloorShape& y) {
    const auto same = [](const auto& u, const auto& v) {
      return std::memcmp(&u, &v, sizeof(u)) == 0;
    };
    if (x.isCircle != y.isCircle || !same(x.center, y.center) || !same(x.boundsMin, y.boundsMin) ||
        !same(x.boundsMax, y.boundsMax)) {
      return false;
    }
    if (x.isCircle) return same(x.radius, y.radius);
    return same(x.halfSize, y.halfSize) && same(x.axisX, y.axisX);
  }

  static bool IsPending(const ColliderState& s) { return s.object->isDestroyPending(); }

  // Whether a and b overlap. `first` starts further left (the older on a tie), as in a sweep
  // on x; the exact test sees them in that order.
  bool IsOverlapping(const ColliderState* a, const ColliderState* b) const {
    const bool isAFirst = a->world.boundsMin.x != b->world.boundsMin.x
                              ? a->world.boundsMin.x < b->world.boundsMin.x
                              : a->seq < b->seq;
    const ColliderState* first = isAFirst ? a : b;
    const ColliderState* second = isAFirst ? b : a;
    if (!(second->world.boundsMin.x < first->world.boundsMax.x)) return false;
    if (!a->isTrigger && !b->isTrigger) return false;
    if (b->world.boundsMin.y >= a->world.boundsMax.y ||
        a->world.boundsMin.y >= b->world.boundsMax.y) {
      return false;
    }
    if (a->host == b->host) return false;  // parts of one body, or two static shapes
    if (!LayersCollide(a->layer, b->layer)) return false;
    return Overlaps(first->world, second->world);
  }

  void QueueReseat(ColliderState& s) {
    if (s.isReseating) return;
    s.isReseating = true;
    reseats.push_back(&s);
  }

  // Setting up, and the order of a step (PhysicsWorld.cpp).
  Impl(PhysicsWorld& owner, Scene& scene);
  ~Impl();
  void Step(float dt);

  // Bodies: made, kept out of Box2D or put in, synced before the step, written back after it
  // (PhysicsBodies.cpp).
  BodyState& EnsureBody(Rigidbody& rb);
  b2Body& Build(BodyState& s);
  void SetTransform(BodyState& s, b2Vec2 position, float angle);
  void SetEnabled(BodyState& s, bool isEnabled);
  void NoteNewContacts();
  void ForgetBody(Rigidbody& rb);
  void ApplyKinematic(Rigidbody& rb);
  void SyncBodies(float dt);
  void SyncBody(BodyState& s, float dt);
  void ListShownBodies();
  void SettleSleep();
  void WriteBack();
  void WriteBack(BodyState& s);

  // Colliders switched on and off, the record of each object's colliders and bodies, and fixtures
  // (PhysicsColliders.cpp).
  void Attach(Collider& c);
  void RemoveFromActive(ColliderState& s);
  void Detach(ColliderState& s, bool isSendingExits);
  void Forget(Collider& c);
  Watch& WatchOf(GameObject& o);
  void Link(ColliderState& s, GameObject& o);
  void Link(BodyState& s, GameObject& o);
  void Unlink(GameObject& o, ColliderState* collider, BodyState* body);
  void TakeChanges();
  void DropFixture(ColliderState& s);
  BodyState* ResolveHost(GameObject& o);
  void BuildFixture(ColliderState& s);

  // Bringing colliders in line with their objects before the step (PhysicsSync.cpp).
  void SyncColliders();
  void SyncAll();
  void SyncDirty();
  static bool IsSettled(const ColliderState& s);
  void SyncCollider(ColliderState& s, bool isResolvingAll);
  static bool IsMovedZoneOnBody(const ColliderState& s);
  void SyncColliderFully(ColliderState& s, bool isResolvingAll);

  // Zone overlaps from candidate pairs, and Box2D's touching contacts (PhysicsOverlaps.cpp).
  void FindOverlaps();
  void Reseat();
  void FindCandidates(ColliderState& x);
  void Unseat(ColliderState& s);
  void DropAllSeats();
  void RefileStatics();
  void FindContacts();

  // Turning pair lists into enter, stay and exit events and delivering them (PhysicsEvents.cpp).
  void Merge(std::vector<Pair>& current, std::vector<Pair>& next, EventKind enter, EventKind exit);
  void BuildEvents();
  void Dispatch();
  static bool MayStay(const ColliderState& s);
  void Handle(const Event& e);
  Pair* FindStay(ColliderState* a, ColliderState* b);
  static bool IsHandled(const ColliderState& self, unsigned char handler);
  static bool IsHandledOn(const GameObject& o, unsigned char handler);
  void Deliver(EventKind kind, ColliderState& self, ColliderState& other);
  static unsigned char HandlerOf(EventKind kind);
  static void Send(GameObject& o, EventKind kind, Collider& other);

  PhysicsWorld& owner;
  Scene& scene;
  b2World world{b2Vec2(0.0f, 0.0f)};
  LayerFilter filter{*this};
  KinematicSleep sleep{world};
  std::uint32_t layerMatrix[kLayerCount];
  std::uint64_t nextSeq = 1;
  std::vector<std::unique_ptr<ColliderState>> colliders;
  std::vector<std::unique_ptr<BodyState>> bodies;  // creation order
  std::vector<BodyState*> shownDynamic;            // enabled in Box2D, creation order, by type
  std::vector<BodyState*> shownKinematic;
  b2Body* contactMarker = nullptr;  // see NoteNewContacts
  bool isNewContactsOwed = false;
  bool isShownListDirty = true;
  Spares<ColliderState> spareColliders{physics_detail::kSpareColliders, physics_detail::kReserve};
  Spares<BodyState> spareBodies{physics_detail::kSpareBodies, 256};
  std::vector<ColliderState*> active;  // in the world, creation order
  std::vector<ColliderState*> moving;  // active and on a body, in creation order
  std::vector<ColliderState*> dirty;   // queued for the next sync and not in `moving`
  std::vector<ColliderState*> joined;
  std::vector<BodyState*> dirtyBodies;      // queued for the next sync
  std::vector<BodyState*> kinematicWrites;  // given a move or a turn by this step's sync
  std::vector<GameObject*> marked;
  std::vector<Watch> watches;
  std::vector<std::uint32_t> freeWatches;
  ShapeGrid<ColliderState> statics;
  std::vector<ColliderState*> staleStatics;
  std::uint64_t visitStamp = 0;
  CandidatePairs<ColliderState> candidates;  // the zone pairs that may overlap
  std::vector<ColliderState*> reseats;
  bool isSeatingAll = true;  // every shape's candidates are to be found afresh
  std::uint64_t nextWorldStamp = 1;
  bool isAnyTrigger = false;
  int triggerCount = 0;  // colliders in `active` that were zones at their last sync
  std::vector<Pair> overlaps;
  std::vector<Pair> nextOverlaps;
  bool isOverlapListKept = false;  // this step found exactly the pairs `overlaps` lists
  std::vector<Pair> contacts;
  std::vector<Pair> nextContacts;
  std::vector<Event> events;
  std::vector<Event> exitQueue;
  std::size_t stayHint = 0;  // where FindStay looks first
  bool isHostsDirty = false;
  std::uint64_t seenHierarchy = 0;
  bool isStepping = false;
};

}  // namespace engine
