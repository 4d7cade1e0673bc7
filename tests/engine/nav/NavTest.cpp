// Navigation: mesh building, path queries and agents walking a restaurant-sized floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Builds a navigation mesh from floor rectangles, boxes and circles, then walks agents over it in
// fixed ticks and compares their motion with that geometry. The fixture builds the mesh and begins
// the scene before a test spawns agents. SetDestination plans a path, Scene::Tick moves the agent
// along it, and hasPath turns false on arrival. Clearance works from the build input and not from
// the mesh, so it is an independent check on both paths and walks.
constexpr float kFloorY = -1.134f;
constexpr float kDt = 0.02f;
// The wall across the room at z = 0 is open for x in [kGapMinX, kGapMaxX].
constexpr float kGapMinX = 8.0f;
// Both ends follow from the wall boxes in Restaurant(): the west wall ends at -11 + 19 = 8 and the
// east wall starts at 20.5 - 9.5 = 11. Change them together.
constexpr float kGapMaxX = 11.0f;

// A 60 x 45 room, an outdoor strip overlapping its north edge, a separate patio nobody can walk
// to, a wall with one door, and a few tables.
NavBuildInput Restaurant() {
  NavBuildInput in;
  // The first two floors share the band from z = 22 to 22.5, which lets an agent step from one to
  // the other. The third starts at x = 36, six units beyond the room's edge.
  in.floors = {{-30.0f, -22.5f, 30.0f, 22.5f, kFloorY},
               {-30.0f, 22.0f, 30.0f, 26.0f, kFloorY},
               {36.0f, -4.0f, 44.0f, 4.0f, kFloorY}};
  // Walls thinner than a voxel must still block.
  in.boxes = {{-11.0f, 0.0f, 19.0f, 0.05f, 0.0f},  // wall west of the door
              {20.5f, 0.0f, 9.5f, 0.05f, 0.0f},    // wall east of the door
              {-15.0f, -8.0f, 1.2f, 0.8f, 0.0f},
              {-5.0f, 7.5f, 1.2f, 0.8f, 30.0f},
              {-20.0f, 10.0f, 1.5f, 0.6f, 90.0f}};
  in.circles = {{5.0f, -10.0f, 0.8f}};
  // The clearance limit of 0.25 used in the tests equals this radius less one cell, 0.4 - 0.15.
  in.agentRadius = 0.4f;
  in.cellSize = 0.15f;
  return in;
}

// Distance from `p` to the nearest obstacle outline on the x/z plane; negative inside one.
float Clearance(const NavBuildInput& in, Vec3 p) {
  float best = 1e9f;
  // The offset is turned back by the box's yaw, so a rotated box can be measured along its own
  // axes.
  for (const NavBox& b : in.boxes) {
    const Vec3 local =
        glm::inverse(EulerDegrees({0.0f, b.yawDegrees, 0.0f})) * Vec3{p.x - b.x, 0.0f, p.z - b.z};
    const float dx = std::abs(local.x) - b.halfX;
    const float dz = std::abs(local.z) - b.halfZ;
    // Inside, both differences are negative and the larger one belongs to the nearest side: the
    // centre of a 1.2 by 0.8 half-size table gives -0.8. Outside, a negative difference is cut to
    // zero, so a point facing a side is measured straight to it and a point off a corner
    // diagonally.
    const float d = (dx <= 0.0f && dz <= 0.0f) ? std::max(dx, dz)
                                               : std::hypot(std::max(dx, 0.0f), std::max(dz, 0.0f));
    best = std::min(best, d);
  }
  for (const NavCircle& c : in.circles) {
    best = std::min(best, std::hypot(p.x - c.x, p.z - c.z) - c.radius);
  }
  return best;
}

float FlatDistance(Vec3 a, Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

Vec3 Floor(float x, float z) {
  return Vec3{x, kFloorY, z};
}

class NavTest : public ::testing::Test {
 protected:
  // Agents need a mesh to stand on, so it is built before the scene begins. A failed build ends
  // the test here, before its body runs.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(scene.nav().Build(input, &error)) << error;
    scene.Begin();
  }

  // The position is set before the component is added, because the agent is put on the floor where
  // its object stands when it is switched on.
  NavAgent& Spawn(Vec3 at, GameObject* parent = nullptr) {
    GameObject& object = scene.CreateObject("Agent", parent);
    object.SetPosition(at);
    return object.AddComponent<NavAgent>();
  }

  // Ticks until the agent has no path or `seconds` pass, calling `each` after every frame.
  // Returns the simulated time taken.
  template <class F>
  float Walk(NavAgent& agent, float seconds, F&& each) {
    float t = 0.0f;
    // `each` also runs after the frame that ends the path, so a callback that needs a live path
    // must ask hasPath itself. Running out of time is not reported; callers check the path or the
    // position afterwards.
    while (agent.hasPath() && t < seconds) {
      scene.Tick(kDt);
      t += kDt;
      each();
    }
    return t;
  }
  float Walk(NavAgent& agent, float seconds) {
    return Walk(agent, seconds, [] {});
  }
  void Run(float seconds) {
    // The small margin keeps rounding in the summed time from adding a tick: one second is meant
    // to be 50 frames.
    for (float t = 0.0f; t < seconds - 1e-4f; t += kDt) scene.Tick(kDt);
  }

  // Kept beside the scene so that Clearance measures against the same obstacles the mesh was built
  // from.
  NavBuildInput input = Restaurant();
  Scene scene;
};

TEST_F(NavTest, AgentCrossesTheRoomThroughTheDoorAndNeverTouchesAnObstacle) {
  NavAgent& agent = Spawn({-20.0f, 0.0f, -15.0f});
  GameObject& object = agent.gameObject();
  EXPECT_FLOAT_EQ(object.position().y, kFloorY) << "placed on the floor when switched on";
  // At z = 24 the goal lies beyond the room's edge at 22.5, so the walk has to pass from one floor
  // rectangle to the other.
  const Vec3 goal = Floor(-20.0f, 24.0f);  // on the outdoor strip
  ASSERT_TRUE(agent.SetDestination(goal));
  EXPECT_FALSE(agent.pathPending());

  float minClearance = 1e9f;
  int crossings = 0;
  Vec3 last = object.position();
  const float took = Walk(agent, 40.0f, [&] {
    const Vec3 p = object.position();
    minClearance = std::min(minClearance, Clearance(input, p));
    EXPECT_FLOAT_EQ(p.y, kFloorY);
    // A change of sign in z between two frames means the wall line was crossed. A frame covers
    // about 0.07 units at 3.5 units/s, so the position just after the crossing is close enough to
    // test against the door.
    if ((last.z < 0.0f) != (p.z < 0.0f)) {
      ++crossings;
      EXPECT_GE(p.x, kGapMinX);
      EXPECT_LE(p.x, kGapMaxX);
    }
    last = p;
  });

  EXPECT_FALSE(agent.hasPath());
  EXPECT_LT(FlatDistance(object.position(), goal), 0.02f);
  EXPECT_EQ(crossings, 1);
  // Keeps most of its radius from every obstacle (the mesh outline is voxel-accurate).
  EXPECT_GT(minClearance, 0.25f);
  // About 63 units of path at 3.5 units/s.
  EXPECT_GT(took, 15.0f);
  // 63 / 3.5 is 18 s, with room left on both sides for speeding up, braking and the exact route.
  EXPECT_LT(took, 25.0f);
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
  EXPECT_EQ(agent.velocity(), Vec3{0.0f});
}

// One motion profile; the name becomes part of the test's name.
struct MotionCase {
  const char* name;
  float speed;
  float acceleration;
  float stoppingDistance;
};

class NavMotionTest : public NavTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(NavMotionTest, StartsFromRestKeepsToSpeedAndAccelerationAndBrakesToArrive) {
  const MotionCase c = GetParam();
  NavAgent& agent = Spawn(Floor(-25.0f, -18.0f));
  agent.speed = c.speed;
  agent.acceleration = c.acceleration;
  agent.stoppingDistance = c.stoppingDistance;
  const Vec3 goal = Floor(-5.0f, -18.0f);
  ASSERT_TRUE(agent.SetDestination(goal));
  // Nothing stands between start and goal, so the path is the straight 20 units.
  EXPECT_NEAR(agent.remainingDistance(), 20.0f, 1e-3f);

  float lastSpeed = 0.0f;
  float lastRemaining = agent.remainingDistance();
  bool isFirst = true;
  const float took = Walk(agent, 60.0f, [&] {
    const float v = glm::length(agent.velocity());
    // Starting from rest, one frame can add at most acceleration times kDt: 8 * 0.02 = 0.16
    // units/s for the first profile.
    if (isFirst) {
      EXPECT_GT(v, 0.0f);
      EXPECT_LE(v, c.acceleration * kDt + 1e-4f);
    }
    isFirst = false;
    EXPECT_LE(v, c.speed + 1e-3f);
    EXPECT_LE(v - lastSpeed, c.acceleration * kDt + 1e-3f) << "speeds up no faster than allowed";
    // The arriving frame clears the path, so it is left out. lastSpeed then holds the speed of the
    // last frame still under way, which the braking check below needs.
    if (agent.hasPath()) {
      EXPECT_LT(agent.remainingDistance(), lastRemaining);
      lastRemaining = agent.remainingDistance();
      lastSpeed = v;
    }
  });

  ASSERT_FALSE(agent.hasPath());
  EXPECT_NEAR(FlatDistance(agent.gameObject().position(), goal), c.stoppingDistance, 0.01f);
  // Braking at `acceleration` leaves at most about three frames' worth of speed before the stop.
  EXPECT_LE(lastSpeed, 3.3f * c.acceleration * kDt) << "was still fast when it stopped";
  // The quickest trip allowed by top speed and acceleration; whole frames gain a little.
  const float d = 20.0f - c.stoppingDistance;
  const float v = c.speed;
  const float a = c.acceleration;
  // With room to reach top speed, the trip takes d / v plus v / a for the two ramps: 20 / 3.5 +
  // 3.5 / 8 is about 6.15 s. Otherwise the agent speeds up for half the way and brakes for the
  // rest: at speed 6 and acceleration 1 it would need 36 units, so 20 units take 2 * sqrt(20),
  // about 8.94 s.
  const float fastest = d >= v * v / a ? d / v + v / a : 2.0f * std::sqrt(d / a);
  EXPECT_GE(took, fastest - 0.1f);
  EXPECT_LE(took, fastest + 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Profiles, NavMotionTest,
                         ::testing::Values(MotionCase{"Defaults", 3.5f, 8.0f, 0.0f},
                                           MotionCase{"SlowStart", 2.0f, 1.0f, 0.0f},
                                           MotionCase{"StopsShort", 5.0f, 20.0f, 1.5f},
                                           MotionCase{"NeverAtTopSpeed", 6.0f, 1.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavTest, TurnsTowardTravelAtAngularSpeed) {
  NavAgent& agent = Spawn(Floor(-25.0f, -18.0f));
  agent.angularSpeed = 360.0f;
  ASSERT_TRUE(agent.SetDestination(Floor(-5.0f, -18.0f)));  // due +x: yaw 90
  for (int i = 0; i < 10; ++i) scene.Tick(kDt);
  // Ten frames at 360 degrees per second turn 10 * 0.02 * 360 = 72 degrees.
  EXPECT_NEAR(agent.gameObject().eulerAngles().y, 72.0f, 0.1f);
  for (int i = 0; i < 10; ++i) scene.Tick(kDt);
  // Another 72 would pass 90, so the turn has to end on the travel direction without swinging
  // beyond it.
  EXPECT_NEAR(agent.gameObject().eulerAngles().y, 90.0f, 0.01f);
}

// Only a way ahead a thousandth of a degree or more off the facing turns the agent, on either
// side and across the half turn where the yaw wraps.
TEST_F(NavTest, TurnsForTheLeastAngleItIsToldToAndNotForLess) {
  struct Case {
    float yaw;
    float offDegrees;
    bool isTurning;
  };
  for (const Case& c :
       {Case{90.0f, 0.0f, false}, Case{90.0f, 0.0004f, false}, Case{90.0f, -0.0004f, false},
        Case{90.0f, 0.002f, true}, Case{90.0f, -0.002f, true}, Case{90.0f, 1.0f, true},
        Case{180.0f, 0.0004f, false}, Case{180.0f, -0.0004f, false}, Case{180.0f, 0.002f, true},
        Case{180.0f, -0.002f, true}}) {
    SCOPED_TRACE(testing::Message() << c.yaw << " " << c.offDegrees);
    // Each start leaves ten clear units in its direction, so the path runs straight and its
    // heading is the angle under test.
    const Vec3 from = c.yaw == 90.0f ? Floor(-20.0f, -15.0f) : Floor(-20.0f, -5.0f);
    NavAgent& agent = Spawn(from);
    GameObject& object = agent.gameObject();
    object.SetRotation(EulerDegrees({0.0f, c.yaw, 0.0f}));
    // Yaw 0 faces +z and 90 faces +x, hence the sine for x and the cosine for z.
    const float way = glm::radians(c.yaw + c.offDegrees);
    ASSERT_TRUE(agent.SetDestination(from + 10.0f * Vec3{std::sin(way), 0.0f, std::cos(way)}));
    const Quat before = object.rotation();
    scene.Tick(kDt);
    const Quat after = object.rotation();
    // Comparing the bytes catches even the smallest turn, which a comparison with a tolerance
    // would miss.
    EXPECT_EQ(std::memcmp(&before, &after, sizeof(Quat)) != 0, c.isTurning);
    // Removed before the next case, which may spawn at the same spot.
    scene.Destroy(object);
  }
}

// A target with the expected answers of both FindPath and SetDestination.
struct UnreachableCase {
  const char* name;
  Vec3 target;
  bool isAccepted;
  bool isComplete;  // whether the path reaches the mesh point nearest the target
  float maxMiss;    // how far from the target the agent may end up
};

class NavUnreachableTest : public NavTest, public ::testing::WithParamInterface<UnreachableCase> {};

// Inside an obstacle or on a floor it cannot reach: the agent goes to the nearest reachable
// point. Far from any floor: refused.
TEST_P(NavUnreachableTest, GoesToTheNearestReachablePointOrRefuses) {
  const UnreachableCase c = GetParam();
  NavAgent& agent = Spawn(Floor(15.0f, 15.0f));
  const Vec3 start = agent.gameObject().position();
  std::vector<Vec3> corners;
  bool isComplete = true;
  EXPECT_EQ(scene.nav().FindPath(start, c.target, corners, &isComplete), c.isAccepted);
  EXPECT_EQ(isComplete, c.isComplete);
  ASSERT_EQ(agent.SetDestination(c.target), c.isAccepted);
  if (!c.isAccepted) {
    // A refusal also leaves the corner list empty and the agent without a path, so it must not
    // drift during the second that follows.
    EXPECT_TRUE(corners.empty());
    EXPECT_FALSE(agent.hasPath());
    Run(1.0f);
    EXPECT_EQ(agent.gameObject().position(), start);
    return;
  }
  // An accepted destination is moved to the end of the path, so arrival is measured against that
  // point and the distance to the requested target separately.
  const Vec3 end = agent.destination();
  EXPECT_LT(FlatDistance(end, corners.back()), 1e-4f);
  Walk(agent, 40.0f);
  EXPECT_FALSE(agent.hasPath());
  const Vec3 p = agent.gameObject().position();
  EXPECT_LT(FlatDistance(p, end), 0.02f);
  EXPECT_GT(Clearance(input, p), 0.25f);
  EXPECT_LT(FlatDistance(p, c.target), c.maxMiss);
}

// The table and the wall have reachable mesh right beside them, so their paths are complete. The
// mesh point nearest the patio target is on the patio itself, so that path is partial and ends
// near the room's east edge: 30 less the radius is 29.6, about 10.4 from x = 40 and within the
// allowed 10.8.
INSTANTIATE_TEST_SUITE_P(
    Targets, NavUnreachableTest,
    ::testing::Values(UnreachableCase{"InsideTable", Floor(-5.0f, 7.5f), true, true, 1.8f},
                      UnreachableCase{"InsideWall", Floor(20.0f, 0.0f), true, true, 0.7f},
                      UnreachableCase{"SeparatePatio", Floor(40.0f, 0.0f), true, false, 10.8f},
                      UnreachableCase{"FarOff", Floor(200.0f, 200.0f), false, false, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The switches that can take an agent out of action: its own, its object's, or one further up the
// hierarchy.
enum class TurnOff { kComponent, kObject, kParent };

class NavTurnOffTest : public NavTest, public ::testing::WithParamInterface<TurnOff> {};

TEST_P(NavTurnOffTest, AgentSwitchedOffStaysPutAndComesBackWithoutAPath) {
  GameObject& parent = scene.CreateObject("Group");
  NavAgent& agent = Spawn(Floor(-25.0f, -18.0f), &parent);
  GameObject& object = agent.gameObject();
  // Flips the switch chosen by the parameter, so the steps below are the same for each way.
  auto setOn = [&](bool on) {
    switch (GetParam()) {
      case TurnOff::kComponent:
        agent.SetEnabled(on);
        break;
      case TurnOff::kObject:
        object.SetActive(on);
        break;
      case TurnOff::kParent:
        parent.SetActive(on);
        break;
    }
  };
  ASSERT_TRUE(agent.SetDestination(Floor(5.0f, -18.0f)));
  Run(1.0f);
  setOn(false);
  // Read after switching off, so that the later exact comparison shows the agent did not move at
  // all while off.
  const Vec3 held = object.position();
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.velocity(), Vec3{0.0f});
  EXPECT_FALSE(agent.SetDestination(Floor(5.0f, -18.0f))) << "an agent that is off cannot plan";
  Run(2.0f);
  EXPECT_EQ(object.position(), held);

  setOn(true);
  EXPECT_FALSE(agent.hasPath());
  // Switching on places the agent on the mesh again, which may shift it by rounding; hence a
  // tolerance where the check above was exact.
  EXPECT_LT(glm::length(object.position() - held), 1e-3f);
  Run(1.0f);
  EXPECT_LT(glm::length(object.position() - held), 1e-3f);
  // The old destination is not taken up again, so a new one must be given before the agent walks.
  ASSERT_TRUE(agent.SetDestination(Floor(5.0f, -18.0f)));
  Walk(agent, 20.0f);
  EXPECT_LT(FlatDistance(object.position(), Floor(5.0f, -18.0f)), 0.02f);
}

// Supplies the test name suffix; suffixes must be unique within the suite and use plain letters
// and digits.
std::string TurnOffName(const ::testing::TestParamInfo<TurnOff>& info) {
  switch (info.param) {
    case TurnOff::kComponent:
      return "Component";
    case TurnOff::kObject:
      return "Object";
    case TurnOff::kParent:
      return "Parent";
  }
  return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Ways, NavTurnOffTest,
                         ::testing::Values(TurnOff::kComponent, TurnOff::kObject, TurnOff::kParent),
                         TurnOffName);

TEST_F(NavTest, StoppedAgentHoldsItsPlaceAndPathThenWalksOnFromRest) {
  NavAgent& agent = Spawn(Floor(-25.0f, -18.0f));
  GameObject& object = agent.gameObject();
  ASSERT_TRUE(agent.SetDestination(Floor(5.0f, -18.0f)));
  Run(1.0f);
  agent.isStopped = true;
  // The flag is followed by one frame before the position is recorded, so the comparison starts
  // once the agent has handled the stop.
  scene.Tick(kDt);
  const Vec3 held = object.position();
  const float remaining = agent.remainingDistance();
  Run(2.0f);
  EXPECT_EQ(object.position(), held);
  EXPECT_TRUE(agent.hasPath());
  EXPECT_EQ(agent.remainingDistance(), remaining);
  EXPECT_EQ(agent.velocity(), Vec3{0.0f});

  agent.isStopped = false;
  scene.Tick(kDt);
  // Speed from before the stop is not restored: the first frame gains no more than one frame of
  // acceleration.
  EXPECT_LE(glm::length(agent.velocity()), agent.acceleration * kDt + 1e-4f);
  EXPECT_GT(glm::length(agent.velocity()), 0.0f);
  Walk(agent, 20.0f);
  EXPECT_LT(FlatDistance(object.position(), Floor(5.0f, -18.0f)), 0.02f);
}

TEST_F(NavTest, WarpAndScriptMovesPutTheAgentOnTheMesh) {
  NavAgent& agent = Spawn(Floor(-25.0f, -18.0f));
  GameObject& object = agent.gameObject();
  ASSERT_TRUE(agent.SetDestination(Floor(5.0f, -18.0f)));
  Run(0.5f);

  // The height given is 2.134 above the floor; the agent keeps x and z and is dropped onto the
  // mesh.
  ASSERT_TRUE(agent.Warp({15.0f, 1.0f, 15.0f}));
  EXPECT_FALSE(agent.hasPath());
  EXPECT_LT(FlatDistance(object.position(), Floor(15.0f, 15.0f)), 1e-4f);
  EXPECT_FLOAT_EQ(object.position().y, kFloorY);
  Run(0.5f);
  EXPECT_LT(FlatDistance(object.position(), Floor(15.0f, 15.0f)), 1e-4f);

  // Off the mesh: refused, nothing changes.
  EXPECT_FALSE(agent.Warp(Floor(300.0f, 300.0f)));
  EXPECT_LT(FlatDistance(object.position(), Floor(15.0f, 15.0f)), 1e-4f);
  // Into a wall: lands beside it.
  ASSERT_TRUE(agent.Warp(Floor(20.0f, 0.05f)));
  EXPECT_GT(Clearance(input, object.position()), 0.25f);

  // A script moving a walking agent: it carries on from there to the same destination.
  ASSERT_TRUE(agent.SetDestination(Floor(20.0f, 15.0f)));
  Run(0.5f);
  // No new destination is set after this move, so reaching the goal shows that the path was taken
  // up from the new place.
  object.SetPosition(Floor(25.0f, 10.0f));
  Walk(agent, 20.0f);
  EXPECT_LT(FlatDistance(object.position(), Floor(20.0f, 15.0f)), 0.02f);
}

TEST_F(NavTest, FindPathCornersGoRoundObstaclesAndSamplePositionFindsTheFloor) {
  const Vec3 from = Floor(-20.0f, -15.0f);
  const Vec3 to = Floor(-20.0f, 15.0f);
  std::vector<Vec3> corners;
  bool isComplete = false;
  ASSERT_TRUE(scene.nav().FindPath(from, to, corners, &isComplete));
  EXPECT_TRUE(isComplete);
  // The straight line is blocked by the wall, so the route needs at least one corner between its
  // ends.
  ASSERT_GE(corners.size(), 3u);
  EXPECT_LT(FlatDistance(corners.front(), from), 1e-3f);
  EXPECT_LT(FlatDistance(corners.back(), to), 1e-3f);
  int crossings = 0;
  for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
    EXPECT_FLOAT_EQ(corners[i].y, kFloorY);
    // Corners alone could be clear while the line between them cuts through an obstacle, so each
    // segment is sampled in steps of one hundredth.
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
      const Vec3 p = corners[i] + (corners[i + 1] - corners[i]) * t;
      ASSERT_GT(Clearance(input, p), 0.25f) << "segment " << i << " at t " << t;
    }
    const Vec3 a = corners[i];
    const Vec3 b = corners[i + 1];
    if ((a.z < 0.0f) != (b.z < 0.0f)) {
      ++crossings;
      // The x at which the segment meets z = 0, by linear interpolation. From (5, -3) to (11, 3)
      // it is 5 + 6 * 3 / 6 = 8.
      const float x = a.x + (b.x - a.x) * (0.0f - a.z) / (b.z - a.z);
      EXPECT_GE(x, kGapMinX);
      EXPECT_LE(x, kGapMaxX);
    }
  }
  EXPECT_EQ(crossings, 1);

  std::vector<Vec3> again;
  ASSERT_TRUE(scene.nav().FindPath(from, to, again));
  EXPECT_EQ(again, corners) << "same query, same path";

  Vec3 out;
  // The nearest standing room is about 0.8 + 0.4 = 1.2 from the table's centre, so a reach of 2
  // finds it and the reach of 0.5 below does not.
  ASSERT_TRUE(scene.nav().SamplePosition(Floor(-15.0f, -8.0f), 2.0f, out));  // table centre
  EXPECT_GT(Clearance(input, out), 0.25f);
  EXPECT_LE(glm::length(out - Floor(-15.0f, -8.0f)), 2.0f);
  EXPECT_FLOAT_EQ(out.y, kFloorY);
  EXPECT_FALSE(scene.nav().SamplePosition(Floor(-15.0f, -8.0f), 0.5f, out));
  EXPECT_FALSE(scene.nav().SamplePosition(Floor(200.0f, 0.0f), 5.0f, out));
  // The point is 1.134 above the floor, inside the reach of 1.5, and open floor lies straight
  // below, so x and z come back unchanged.
  ASSERT_TRUE(scene.nav().SamplePosition({3.0f, 0.0f, 3.0f}, 1.5f, out));
  EXPECT_EQ(out, Floor(3.0f, 3.0f));
}

TEST_F(NavTest, ARebuiltMeshAnswersTheSameQuestionAnew) {
  // The table at (-15, -8) is taken away: the same questions now find the floor under it.
  const Vec3 table = Floor(-15.0f, -8.0f);
  Vec3 out;
  // Asking twice makes sure a repeated question gets the same kind of answer before the mesh
  // changes.
  for (int ask = 0; ask < 2; ++ask) {
    EXPECT_FALSE(scene.nav().SamplePosition(table, 0.5f, out)) << "ask " << ask;
    ASSERT_TRUE(scene.nav().SamplePosition(table, 2.0f, out)) << "ask " << ask;
    EXPECT_GT(Clearance(input, out), 0.25f) << "ask " << ask;
  }
  NavBuildInput cleared = Restaurant();
  // Index 2 is the table at (-15, -8), after the two wall boxes; reordering the boxes in
  // Restaurant() would remove another obstacle.
  cleared.boxes.erase(cleared.boxes.begin() + 2);
  ASSERT_TRUE(scene.nav().Build(cleared));
  ASSERT_TRUE(scene.nav().SamplePosition(table, 0.5f, out));
  EXPECT_EQ(out, table);
  ASSERT_TRUE(scene.nav().SamplePosition(table, 2.0f, out));
  EXPECT_EQ(out, table);
}

// Covers input that is empty, flat, out of range, or valid in its numbers but without walkable
// ground.
TEST_F(NavTest, BadBuildInputIsRefusedWithAReasonAndKeepsTheOldMesh) {
  struct Case {
    const char* name;
    NavBuildInput input;
  };
  std::vector<Case> cases;
  cases.push_back({"no floor", NavBuildInput{}});
  NavBuildInput flat = Restaurant();
  flat.floors[0].maxZ = flat.floors[0].minZ;
  cases.push_back({"floor without area", flat});
  NavBuildInput coarse = Restaurant();
  coarse.cellSize = 0.0f;
  cases.push_back({"zero cell size", coarse});
  NavBuildInput negative = Restaurant();
  negative.agentRadius = -1.0f;
  cases.push_back({"negative radius", negative});
  NavBuildInput covered;
  covered.floors = {{0.0f, 0.0f, 4.0f, 4.0f, kFloorY}};
  // The box reaches from -1 to 5 on both axes and so buries the whole 4 by 4 floor.
  covered.boxes = {{2.0f, 2.0f, 3.0f, 3.0f, 0.0f}};
  cases.push_back({"floor covered by a box", covered});

  for (const Case& c : cases) {
    // A new scene has no earlier mesh, so IsBuilt shows whether the refused build left anything
    // behind.
    Scene fresh;
    std::string error;
    EXPECT_FALSE(fresh.nav().Build(c.input, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_FALSE(fresh.nav().IsBuilt()) << c.name;
  }

  std::string error;
  // On a scene that already has a mesh, the refusal must leave it usable for path queries.
  EXPECT_FALSE(scene.nav().Build(NavBuildInput{}, &error));
  EXPECT_TRUE(scene.nav().IsBuilt());
  std::vector<Vec3> corners;
  EXPECT_TRUE(scene.nav().FindPath(Floor(-20.0f, -15.0f), Floor(-20.0f, 15.0f), corners));
}

// Two scenes get identical input in the same order, and their agents must stay equal frame by
// frame. The starts are south of the wall and the goals north of it, so the eight routes share the
// door.
TEST_F(NavTest, SameInputsGiveTheSameWalks) {
  Scene other;
  ASSERT_TRUE(other.nav().Build(Restaurant()));
  other.Begin();
  std::vector<NavAgent*> mine;
  std::vector<NavAgent*> theirs;
  for (int i = 0; i < 8; ++i) {
    const Vec3 start = Floor(-28.0f + 7.0f * static_cast<float>(i), -20.0f);
    const Vec3 goal = Floor(25.0f - 6.0f * static_cast<float>(i), 20.0f);
    // The address is kept while more agents are added, so this relies on components staying where
    // they were created.
    mine.push_back(&Spawn(start));
    GameObject& o = other.CreateObject("Agent");
    o.SetPosition(start);
    theirs.push_back(&o.AddComponent<NavAgent>());
    ASSERT_TRUE(mine.back()->SetDestination(goal));
    ASSERT_TRUE(theirs.back()->SetDestination(goal));
  }
  // 1500 frames are 30 s, time enough for the eight agents to finish.
  for (int frame = 0; frame < 1500; ++frame) {
    scene.Tick(kDt);
    other.Tick(kDt);
    for (std::size_t i = 0; i < mine.size(); ++i) {
      // Exact equality on purpose: a tolerance would hide a small difference that could grow over
      // a longer run.
      ASSERT_EQ(mine[i]->gameObject().position(), theirs[i]->gameObject().position())
          << "agent " << i << " frame " << frame;
    }
  }
  for (NavAgent* agent : mine) EXPECT_FALSE(agent->hasPath());
}

TEST_F(NavTest, DestroyedAgentLeavesTheWorld) {
  NavAgent& agent = Spawn(Floor(-25.0f, -18.0f));
  NavAgent& stays = Spawn(Floor(-25.0f, -16.0f));
  ASSERT_TRUE(agent.SetDestination(Floor(5.0f, -18.0f)));
  ASSERT_TRUE(stays.SetDestination(Floor(5.0f, -16.0f)));
  EXPECT_EQ(scene.nav().agentCount(), 2);
  Run(0.5f);
  scene.Destroy(agent.gameObject());
  // The count is read after a tick, so removal may be completed during the frame that follows
  // Destroy.
  scene.Tick(kDt);
  EXPECT_EQ(scene.nav().agentCount(), 1);
  // The remaining agent was under way when the other left, and its own walk must be unaffected.
  Walk(stays, 20.0f);
  EXPECT_LT(FlatDistance(stays.gameObject().position(), Floor(5.0f, -16.0f)), 0.02f);
}

}  // namespace
}  // namespace engine
