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
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "engine/core/FreeSlots.h"
#include "engine/physics/CandidatePairs.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FloorShape.h"
#include "engine/physics/KinematicSleep.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeGrid.h"
#include "engine/physics/Spares.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Objects tweened up from zero scale still need a shape Box2D accepts.
constexpr float kMinExtent = 0.01f;
// Below this a child shape has not moved on its body; float noise must not rebuild fixtures.
constexpr float kPoseTolerance = 1e-4f;
constexpr std::size_t kReserve = 1024;
// How far a shape on a body may stray from where its candidate partners were found before they
// are looked up again: most steps a walker moves a few centimetres.
constexpr float kSeatMargin = 1.5f;
constexpr std::size_t kCandidateReserve = 4096;
// Records ready for colliders and bodies first switched on in play (spare cars, customers).
constexpr std::size_t kSpareColliders = 256;
constexpr std::size_t kSpareBodies = 128;
constexpr float kTwoPi = 6.2831853f;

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
float YawOf(Quat q) {
  const Vec3 f = q * kForward;
  return std::atan2(f.x, f.z);
}

// Two 16-byte compares in registers: a memcmp call costs more than the test on a shape that
// is worked out every step.
bool IsSameBits(const Quat& x, const Quat& y) {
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

// The floor maps (x, z) to Box2D's (x, y); a yaw turns the other way there.
float BodyAngleOfYaw(float yaw) {
  return -yaw;
}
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

int CheckedLayer(int layer) {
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

bool Same(const FixturePlan& a, const FixturePlan& b) {
  if (a.isCircle != b.isCircle || !Near(a.center, b.center)) return false;
  if (a.isCircle) return Near(a.radius, b.radius);
  return Near(a.half, b.half) && NearAngle(a.angle, b.angle);
}

}  // namespace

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
  YawCache heading;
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
  FixturePlan built;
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
  YawCache heading;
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

struct PhysicsWorld::Impl {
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

  Impl(PhysicsWorld& owner, Scene& scene) : owner(owner), scene(scene) {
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

  ~Impl() {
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

  // ---- bodies ----

  BodyState& EnsureBody(Rigidbody& rb) {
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
  b2Body& Build(BodyState& s) {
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
  void SetTransform(BodyState& s, b2Vec2 position, float angle) {
    if (s.body != nullptr) {
      s.body->SetTransform(position, angle);
      return;
    }
    s.keptPosition = position;
    s.keptAngle = angle;
    isNewContactsOwed = true;
  }
  void SetEnabled(BodyState& s, bool isEnabled) {
    if (s.body != nullptr) {
      s.body->SetEnabled(isEnabled);
      return;
    }
    if (isEnabled && !s.isKeptEnabled) isNewContactsOwed = true;
    s.isKeptEnabled = isEnabled;
  }
  // A touched proxy (a refiltered shape) is paired at the start of the next step only when
  // something asked for new contacts; a shapeless, asleep body that is set in place does that.
  void NoteNewContacts() {
    if (!isNewContactsOwed) return;
    isNewContactsOwed = false;
    contactMarker->SetTransform(b2Vec2_zero, 0.0f);
  }

  void ForgetBody(Rigidbody& rb) {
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

  void ApplyKinematic(Rigidbody& rb) {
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

  // ---- colliders ----

  void Attach(Collider& c) {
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

  void RemoveFromActive(ColliderState& s) {
    const auto at = std::lower_bound(
        active.begin(), active.end(), &s,
        [](const ColliderState* x, const ColliderState* y) { return x->seq < y->seq; });
    if (at == active.end() || *at != &s) return;
    active.erase(at);
    if (s.isTrigger) --triggerCount;
  }

  // Switches a collider off and, when `isSendingExits`, sends the exits of its overlaps and
  // contacts at once, to both sides.
  void Detach(ColliderState& s, bool isSendingExits) {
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

  void Forget(Collider& c) {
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

  // ---- what is to be synced ----

  // The record of the object's colliders and bodies, made for the first of them.
  Watch& WatchOf(GameObject& o) {
    if (o.physicsMark() == 0) {
      const std::uint32_t index = TakeSlot(freeWatches, watches);
      o.SetPhysicsMark(index + 1);
    }
    return watches[o.physicsMark() - 1];
  }

  void Link(ColliderState& s, GameObject& o) {
    Watch& w = WatchOf(o);
    s.nextOnObject = w.colliders;
    w.colliders = &s;
  }
  void Link(BodyState& s, GameObject& o) {
    Watch& w = WatchOf(o);
    s.nextOnObject = w.bodies;
    w.bodies = &s;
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

  // Drops the object's record with its last collider or body.
  void Unlink(GameObject& o, ColliderState* collider, BodyState* body) {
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
  void TakeChanges() {
    scene.TakeMarkedChanges(marked);
    for (GameObject* o : marked) {
      if (o->physicsMark() == 0) continue;
      const Watch& w = watches[o->physicsMark() - 1];
      for (ColliderState* s = w.colliders; s != nullptr; s = s->nextOnObject) MarkDirty(*s);
      for (BodyState* s = w.bodies; s != nullptr; s = s->nextOnObject) MarkDirty(*s);
    }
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

  void DropFixture(ColliderState& s) {
    if (s.fixture != nullptr) {
      s.fixture->GetBody()->DestroyFixture(s.fixture);
      s.fixture = nullptr;
    }
    if (s.staticBody != nullptr) {
      world.DestroyBody(s.staticBody);
      s.staticBody = nullptr;
    }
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
      w.radius = std::max(c.radius() * std::max(scale.x, scale.z), kMinExtent);
    } else {
      w.halfSize = Vec2{std::max(0.5f * c.size().x * scale.x, kMinExtent),
                        std::max(0.5f * c.size().z * scale.z, kMinExtent)};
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

  BodyState* ResolveHost(GameObject& o) {
    for (GameObject* p = &o; p != nullptr; p = p->parent()) {
      if (Rigidbody* rb = p->GetComponent<Rigidbody>()) return &EnsureBody(*rb);
    }
    return nullptr;
  }

  // Makes the Box2D fixture match the collider's current shape and place.
  void BuildFixture(ColliderState& s) {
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

  // ---- the step ----

  // The bodies whose object moved, was shown or hidden, or that were given a move, in creation
  // order as a walk over all would take them; every other body is as the last sync left it.
  void SyncBodies(float dt) {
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

  void SyncBody(BodyState& s, float dt) {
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

  void SyncColliders() {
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
  void SyncAll() {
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
  void SyncDirty() {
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
  static bool IsSettled(const ColliderState& s) {
    const GameObject& o = *s.object;
    const bool isSettled = s.isHostKnown && !s.isShapeDirty &&
                           o.transformVersion() == s.syncedVersion && o.layer() == s.layer;
    assert(!isSettled ||
           (s.collider->isTrigger() == s.isTrigger && (s.isTrigger || s.fixture != nullptr) &&
            (s.host != nullptr || !s.cells.isEmpty() || s.isStaleStatic)));
    return isSettled;
  }

  void SyncCollider(ColliderState& s, bool isResolvingAll) {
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
  static bool IsMovedZoneOnBody(const ColliderState& s) {
    return s.isHostKnown && s.host != nullptr && s.isTrigger && !s.isShapeDirty &&
           s.collider->isTrigger() && s.object->layer() == s.layer && s.fixture == nullptr &&
           s.staticBody == nullptr && s.cells.isEmpty();
  }

  void SyncColliderFully(ColliderState& s, bool isResolvingAll) {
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

  // Hidden bodies are left out of the rest of the step; a list of the shown ones, kept until
  // a body is added, removed, shown or hidden, spares walking past them.
  void ListShownBodies() {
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
  void SettleSleep() {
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
  void WriteBack() {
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

  void WriteBack(BodyState& s) {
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

  static bool IsPending(const ColliderState& s) {
    return s.object->isDestroyPending();
  }

  // Only pairs whose enlarged boxes meet are tested, and only again when one of the two moved.
  // A shape on a body keeps its candidates while its box stays inside the enlarged one; any
  // change of what they were found for finds its candidates again (Reseat).
  void FindOverlaps() {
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
      assert(s->seatHost == s->host && s->seatLayer == s->layer &&
             s->isSeatTrigger == s->isTrigger);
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

  void QueueReseat(ColliderState& s) {
    if (s.isReseating) return;
    s.isReseating = true;
    reseats.push_back(&s);
  }

  // Forgets the candidates of every queued shape and finds them again for where it is now.
  void Reseat() {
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
  void FindCandidates(ColliderState& x) {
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

  void Unseat(ColliderState& s) {
    s.isSeated = false;
    if (!candidates.isEmpty()) candidates.DropIf([&s](const ColliderState& x) { return &x == &s; });
  }

  // Everything is sought afresh at the next step that pairs.
  void DropAllSeats() {
    for (ColliderState* x : reseats) x->isReseating = false;
    reseats.clear();
    candidates.Clear();
    isSeatingAll = true;
  }

  void RefileStatics() {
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

  void FindContacts() {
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

  // Turns the difference between the old and the new pair list into events; the new list
  // becomes current and keeps who has been told about each pair.
  void Merge(std::vector<Pair>& current, std::vector<Pair>& next, EventKind enter, EventKind exit) {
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

  void BuildEvents() {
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

  void Dispatch() {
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
  static bool MayStay(const ColliderState& s) {
    if (s.object->MayHandle(GameObject::kTriggerStay)) return true;
    return s.host != nullptr && s.host->rigidbody->gameObject().MayHandle(GameObject::kTriggerStay);
  }

  void Handle(const Event& e) {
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
  Pair* FindStay(ColliderState* a, ColliderState* b) {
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
  static bool IsHandled(const ColliderState& self, unsigned char handler) {
    const GameObject& o = self.collider->gameObject();
    if (IsHandledOn(o, handler)) return true;
    return self.host != nullptr && &self.host->rigidbody->gameObject() != &o &&
           IsHandledOn(self.host->rigidbody->gameObject(), handler);
  }
  static bool IsHandledOn(const GameObject& o, unsigned char handler) {
    if (!o.MayHandle(handler)) return false;
    for (const auto& c : o.components()) {
      if (c->Overrides(handler)) return true;
    }
    return false;
  }

  // To the scripts of the collider's object and, for a child shape of a body, of the body's.
  void Deliver(EventKind kind, ColliderState& self, ColliderState& other) {
    GameObject& o = self.collider->gameObject();
    Send(o, kind, *other.collider);
    if (self.host != nullptr) {
      GameObject& bodyObject = self.host->rigidbody->gameObject();
      if (&bodyObject != &o) Send(bodyObject, kind, *other.collider);
    }
  }

  static unsigned char HandlerOf(EventKind kind) {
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

  static void Send(GameObject& o, EventKind kind, Collider& other) {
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

  void Step(float dt) {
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
  Spares<ColliderState> spareColliders{kSpareColliders, kReserve};
  Spares<BodyState> spareBodies{kSpareBodies, 256};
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
