// Typed references: empty after destroy or component removal, valid across hide and pool reuse.
#include <gtest/gtest.h>

#include "engine/scene/Pool.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Checks when a Ref stops giving its target: at the end of the frame that destroys the object or
// removes the component, but not on hiding or on a return to the pool. The component counts its
// disable, destroy and update calls, so tests can tell whether a removed script is still being
// run. The death tests at the end check the message printed when an empty reference is
// dereferenced.
class Probe : public Component {
 public:
  int disables = 0;
  int destroys = 0;
  int updates = 0;
  void OnDisable() override { ++disables; }
  void OnDestroy() override { ++destroys; }
  void Update() override { ++updates; }
};

class RefTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One prewarmed object is enough: once returned, it is the one the next spawn must hand out.
    scene.pools().Register(
        "Bill", [](Scene& s) -> GameObject& { return s.CreateObject("Bill"); }, 1);
    scene.Begin();
  }
  Scene scene;
};

TEST_F(RefTest, ReadsEmptyAfterTheEndOfTheFrameThatDestroysItsObject) {
  GameObject& parent = scene.CreateObject("Ring");
  GameObject& child = scene.CreateObject("Fill", &parent);
  Probe& probe = child.AddComponent<Probe>();
  Ref<GameObject> ring = &parent;
  Ref<GameObject> fill = child;
  Ref<Probe> script = &probe;
  scene.Destroy(parent);
  // Still there for the rest of the frame, as the destroy handlers expect.
  EXPECT_EQ(ring.get(), &parent);
  scene.Tick(0.02f);
  EXPECT_FALSE(ring);
  // Only the parent was destroyed, yet the child and the child's component go with it.
  EXPECT_EQ(fill.get(), nullptr);
  EXPECT_EQ(script.get(), nullptr);
  // An emptied reference still differs from one that was never assigned.
  EXPECT_TRUE(script.wasSet());
  // A new object in the same slot is not the old one.
  GameObject& other = scene.CreateObject("Other");
  (void)other;
  EXPECT_EQ(ring.get(), nullptr);
}

TEST_F(RefTest, HiddenAndPooledObjectsStayReferenced) {
  GameObject* bill = scene.pools().Spawn("Bill", {0, 0, 0}, kIdentity);
  ASSERT_NE(bill, nullptr);
  Ref<GameObject> ref = bill;
  bill->SetActive(false);
  EXPECT_EQ(ref.get(), bill);
  scene.pools().Return(*bill);
  scene.Tick(0.02f);
  // A plain ObjectRef stops resolving once its object is returned to the pool; a Ref follows the
  // object itself and keeps its target.
  EXPECT_EQ(ref.get(), bill);
  EXPECT_EQ(scene.pools().Spawn("Bill", {1, 0, 0}, kIdentity), ref.get());
}

TEST_F(RefTest, RemovedComponentLeavesEveryPhaseAndReadsEmpty) {
  GameObject& o = scene.CreateObject("Flight");
  Probe& probe = o.AddComponent<Probe>();
  Ref<Probe> ref = probe;
  scene.Tick(0.02f);
  EXPECT_EQ(probe.updates, 1);
  scene.RemoveComponent(probe);
  EXPECT_EQ(ref.get(), &probe);  // until the end of the frame
  scene.Tick(0.02f);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
  // The removal ran each closing handler once, although the object itself lives on.
  EXPECT_EQ(probe.disables, 1);
  EXPECT_EQ(probe.destroys, 1);
  const int updates = probe.updates;
  scene.Tick(0.02f);
  EXPECT_EQ(probe.updates, updates);
  Ref<GameObject> owner = o;
  EXPECT_EQ(owner.get(), &o);
}

TEST_F(RefTest, ComponentRemovedAndObjectDestroyedInOneFrameGetsOneDestroy) {
  GameObject& o = scene.CreateObject("Car");
  Probe& probe = o.AddComponent<Probe>();
  int destroys = 0;
  // Counts into a variable outside the component, so the total can be read after the object is
  // gone. The pointer must be set before the destroy, because OnDestroy writes through it.
  struct Count : Component {
    int* n = nullptr;
    void OnDestroy() override { ++*n; }
  };
  o.AddComponent<Count>().n = &destroys;
  scene.RemoveComponent(probe);
  scene.Destroy(o);
  scene.Tick(0.02f);
  EXPECT_EQ(destroys, 1);
}

using RefDeathTest = RefTest;

TEST_F(RefDeathTest, DereferencingADestroyedObjectNamesItAndTheHolder) {
  GameObject& o = scene.CreateObject("PaidRing");
  Ref<GameObject> ref = o;
  ref.SetHolder("AllLockAndUnlockView.table2UnlockPoint");
  scene.Destroy(o);
  scene.Tick(0.02f);
  // The dereference runs in a child process, and the pattern need only match part of its error
  // output.
  EXPECT_DEATH((void)ref->name(), "'PaidRing' was destroyed but AllLockAndUnlockView.table2Unlock");
}

TEST_F(RefDeathTest, TheHolderNameStaysWithTheFieldThroughAssignments) {
  GameObject& first = scene.CreateObject("FirstBill");
  GameObject& second = scene.CreateObject("SecondBill");
  Ref<GameObject> field;
  field.SetHolder("TableView.destroyableMoney[0]");
  field = &first;
  const Ref<GameObject> other = second;  // a reference with no holder of its own
  // Takes over the target but not the missing holder name; otherwise the message below could not
  // name the field.
  field = other;
  scene.Destroy(second);
  scene.Tick(0.02f);
  // The pattern stops before "[0]", since square brackets have a special meaning in a regular
  // expression.
  EXPECT_DEATH((void)field->name(), "'SecondBill' was destroyed but TableView.destroyableMoney");
}

}  // namespace
}  // namespace engine
