// Floor-plane physics as scripts see it: zone enter/stay/exit, switching colliders off and on,
// who hears events, layers, walls that stop and slide the cook, kinematic bodies, handlers that
// tear things down mid-event, still shapes among changing ones, and a fixed event order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Writes "<object> <event> <other object>" for every zone and contact event it hears.
class Probe : public Component {
 public:
  explicit Probe(Log& log) : log_(log) {}
  std::function<void(Collider&)> onTriggerEnter;

  void OnTriggerEnter(Collider& other) override {
    Note("enter", other);
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerStay(Collider& other) override { Note("stay", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }
  void OnCollisionEnter(Collider& other) override { Note("hit", other); }
  void OnCollisionExit(Collider& other) override { Note("unhit", other); }

 private:
  void Note(const char* what, Collider& other) {
    log_.push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
  }
  Log& log_;
};

// Sets the body's velocity every physics step, as the cook's movement script does.
class Driver : public Component {
 public:
  explicit Driver(Vec3 velocity) : velocity(velocity) {}
  void FixedUpdate() override { gameObject().GetComponent<Rigidbody>()->SetVelocity(velocity); }
  Vec3 velocity;
};

int Count(const Log& log, const std::string& line) {
  return static_cast<int>(std::count(log.begin(), log.end(), line));
}

class PhysicsTest : public ::testing::Test {
 protected:
  GameObject& Zone(const std::string& name, Vec3 at, Vec3 size, bool isTrigger = true) {
    GameObject& o = scene.CreateObject(name);
    o.SetPosition(at);
    Collider& c = o.AddComponent<Collider>();
    c.SetBox(size);
    c.SetTrigger(isTrigger);
    o.AddComponent<Probe>(log);
    return o;
  }
  // A customer: kinematic body with an upright capsule, moved by scripts.
  GameObject& Walker(const std::string& name, Vec3 at, float radius = 0.3f) {
    GameObject& o = scene.CreateObject(name);
    o.SetPosition(at);
    o.AddComponent<Rigidbody>().SetKinematic(true);
    o.AddComponent<Collider>().SetCircle(radius);
    o.AddComponent<Probe>(log);
    return o;
  }
  GameObject& Cook(Vec3 at, Vec3 velocity, float radius = 0.3f) {
    GameObject& o = scene.CreateObject("cook");
    o.SetPosition(at);
    o.AddComponent<Rigidbody>();
    o.AddComponent<Collider>().SetCircle(radius);
    o.AddComponent<Driver>(velocity);
    o.AddComponent<Probe>(log);
    return o;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(0.02f);
  }
  // Makes each change in turn and checks how many overlaps the next two steps leave.
  using Change = std::pair<std::function<void()>, int>;
  void ExpectOverlapsAfterEach(std::span<const Change> changes) {
    int step = 0;
    for (const auto& [change, expected] : changes) {
      change();
      Steps(2);
      EXPECT_EQ(scene.physics().overlapCount(), expected) << "change " << step++;
    }
  }
  // The changes as above, then: the walker entered the zone `enters` times, and switching the
  // zone off leaves every enter with its exit.
  void ExpectZoneChanges(std::span<const Change> changes, Collider& zone, int enters) {
    ExpectOverlapsAfterEach(changes);
    EXPECT_EQ(Count(log, "walker enter zone"), enters);
    zone.SetEnabled(false);
    ExpectBalanced();
  }
  // Every receiver heard as many exits as enters from every other collider.
  void ExpectBalanced() const {
    std::map<std::string, int> open;
    for (const std::string& line : log) {
      const auto first = line.find(' ');
      const auto second = line.find(' ', first + 1);
      const std::string what = line.substr(first + 1, second - first - 1);
      const std::string key = line.substr(0, first) + "/" + line.substr(second + 1);
      if (what == "enter" || what == "hit") ++open[key];
      if (what == "exit" || what == "unhit") --open[key];
      ASSERT_GE(open[key], 0) << "exit without enter: " << line;
    }
    for (const auto& [key, n] : open) EXPECT_EQ(n, 0) << key;
  }

  Scene scene;
  Log log;
};

TEST_F(PhysicsTest, KinematicWalkerMovedByTransformEntersStaysAndLeavesStaticZone) {
  Zone("zone", {0, 0, 0}, {2, 1, 2});
  GameObject& walker = Walker("walker", {-3, 0, 0});
  scene.Begin();
  int inside = 0;
  for (int k = 0; k <= 24; ++k) {  // x from -3 to 3 in quarter steps
    walker.SetPosition({-3.0f + 0.25f * static_cast<float>(k), 0.5f, 0.0f});
    const std::size_t before = log.size();
    scene.Tick(0.02f);
    const bool overlapping = std::abs(walker.position().x) < 1.3f;
    inside += overlapping ? 1 : 0;
    EXPECT_EQ(scene.physics().overlapCount(), overlapping ? 1 : 0) << "k=" << k;
    if (k == 7) {
      EXPECT_EQ(
          Log(log.begin() + static_cast<long>(before), log.end()),
          (Log{"zone enter walker", "walker enter zone", "zone stay walker", "walker stay zone"}));
      std::vector<std::string> pairs;
      scene.physics().ForEachOverlap([&pairs](Collider& a, Collider& b) {
        pairs.push_back(a.gameObject().name() + "+" + b.gameObject().name());
      });
      EXPECT_EQ(pairs, (std::vector<std::string>{"zone+walker"}));
    }
  }
  EXPECT_EQ(inside, 11);
  for (const char* side : {"zone", "walker"}) {
    const std::string other = std::string(side) == "zone" ? "walker" : "zone";
    EXPECT_EQ(Count(log, std::string(side) + " enter " + other), 1);
    EXPECT_EQ(Count(log, std::string(side) + " stay " + other), inside);
    EXPECT_EQ(Count(log, std::string(side) + " exit " + other), 1);
  }
  EXPECT_EQ(log.back(), "walker exit zone");
  EXPECT_FLOAT_EQ(walker.position().y, 0.5f);  // height is the object's own
}

TEST_F(PhysicsTest, ChildZoneOfBodyReportsToChildBodyRootAndOtherSide) {
  // The cook's hands are a zone on a child; the counter is a plain static solid.
  GameObject& counter = Zone("counter", {2, 0, 0}, {1, 1, 1}, false);
  GameObject& cook = scene.CreateObject("cook");
  cook.AddComponent<Rigidbody>().SetKinematic(true);
  cook.AddComponent<Probe>(log);
  GameObject& hands = scene.CreateObject("hands", &cook);
  hands.SetLocalPosition({0.5f, 0, 0});
  Collider& zone = hands.AddComponent<Collider>();
  zone.SetCircle(0.25f);
  zone.SetTrigger(true);
  hands.AddComponent<Probe>(log);
  scene.Begin();
  Steps(2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(zone.attachedRigidbody(), cook.GetComponent<Rigidbody>());

  cook.SetPosition({1.0f, 0, 0});  // hands at 1.5 reach the counter's face
  Steps(1);
  EXPECT_EQ(Count(log, "hands enter counter"), 1);
  EXPECT_EQ(Count(log, "cook enter counter"), 1);
  EXPECT_EQ(Count(log, "counter enter hands"), 1);
  EXPECT_EQ(Count(log, "cook stay counter"), 1);

  cook.SetPosition({0, 0, 0});
  Steps(1);
  for (const char* line : {"hands exit counter", "cook exit counter", "counter exit hands"}) {
    EXPECT_EQ(Count(log, line), 1) << line;
  }
  (void)counter;
}

struct SwitchCase {
  const char* name;
  std::function<void(GameObject& walker, GameObject& zone, bool on)> flip;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
  *os << c.name;
}

class PhysicsSwitchTest : public PhysicsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(PhysicsSwitchTest, SwitchingOffEndsOverlapAtOnceAndOnAgainEntersAnew) {
  GameObject& zone = Zone("zone", {0, 0, 0}, {2, 1, 2});
  GameObject& walker = Walker("walker", {0, 0, 0});
  scene.Begin();
  Steps(3);
  ASSERT_EQ(Count(log, "zone enter walker"), 1);
  log.clear();

  GetParam().flip(walker, zone, false);
  EXPECT_EQ(log, (Log{"zone exit walker", "walker exit zone"}));  // before any step
  EXPECT_EQ(scene.physics().overlapCount(), 0);
  Steps(3);
  EXPECT_EQ(log.size(), 2u);  // no stays while off

  log.clear();
  GetParam().flip(walker, zone, true);
  EXPECT_TRUE(log.empty());
  Steps(1);
  EXPECT_EQ(
      log, (Log{"zone enter walker", "walker enter zone", "zone stay walker", "walker stay zone"}));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsSwitchTest,
    ::testing::Values(
        SwitchCase{"WalkerColliderDisabled",
                   [](GameObject& w, GameObject&, bool on) {
                     w.GetComponent<Collider>()->SetEnabled(on);
                   }},
        SwitchCase{"ZoneColliderDisabled",
                   [](GameObject&, GameObject& z, bool on) {
                     z.GetComponent<Collider>()->SetEnabled(on);
                   }},
        SwitchCase{"WalkerHidden", [](GameObject& w, GameObject&, bool on) { w.SetActive(on); }},
        SwitchCase{"ZoneHidden", [](GameObject&, GameObject& z, bool on) { z.SetActive(on); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct StillCase {
  const char* name;
  // Changes the world around a walker that stands still; returns what he must hear next.
  std::function<std::string(Scene& scene, GameObject& zone)> change;
};

void PrintTo(const StillCase& c, std::ostream* os) {
  *os << c.name;
}

class PhysicsStillTest : public PhysicsTest, public ::testing::WithParamInterface<StillCase> {};

// A shape that does not move keeps what it met; any change of a static shape must still count.
TEST_P(PhysicsStillTest, AStillWalkerHearsEveryChangeOfTheStaticShapesAroundHim) {
  GameObject& zone = Zone("zone", {0, 0, 0}, {2, 1, 2});
  Walker("walker", {0, 0, 0});
  scene.physics().SetLayerCollision(3, 0, false);
  scene.Begin();
  Steps(3);
  ASSERT_EQ(Count(log, "walker stay zone"), 3);
  const std::string expected = GetParam().change(scene, zone);
  Steps(2);
  EXPECT_EQ(Count(log, expected), 1) << ::testing::PrintToString(log);
  if (expected == "walker exit zone") {
    EXPECT_EQ(Count(log, "walker stay zone"), 3);  // no stay after the change
  }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsStillTest,
    ::testing::Values(StillCase{"ZoneMovedAway",
                                [](Scene&, GameObject& z) {
                                  z.SetPosition({5, 0, 0});
                                  return "walker exit zone";
                                }},
                      StillCase{"ZoneShrunkAway",
                                [](Scene&, GameObject& z) {
                                  z.GetComponent<Collider>()->SetCenter({4, 0, 0});
                                  return "walker exit zone";
                                }},
                      StillCase{"ZoneOnASilentLayer",
                                [](Scene&, GameObject& z) {
                                  z.SetLayer(3);
                                  return "walker exit zone";
                                }},
                      StillCase{"ZoneMadeSolid",
                                [](Scene&, GameObject& z) {
                                  z.GetComponent<Collider>()->SetTrigger(false);
                                  return "walker exit zone";
                                }},
                      StillCase{"ZoneDestroyed",
                                [](Scene& scene, GameObject& z) {
                                  scene.Destroy(z);
                                  return "walker exit zone";
                                }},
                      StillCase{"SecondZoneAppears",
                                [](Scene& scene, GameObject&) {
                                  GameObject& o = scene.CreateObject("zone2");
                                  Collider& c = o.AddComponent<Collider>();
                                  c.SetBox({1, 1, 1});
                                  c.SetTrigger(true);
                                  return "walker enter zone2";
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// Candidate partners are kept while a shape stays near where they were found; at any pace,
// every step must see exactly the zones the walker's circle overlaps.
class PhysicsPaceTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(PhysicsPaceTest, AWalkerAtAnyPaceOverlapsExactlyTheZonesUnderHim) {
  const float zoneX[] = {-3.0f, 0.5f, 3.0f};
  for (float x : zoneX) Zone("zone", {x, 0, 0}, {2, 1, 2});
  GameObject& walker = Walker("walker", {-6, 0, 0});
  scene.Begin();
  for (float x = -6.0f; x <= 6.0f; x += GetParam()) {
    walker.SetPosition({x, 0, 0.1f});
    Steps(1);
    int expected = 0;
    for (float zx : zoneX) expected += std::abs(x - zx) < 1.3f ? 1 : 0;
    ASSERT_EQ(scene.physics().overlapCount(), expected) << "x=" << x;
  }
  walker.SetPosition({-6, 0, 0});
  Steps(1);
  ExpectBalanced();
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsPaceTest, ::testing::Values(0.03f, 0.35f, 1.7f));

// A walker that stands still keeps his candidates; a zone that changes near him must be met
// anew each time, and one that turns solid or is switched off is left.
TEST_F(PhysicsTest, AStillWalkerMeetsAFarZoneEachTimeItComesOrChanges) {
  GameObject& zone = Zone("zone", {8, 0, 0}, {2, 1, 2});
  Collider& collider = *zone.GetComponent<Collider>();
  Walker("walker", {0, 0, 0});
  scene.physics().SetLayerCollision(3, 0, false);
  scene.Begin();
  Steps(3);
  const Change changes[] = {
      {[&] {
         zone.SetPosition({0.5f, 0, 0});
       },
       1},
      {[&] { zone.SetLayer(3); }, 0},
      {[&] { zone.SetLayer(0); }, 1},
      {[&] { collider.SetTrigger(false); }, 0},
      {[&] { collider.SetTrigger(true); }, 1},
      {[&] { collider.SetEnabled(false); }, 0},
      {[&] { collider.SetEnabled(true); }, 1},
      {[&] {
         collider.SetCenter({6, 0, 0});
       },
       0},
      {[&] {
         collider.SetCenter({0, 0, 0});
       },
       1},
  };
  ExpectZoneChanges(changes, collider, 5);
}

// A static zone moves with whatever carries it; physics must notice every such change between
// two steps, not only the zone's own moves.
TEST_F(PhysicsTest, AStillWalkerMeetsAZoneMovedByItsHolderOrAnyChangeBetweenSteps) {
  GameObject& holder = scene.CreateObject("holder");
  GameObject& far = scene.CreateObject("far");
  far.SetPosition({6, 0, 0});
  GameObject& zone = Zone("zone", {0, 0, 0}, {2, 1, 2});
  zone.SetParent(&holder);
  Collider& collider = *zone.GetComponent<Collider>();
  Walker("walker", {0, 0, 0});
  scene.physics().SetLayerCollision(3, 0, false);
  scene.Begin();
  Steps(2);
  ASSERT_EQ(scene.physics().overlapCount(), 1);
  const Change changes[] = {
      {[&] {
         holder.SetPosition({6, 0, 0});
       },
       0},
      // Switched off, carried back meanwhile, switched on.
      {[&] {
         collider.SetEnabled(false);
         holder.SetPosition({0, 0, 0});
         collider.SetEnabled(true);
       },
       1},
      {[&] { zone.SetParent(&far, false); }, 0},
      {[&] { zone.SetParent(&holder, false); }, 1},
      {[&] {
         holder.SetPosition({6, 0, 0});
       },
       0},
      // Twice before a step, its version read in between by another watcher.
      {[&] {
         holder.SetPosition({9, 0, 0});
         (void)zone.transformVersion();
         holder.SetPosition({0, 0, 0});
       },
       1},
      {[&] { zone.SetLayer(3); }, 0},
      {[&] { zone.SetLayer(0); }, 1},
  };
  ExpectZoneChanges(changes, collider, 5);
}

// A round pickup spinning on its spot overlaps as before and keeps its pairs; a box that turns,
// or the pickup growing or carried elsewhere, is met anew.
TEST_F(PhysicsTest, ASpinningPickupKeepsItsPairsUntilItsShapeChanges) {
  GameObject& pickup = scene.CreateObject("pickup");
  Collider& round = pickup.AddComponent<Collider>();
  round.SetCircle(1.0f);
  round.SetTrigger(true);
  GameObject& bar = Zone("bar", {0, 0, 6}, {0.2f, 1, 4});  // runs along z
  Walker("near", {0.5f, 0, 0});
  Walker("far", {2.5f, 0, 0});      // out of reach until the pickup grows
  Walker("side", {1.5f, 0, 6});     // beside the bar until it turns along x
  Walker("distant", {9.5f, 0, 0});  // where the pickup is carried last
  scene.Begin();
  Steps(2);
  ASSERT_EQ(scene.physics().overlapCount(), 1);
  float yaw = 0.0f;
  const auto spin = [&] { pickup.SetEulerAngles({0, yaw += 30.0f, 0}); };
  const Change changes[] = {
      {spin, 1},
      {spin, 1},
      {[&] {
         spin();
         pickup.SetLocalScale({2.5f, 1, 2.5f});
       },
       2},
      {[&] {
         bar.SetEulerAngles({0, 90, 0});
       },
       3},
      {[&] {
         spin();
         pickup.SetPosition({9, 0, 0});
       },
       2},
  };
  ExpectOverlapsAfterEach(changes);
  EXPECT_EQ(Count(log, "near enter pickup"), 1);  // never left it while it spun
  EXPECT_EQ(Count(log, "distant enter pickup"), 1);
}

// Shapes on two bodies pair with each other, and a body's shape that changes kind while it
// stands still pairs as its new kind.
TEST_F(PhysicsTest, ShapesOnBodiesMeetAndAShapeThatChangesKindPairsAnew) {
  Zone("table", {0, 0, 0}, {1, 1, 1}, false);
  GameObject& walker = Walker("walker", {0.7f, 0, 0});
  GameObject& sensor = Walker("sensor", {4, 0, 0});
  sensor.GetComponent<Collider>()->SetTrigger(true);
  scene.Begin();
  Steps(2);
  EXPECT_EQ(scene.physics().overlapCount(), 0);  // solid walker and solid table never overlap
  for (int k = 0; k <= 42; ++k) {                // x from 4 to 1.06; they meet below 1.3
    const float x = 4.0f - 0.07f * static_cast<float>(k);
    sensor.SetPosition({x, 0, 0});
    Steps(1);
    EXPECT_EQ(scene.physics().overlapCount(), x < 1.3f ? 1 : 0) << "x=" << x;
  }
  EXPECT_EQ(Count(log, "walker enter sensor"), 1);

  walker.GetComponent<Collider>()->SetTrigger(true);  // now a zone touching the table
  Steps(1);
  EXPECT_EQ(Count(log, "walker enter table"), 1);
  EXPECT_EQ(Count(log, "walker enter sensor"), 2);
  walker.GetComponent<Collider>()->SetTrigger(false);
  Steps(1);
  EXPECT_EQ(Count(log, "walker exit table"), 1);
  EXPECT_EQ(scene.physics().overlapCount(), 1);
}

// A static zone handed to a body becomes one of the body's shapes: it now pairs with the
// static zones it stands on, and leaves them with the body.
TEST_F(PhysicsTest, AZoneMovedUnderABodyPairsWithStaticZones) {
  Zone("zone", {0, 0, 0}, {2, 1, 2});
  GameObject& shelf = scene.CreateObject("shelf");
  GameObject& tray = Zone("tray", {0.5f, 0, 0}, {0.4f, 1, 0.4f});
  tray.SetParent(&shelf);
  GameObject& walker = Walker("walker", {5, 0, 0});
  scene.Begin();
  Steps(2);
  EXPECT_EQ(scene.physics().overlapCount(), 0);  // two static zones never pair

  tray.SetParent(&walker);
  Steps(1);
  EXPECT_EQ(Count(log, "tray enter zone"), 1);
  EXPECT_EQ(Count(log, "walker enter zone"), 1);  // the body's scripts hear its shapes
  walker.SetPosition({9, 0, 0});
  Steps(1);
  EXPECT_EQ(Count(log, "tray exit zone"), 1);
  ExpectBalanced();
}

// Hears only enters, and then starts listening to everything.
class Greeter : public Component {
 public:
  explicit Greeter(Log& log) : log_(log) {}
  void OnTriggerEnter(Collider&) override {
    if (gameObject().GetComponent<Probe>() == nullptr) gameObject().AddComponent<Probe>(log_);
  }

 private:
  Log& log_;
};

TEST_F(PhysicsTest, AStayHandlerAddedOnEnterHearsTheStayOfThatStep) {
  GameObject& door = scene.CreateObject("door");
  Collider& zone = door.AddComponent<Collider>();
  zone.SetBox({2, 1, 2});
  zone.SetTrigger(true);
  door.AddComponent<Greeter>(log);
  GameObject& walker = scene.CreateObject("walker");
  walker.SetPosition({5, 0, 0});
  walker.AddComponent<Rigidbody>().SetKinematic(true);
  walker.AddComponent<Collider>().SetCircle(0.3f);
  scene.Begin();
  Steps(1);
  walker.SetPosition({0, 0, 0});
  Steps(1);
  EXPECT_EQ(log, (Log{"door stay walker"}));
}

// Records of destroyed colliders and bodies are reused; a new walker must start afresh.
TEST_F(PhysicsTest, AWalkerMadeAfterOthersWereDestroyedStartsAfresh) {
  Zone("zone", {0, 0, 0}, {2, 1, 2});
  for (int i = 0; i < 3; ++i) Walker("old", {0, 0, 0.1f * static_cast<float>(i)});
  scene.Begin();
  Steps(2);
  ASSERT_EQ(scene.physics().overlapCount(), 3);
  std::vector<GameObject*> old;
  scene.ForEachObject([&old](GameObject& o) {
    if (o.name() == "old") old.push_back(&o);
  });
  for (GameObject* o : old) {
    o->GetComponent<Rigidbody>()->MovePosition({9, 0, 0});  // never carried out
    scene.Destroy(*o);
  }
  scene.Tick(0.0f);
  log.clear();
  GameObject& walker = Walker("walker", {5, 0, 0});
  Steps(2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(walker.position(), (Vec3{5, 0, 0}));
  walker.SetPosition({0.5f, 0, 0});
  Steps(1);
  EXPECT_EQ(
      log, (Log{"zone enter walker", "walker enter zone", "zone stay walker", "walker stay zone"}));
}

TEST_F(PhysicsTest, TwoStaticCollidersNeverReport) {
  Zone("zoneA", {0, 0, 0}, {2, 1, 2});
  Zone("zoneB", {0.5f, 0, 0}, {2, 1, 2});
  Zone("table", {0, 0, 0.5f}, {1, 1, 1}, false);
  scene.Begin();
  Steps(5);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(scene.physics().overlapCount(), 0);
  EXPECT_EQ(scene.physics().contactCount(), 0);
}

TEST_F(PhysicsTest, LayerMatrixSilencesZonesAndLetsBodiesPassWalls) {
  GameObject& zone = Zone("zone", {0, 0, 0}, {2, 1, 2});
  GameObject& wall = Zone("wall", {2, 0, 0}, {0.2f, 1, 10}, false);
  GameObject& walker = Walker("walker", {0, 0, 0});
  GameObject& cook = Cook({0, 0, 3}, {10, 0, 0});
  zone.SetLayer(9);
  wall.SetLayer(9);
  walker.SetLayer(8);
  cook.SetLayer(8);
  scene.physics().SetLayerCollision(8, 9, false);
  EXPECT_FALSE(scene.physics().LayersCollide(9, 8));
  scene.Begin();
  Steps(25);
  EXPECT_TRUE(log.empty());
  EXPECT_GT(cook.position().x, 2.5f);  // went through the wall

  scene.physics().SetLayerCollision(9, 8, true);
  Steps(1);
  EXPECT_EQ(Count(log, "walker enter zone"), 1);
}

struct WallCase {
  const char* name;
  float radius;
  Vec3 velocity;
};

void PrintTo(const WallCase& c, std::ostream* os) {
  *os << c.name;
}

class PhysicsWallTest : public PhysicsTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(PhysicsWallTest, DrivenCookStopsAtWallAndSlidesAlongIt) {
  // A 0.2-thick wall whose near face is at x = 1.9; 10 units/s is 0.2 per step.
  Zone("wall", {2, 0, 0}, {0.2f, 1, 40}, false);
  GameObject& cook = Cook({0, 0.25f, 0}, GetParam().velocity, GetParam().radius);
  scene.Begin();
  Steps(50);
  const float stop = 1.9f - GetParam().radius;
  EXPECT_LE(cook.position().x, stop + 0.001f);
  EXPECT_GT(cook.position().x, stop - 0.05f);
  EXPECT_NEAR(cook.position().z, GetParam().velocity.z * 1.0f, 0.25f);  // slid on, unslowed
  EXPECT_FLOAT_EQ(cook.position().y, 0.25f);
  EXPECT_EQ(Count(log, "cook hit wall"), 1);
  EXPECT_EQ(Count(log, "wall hit cook"), 1);
  EXPECT_EQ(cook.eulerAngles().y, 0.0f);  // contacts never turn the cook

  cook.GetComponent<Driver>()->velocity = Vec3{-5, 0, 0};
  Steps(5);
  EXPECT_EQ(Count(log, "cook unhit wall"), 1);
  EXPECT_EQ(Count(log, "wall unhit cook"), 1);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsWallTest,
                         ::testing::Values(WallCase{"Diagonal", 0.3f, {10, 0, 5}},
                                           WallCase{"ThinFastHeadOn", 0.05f, {10, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A script may put a moving body somewhere else, also while it is hidden; it goes on from there.
TEST_F(PhysicsTest, ACookPutElsewhereShownOrHiddenGoesOnFromThere) {
  GameObject& cook = Cook({0, 0, 0}, {1, 0, 0});
  scene.Begin();
  Steps(5);
  cook.SetPosition({10, 0, 0});
  Steps(1);
  EXPECT_NEAR(cook.position().x, 10.02f, 1e-4f);
  cook.SetActive(false);
  Steps(3);
  EXPECT_NEAR(cook.position().x, 10.02f, 1e-4f);  // hidden, he stays where he was
  cook.SetPosition({20, 0, 0});
  Steps(1);
  cook.SetActive(true);
  Steps(1);
  EXPECT_NEAR(cook.position().x, 20.02f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicSwitchFreezesCookAndReleasesHim) {
  GameObject& cook = Cook({0, 0, 0}, {2, 0, 0});
  Rigidbody& body = *cook.GetComponent<Rigidbody>();
  scene.Begin();
  Steps(10);
  const float x = cook.position().x;
  EXPECT_NEAR(x, 0.4f, 1e-3f);
  EXPECT_NEAR(body.velocity().x, 2.0f, 1e-4f);

  body.SetKinematic(true);  // camera move: the driver keeps setting a velocity
  Steps(10);
  EXPECT_EQ(cook.position().x, x);
  EXPECT_EQ(body.velocity(), Vec3{0.0f});

  body.SetKinematic(false);
  Steps(10);
  EXPECT_NEAR(cook.position().x, x + 0.4f, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodiesPassStaticWallsSilentlyAndMoveExactly) {
  Zone("wall", {1, 0, 0}, {0.2f, 1, 4}, false);
  GameObject& walker = Walker("walker", {0, 0, 0});
  Rigidbody& body = *walker.GetComponent<Rigidbody>();
  scene.Begin();
  for (int k = 1; k <= 10; ++k) {
    body.MovePosition({0.2f * static_cast<float>(k), 0, 0});
    Steps(1);
  }
  EXPECT_FLOAT_EQ(walker.position().x, 2.0f);
  body.MoveRotation(EulerDegrees({0, 90, 0}));
  Steps(1);
  EXPECT_NEAR(walker.eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, DynamicMovePositionIsBlockedByWalls) {
  Zone("wall", {1, 0, 0}, {0.2f, 1, 4}, false);
  GameObject& cook = Cook({0, 0, 0}, {0, 0, 0});
  scene.Begin();
  for (int k = 1; k <= 10; ++k) {
    cook.GetComponent<Rigidbody>()->MovePosition({0.2f * static_cast<float>(k), 0, 0});
    Steps(1);
  }
  EXPECT_LE(cook.position().x, 0.6f + 0.001f);
  EXPECT_NEAR(cook.GetComponent<Rigidbody>()->velocity().x, 0.0f, 1e-4f);
}

// A kinematic body carrying only zones is kept out of Box2D; given a solid shape or turned
// dynamic it must go on from where its moves put it.
TEST_F(PhysicsTest, AZoneOnlyBodyGivenASolidShapeOrTurnedDynamicGoesOnFromItsPlace) {
  GameObject& walker = Walker("walker", {0, 0, 0});
  walker.GetComponent<Collider>()->SetTrigger(true);
  GameObject& cart = Walker("cart", {0, 0, 5});
  cart.GetComponent<Collider>()->SetTrigger(true);
  GameObject& cook = Cook({2, 0, -2}, {0, 0, 0});
  scene.Begin();
  for (int k = 1; k <= 10; ++k) {
    walker.GetComponent<Rigidbody>()->MovePosition({0.2f * static_cast<float>(k), 0, 0});
    Steps(1);
  }
  ASSERT_FLOAT_EQ(walker.position().x, 2.0f);

  walker.GetComponent<Collider>()->SetTrigger(false);
  cook.GetComponent<Driver>()->velocity = Vec3{0, 0, 4};
  Steps(50);
  EXPECT_EQ(Count(log, "cook hit walker"), 1);
  EXPECT_FLOAT_EQ(walker.position().x, 2.0f);
  EXPECT_LE(cook.position().z, -0.6f + 0.02f);  // stopped by the walker where it stands

  Rigidbody& cartBody = *cart.GetComponent<Rigidbody>();
  cartBody.SetKinematic(false);
  cartBody.SetVelocity({1, 0, 0});
  Steps(10);
  EXPECT_NEAR(cart.position().x, 0.2f, 1e-3f);
  EXPECT_FLOAT_EQ(cart.position().z, 5.0f);
}

// Box2D pairs a refiltered shape at the start of a step only when something was placed or shown
// since the last one. A zone-only walker kept out of Box2D must still count as placed, so a
// cook resting in a wall touches it in the step its layers start to collide, as before.
struct PlacedCase {
  const char* name;
  std::function<void(GameObject& walker)> place;
};

void PrintTo(const PlacedCase& c, std::ostream* os) {
  *os << c.name;
}

class PhysicsPlacedTest : public PhysicsTest, public ::testing::WithParamInterface<PlacedCase> {};

TEST_P(PhysicsPlacedTest, ARefilteredShapeIsPairedInTheStepAfterAZoneOnlyBodyWasPlaced) {
  GameObject& wall = Zone("wall", {0, 0, 0}, {0.2f, 1, 4}, false);
  GameObject& cook = Cook({0, 0, 0}, {0, 0, 0});
  GameObject& walker = Walker("walker", {5, 0, 5});
  walker.GetComponent<Collider>()->SetTrigger(true);
  wall.SetLayer(9);
  cook.SetLayer(8);
  scene.physics().SetLayerCollision(8, 9, false);
  scene.Begin();
  Steps(5);
  ASSERT_TRUE(log.empty());

  GetParam().place(walker);
  scene.physics().SetLayerCollision(8, 9, true);
  Steps(1);
  EXPECT_EQ(Count(log, "cook hit wall"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsPlacedTest,
    ::testing::Values(PlacedCase{"MovedInTheLastStep",
                                 [](GameObject& walker) {
                                   walker.GetComponent<Rigidbody>()->MovePosition({6, 0, 5});
                                   walker.scene().Tick(0.02f);
                                 }},
                      PlacedCase{"SetInPlace",
                                 [](GameObject& walker) {
                                   walker.SetPosition({6, 0, 5});
                                 }},
                      PlacedCase{"Shown",
                                 [](GameObject& walker) {
                                   walker.SetActive(false);
                                   walker.scene().Tick(0.02f);
                                   walker.SetActive(true);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// A walker that stood still for long is skipped by the solver; whatever brings it and the cook
// together must still make them touch.
struct RestingCase {
  const char* name;
  std::function<void(GameObject& cook, GameObject& walker)> meet;
};

void PrintTo(const RestingCase& c, std::ostream* os) {
  *os << c.name;
}

class PhysicsRestingTest : public PhysicsTest, public ::testing::WithParamInterface<RestingCase> {};

TEST_P(PhysicsRestingTest, LongStillWalkerStillMeetsTheCook) {
  GameObject& cook = Cook({0, 0, 0}, {0, 0, 0});
  GameObject& walker = Walker("walker", {3, 0, 0});
  scene.Begin();
  Steps(100);
  ASSERT_TRUE(log.empty());
  GetParam().meet(cook, walker);
  Steps(50);
  EXPECT_EQ(Count(log, "cook hit walker"), 1);
  EXPECT_EQ(Count(log, "walker hit cook"), 1);
  // The walker never gives way, so the cook ends outside it.
  EXPECT_GE(glm::distance(cook.position(), walker.position()), 0.6f - 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsRestingTest,
    ::testing::Values(RestingCase{"CookWalksIn",
                                  [](GameObject& cook, GameObject&) {
                                    cook.GetComponent<Driver>()->velocity = Vec3{4, 0, 0};
                                  }},
                      RestingCase{"CookTeleportedOntoIt",
                                  [](GameObject& cook, GameObject&) {
                                    cook.SetPosition({2.6f, 0, 0});
                                  }},
                      RestingCase{"WalkerTeleportedOntoCook",
                                  [](GameObject&, GameObject& walker) {
                                    walker.SetPosition({0.4f, 0, 0});
                                  }},
                      RestingCase{"WalkerMovedIntoCook",
                                  [](GameObject&, GameObject& walker) {
                                    walker.GetComponent<Rigidbody>()->MovePosition({0.4f, 0, 0});
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

struct TeardownCase {
  const char* name;
  std::function<void(Scene&, GameObject& self, Collider& other)> react;
};

void PrintTo(const TeardownCase& c, std::ostream* os) {
  *os << c.name;
}

class PhysicsTeardownTest : public PhysicsTest,
                            public ::testing::WithParamInterface<TeardownCase> {};

TEST_P(PhysicsTeardownTest, HandlerTearingDownDuringEnterLeavesBalancedEvents) {
  // Two customers step into the zone in the same step; the zone reacts to each.
  GameObject& first = Walker("first", {-3, 0, 0});
  GameObject& zone = Zone("zone", {0, 0, 0}, {2, 1, 2});
  GameObject& second = Walker("second", {-3, 0, 0.2f});
  const ObjectRef refs[] = {first.ref(), second.ref(), zone.ref()};
  Probe& probe = *zone.GetComponent<Probe>();
  probe.onTriggerEnter = [&](Collider& other) { GetParam().react(scene, zone, other); };
  scene.Begin();
  Steps(1);
  first.SetPosition({0, 0, 0});
  second.SetPosition({0, 0, 0.2f});
  Steps(5);
  EXPECT_GE(Count(log, "zone enter first"), 1);
  ExpectBalanced();
  if (scene.Resolve(refs[2]) != nullptr) probe.onTriggerEnter = nullptr;
  for (ObjectRef ref : refs) {
    if (GameObject* o = scene.Resolve(ref)) o->SetActive(false);  // ends whatever is left
  }
  ExpectBalanced();
  EXPECT_EQ(scene.physics().overlapCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsTeardownTest,
    ::testing::Values(
        TeardownCase{"DestroyOther",
                     [](Scene& s, GameObject&, Collider& other) { s.Destroy(other.gameObject()); }},
        TeardownCase{"HideOther", [](Scene&, GameObject&,
                                     Collider& other) { other.gameObject().SetActive(false); }},
        TeardownCase{"DisableOtherCollider",
                     [](Scene&, GameObject&, Collider& other) { other.SetEnabled(false); }},
        TeardownCase{"HideSelf",
                     [](Scene&, GameObject& self, Collider&) { self.SetActive(false); }},
        TeardownCase{"DestroySelf", [](Scene& s, GameObject& self, Collider&) { s.Destroy(self); }},
        TeardownCase{"ZoneBecomesSolid",
                     [](Scene&, GameObject& self, Collider&) {
                       self.GetComponent<Collider>()->SetTrigger(false);
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// The same scene built twice gives the same events, ordered by creation, not by address.
Log RunCrowd() {
  Scene scene;
  Log log;
  std::vector<GameObject*> walkers;
  for (const char* name : {"zoneB", "zoneA"}) {
    GameObject& z = scene.CreateObject(name);
    Collider& c = z.AddComponent<Collider>();
    c.SetBox({4, 1, 4});
    c.SetTrigger(true);
    z.AddComponent<Probe>(log);
  }
  for (const char* name : {"w2", "w1", "w3"}) {
    GameObject& w = scene.CreateObject(name);
    w.SetPosition({-5, 0, 0});
    w.AddComponent<Rigidbody>().SetKinematic(true);
    w.AddComponent<Collider>().SetCircle(0.3f);
    w.AddComponent<Probe>(log);
    walkers.push_back(&w);
  }
  scene.Begin();
  scene.Tick(0.02f);
  for (GameObject* w : walkers) w->SetPosition({0, 0, 0});
  scene.Tick(0.02f);
  walkers[1]->SetPosition({-5, 0, 0});
  scene.Tick(0.02f);
  return log;
}

TEST(PhysicsOrderTest, EventsFollowCreationOrderOnEveryRun) {
  const Log log = RunCrowd();
  const Log enters(log.begin(), log.begin() + 12);
  EXPECT_EQ(enters, (Log{"zoneB enter w2", "w2 enter zoneB", "zoneB enter w1", "w1 enter zoneB",
                         "zoneB enter w3", "w3 enter zoneB", "zoneA enter w2", "w2 enter zoneA",
                         "zoneA enter w1", "w1 enter zoneA", "zoneA enter w3", "w3 enter zoneA"}));
  // Third step: w1 leaves both zones before anyone's stay.
  const Log last(log.end() - 12, log.end());
  EXPECT_EQ(last[0], "zoneB exit w1");
  EXPECT_EQ(last[3], "w1 exit zoneA");
  EXPECT_EQ(last[4], "zoneB stay w2");
  for (int run = 0; run < 3; ++run) EXPECT_EQ(RunCrowd(), log);
}

TEST_F(PhysicsTest, OverlapCircleFindsShapesOnMaskedLayers) {
  GameObject& zone = Zone("zone", {0, 0, 0}, {2, 1, 2});
  GameObject& table = Zone("table", {3, 0, 0}, {1, 1, 1}, false);
  GameObject& walker = Walker("walker", {1.5f, 0, 0});
  walker.SetLayer(4);
  scene.Begin();
  std::vector<Collider*> found;
  EXPECT_EQ(scene.physics().OverlapCircle({1.4f, 9, 0}, 0.5f, found), 2);
  EXPECT_EQ(found, (std::vector<Collider*>{zone.GetComponent<Collider>(),
                                           walker.GetComponent<Collider>()}));
  EXPECT_EQ(scene.physics().OverlapCircle({1.4f, 0, 0}, 0.5f, found, 1u << 4), 1);
  EXPECT_EQ(found.front()->gameObject().name(), "walker");
  table.SetActive(false);
  EXPECT_EQ(scene.physics().OverlapCircle({3, 0, 0}, 0.2f, found), 0);
}

TEST_F(PhysicsTest, OverlapsFollowYawAndScale) {
  // A long thin zone turned a quarter: it now runs along x.
  GameObject& zone = Zone("zone", {0, 0, 0}, {0.2f, 1, 4});
  zone.SetEulerAngles({0, 90, 0});
  Walker("walker", {1.5f, 0, 0}, 0.1f);
  scene.Begin();
  Steps(1);
  EXPECT_EQ(Count(log, "walker enter zone"), 1);
  zone.SetLocalScale({1, 1, 0.5f});  // now reaches x = 1 only
  Steps(1);
  EXPECT_EQ(Count(log, "walker exit zone"), 1);
}

}  // namespace
}  // namespace engine
