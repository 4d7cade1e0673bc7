// Cached world values and change versions of a transform chain: after any change up the chain,
// however often and in whatever order it is read, a child shows what its locals give.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Bits, except that any NaN matches any NaN: which operand's NaN survives an addition is the
// compiler's choice of order, not the formula's.
bool SamePoint(Vec3 a, Vec3 b) {
  for (int i = 0; i < 3; ++i) {
    if (std::isnan(a[i]) && std::isnan(b[i])) continue;
    if (!SameBits(a[i], b[i])) return false;
  }
  return true;
}

// The world values worked out from the locals alone, the way the hierarchy composes them.
Vec3 PositionFromLocals(const GameObject& o) {
  Vec3 p = o.localPosition();
  for (const GameObject* a = o.parent(); a != nullptr; a = a->parent()) {
    p = a->localPosition() + a->localRotation() * (a->localScale() * p);
  }
  return p;
}

Vec3 TransformFromLocals(const GameObject& o, Vec3 p) {
  for (const GameObject* a = &o; a != nullptr; a = a->parent()) {
    p = a->localPosition() + a->localRotation() * (a->localScale() * p);
  }
  return p;
}

Vec3 InverseFromLocals(const GameObject& o, Vec3 world) {
  const Vec3 inParent = o.parent() ? InverseFromLocals(*o.parent(), world) : world;
  const Vec3 unrotated = glm::inverse(o.localRotation()) * (inParent - o.localPosition());
  auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  const Vec3 s = o.localScale();
  return Vec3{safeDiv(unrotated.x, s.x), safeDiv(unrotated.y, s.y), safeDiv(unrotated.z, s.z)};
}

Quat RotationFromLocals(const GameObject& o) {
  return o.parent() ? RotationFromLocals(*o.parent()) * o.localRotation() : o.localRotation();
}

Vec3 ScaleFromLocals(const GameObject& o) {
  return o.parent() ? ScaleFromLocals(*o.parent()) * o.localScale() : o.localScale();
}

// root -> mid -> leaf, and a loose object to move things under.
struct Rig {
  Scene scene;
  GameObject& root = scene.CreateObject("root");
  GameObject& mid = scene.CreateObject("mid", &root);
  GameObject& leaf = scene.CreateObject("leaf", &mid);
  GameObject& other = scene.CreateObject("other");
  Rig() {
    root.SetPosition({2.0f, 0.0f, -1.0f});
    root.SetRotation(EulerDegrees({0.0f, 35.0f, 0.0f}));
    mid.SetLocalPosition({0.3f, 1.0f, 0.7f});
    mid.SetLocalScale({1.5f, 1.0f, 0.5f});
    leaf.SetLocalPosition({0.1f, 0.25f, -0.4f});
    leaf.SetLocalRotation(EulerDegrees({0.0f, -10.0f, 0.0f}));
    other.SetPosition({-4.0f, 0.0f, 3.0f});
    other.SetRotation(EulerDegrees({0.0f, 200.0f, 0.0f}));
    other.SetLocalScale(Vec3{0.8f});
  }
};

void ExpectWorldFromLocals(const GameObject& o) {
  EXPECT_TRUE(SameBits(o.position(), PositionFromLocals(o)));
  EXPECT_TRUE(SameBits(o.rotation(), RotationFromLocals(o)));
  EXPECT_TRUE(SameBits(o.lossyScale(), ScaleFromLocals(o)));
  EXPECT_TRUE(SameBits(o.forward(), RotationFromLocals(o) * kForward));
}

struct Change {
  const char* what;
  void (*apply)(Rig& rig, int n);  // n = 1, 2, 3: three different changes of the same kind
};

const Change kChanges[] = {
    {"root moves",
     [](Rig& r, int n) {
       r.root.SetPosition({1.0f * n, 0.5f, -2.0f * n});
     }},
    {"root turns",
     [](Rig& r, int n) {
       r.root.SetRotation(EulerDegrees({0.0f, 40.0f * n, 0.0f}));
     }},
    {"root rescales", [](Rig& r, int n) { r.root.SetLocalScale(Vec3{1.0f + 0.25f * n}); }},
    {"root moves and turns",
     [](Rig& r, int n) {
       r.root.SetPositionAndRotation({0.5f * n, 0.0f, 1.0f}, EulerDegrees({0.0f, 15.0f * n, 0.0f}));
     }},
    {"mid moves",
     [](Rig& r, int n) {
       r.mid.SetLocalPosition({0.0f, 0.1f * n, 1.0f});
     }},
    {"mid turns",
     [](Rig& r, int n) {
       r.mid.SetLocalRotation(EulerDegrees({5.0f * n, 10.0f * n, 0.0f}));
     }},
    {"mid changes parent",
     [](Rig& r, int n) { r.mid.SetParent(n % 2 ? &r.other : &r.root, n == 2); }},
    {"leaf changes parent",
     [](Rig& r, int n) { r.leaf.SetParent(n % 2 ? &r.other : &r.mid, n == 2); }},
};

TEST(TransformTest, ChildShowsEveryChangeUpTheChainHoweverItIsRead) {
  for (const Change& c : kChanges) {
    SCOPED_TRACE(c.what);
    Rig rig;
    ExpectWorldFromLocals(rig.leaf);  // every cache filled
    const unsigned before = rig.leaf.transformVersion();
    // Read only the world values between changes, never the version.
    c.apply(rig, 1);
    ExpectWorldFromLocals(rig.leaf);
    c.apply(rig, 2);
    ExpectWorldFromLocals(rig.leaf);
    ExpectWorldFromLocals(rig.mid);
    const unsigned seen = rig.leaf.transformVersion();
    EXPECT_NE(seen, before);
    // Read only the version between changes, never the world values.
    c.apply(rig, 3);
    EXPECT_NE(rig.leaf.transformVersion(), seen);
    ExpectWorldFromLocals(rig.leaf);
  }
}

// Physics and the agents read the version of a deep object only; a change right after must
// give it a new one even when nothing above it was read in between.
TEST(TransformTest, VersionChangesAfterEveryChangeSinceItWasLastRead) {
  Rig rig;
  rig.root.SetPosition({1.0f, 0.0f, 1.0f});
  rig.mid.SetLocalPosition({0.0f, 2.0f, 0.0f});  // twice, unread
  const unsigned first = rig.leaf.transformVersion();
  rig.root.SetPosition({2.0f, 0.0f, 1.0f});
  const unsigned second = rig.leaf.transformVersion();
  EXPECT_NE(second, first);
  const unsigned midSeen = rig.mid.transformVersion();
  rig.leaf.SetLocalPosition({0.0f, 0.0f, 3.0f});  // the leaf alone
  EXPECT_EQ(rig.mid.transformVersion(), midSeen);
  EXPECT_NE(rig.leaf.transformVersion(), second);
  const unsigned settled = rig.leaf.transformVersion();
  rig.root.SetPosition({2.0f, 0.0f, 1.0f});  // the same bits again change nothing
  rig.leaf.SetLocalPosition(rig.leaf.localPosition());
  EXPECT_EQ(rig.leaf.transformVersion(), settled);
}

// Aiming an object at a world rotation gives the local rotation worked out afresh from its
// parent as it is now, however often it was aimed the same way before.
TEST(TransformTest, AimingAtAWorldRotationFollowsTheParentAsItIsNow) {
  Rig rig;
  // A -0 survives normalising alone but not the product with the identity.
  const Quat world = glm::normalize(Quat{0.8f, -0.0f, 0.6f, 0.0f});
  const Quat turned = EulerDegrees({0.0f, 75.0f, 0.0f});
  struct Step {
    const char* what;
    void (*before)(Rig& rig);
  };
  for (const Step& step : {
           Step{"first aim", [](Rig&) {}},
           Step{"same aim again", [](Rig&) {}},
           Step{"parent turned",
                [](Rig& r) {
                  r.mid.SetLocalRotation(EulerDegrees({0, 30, 0}));
                }},
           Step{"grandparent turned",
                [](Rig& r) {
                  r.root.SetRotation(EulerDegrees({0.0f, -50.0f, 10.0f}));
                }},
           Step{"parent only moved",
                [](Rig& r) {
                  r.mid.SetLocalPosition({4.0f, 0.0f, 0.0f});
                }},
           Step{"parent turned back to none",
                [](Rig& r) {
                  r.root.SetRotation(kIdentity);
                  r.mid.SetLocalRotation(kIdentity);
                }},
           Step{"moved to the top", [](Rig& r) { r.leaf.SetParent(nullptr, false); }},
           Step{"under another parent", [](Rig& r) { r.leaf.SetParent(&r.other, false); }},
       }) {
    SCOPED_TRACE(step.what);
    step.before(rig);
    for (const Quat& aim : {world, turned, world}) {
      rig.leaf.SetRotation(aim);
      const GameObject* parent = rig.leaf.parent();
      const Quat expected = glm::normalize(parent ? glm::inverse(parent->rotation()) * aim : aim);
      EXPECT_TRUE(SameBits(rig.leaf.localRotation(), expected));
    }
  }
}

// A container that neither turns nor scales, like the staff's, passes points through on a
// shorter way; it must land on the very bits of the full formula, zeros' signs and all.
TEST(TransformTest, PointsThroughAPlainContainerLandWhereTheFullFormulaPutsThem) {
  Scene scene;
  GameObject& turned = scene.CreateObject("turned");
  turned.SetPosition({1.0f, 2.0f, 3.0f});
  turned.SetRotation(EulerDegrees({0.0f, 65.0f, 0.0f}));
  turned.SetLocalScale({2.0f, 1.0f, 0.5f});
  GameObject& plain = scene.CreateObject("plain", &turned);
  plain.SetLocalPosition({0.0f, -1.1344f, 0.0f});
  GameObject& leaf = scene.CreateObject("leaf", &plain);
  leaf.SetLocalRotation(EulerDegrees({0.0f, 20.0f, 0.0f}));
  GameObject& flat = scene.CreateObject("flat");  // plain and at the top
  flat.SetPosition({-0.0f, 0.0f, 5.0f});
  GameObject& stretched = scene.CreateObject("stretched");  // not turned, but scaled
  stretched.SetLocalScale({1.0f, 2.0f, 1.0f});
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float tiny = std::numeric_limits<float>::denorm_min();
  for (const Vec3 v : {Vec3{1.5f, -2.0f, 0.25f}, Vec3{0.0f, 0.0f, 0.0f}, Vec3{-0.0f, 1.0f, -0.0f},
                       Vec3{tiny, -tiny, 3.0f}, Vec3{1e30f, -1e30f, 5.0f}, Vec3{inf, 0.0f, 1.0f},
                       Vec3{nan, 1.0f, 2.0f}}) {
    SCOPED_TRACE(testing::Message() << v.x << " " << v.y << " " << v.z);
    for (const GameObject* o : {&plain, &leaf, &flat, &stretched}) {
      SCOPED_TRACE(o->name());
      EXPECT_TRUE(SamePoint(o->TransformPoint(v), TransformFromLocals(*o, v)));
      EXPECT_TRUE(SamePoint(o->InverseTransformPoint(v), InverseFromLocals(*o, v)));
    }
    leaf.SetLocalPosition(v);
    EXPECT_TRUE(SamePoint(leaf.position(), PositionFromLocals(leaf)));
    plain.SetPosition(v);
    EXPECT_TRUE(SamePoint(plain.localPosition(), InverseFromLocals(turned, v)));
  }
}

}  // namespace
}  // namespace engine
