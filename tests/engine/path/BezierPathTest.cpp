// Bezier paths by distance: straight and curved lengths, heading, closest distance, end rules and
// the change notice path followers rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "engine/path/BezierPath.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// The checks build a path in a scene, query it by distance along its length, and compare the
// answers with values worked out by hand. Each test sets its own points or anchors on the
// fixture's path before asking anything. Control also runs the other way: a component subscribes
// to the path, which calls it back on a change, and the callback queries the path again. Points
// are compared per axis, so a failure names the coordinate that is off.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class BezierPathTest : public ::testing::Test {
 protected:
  Scene scene;
  // Members are initialised in declaration order, so `scene` must stay above `path`, whose
  // initialiser creates an object in it.
  BezierPath& path = scene.CreateObject("Path").AddComponent<BezierPath>();
};

TEST_F(BezierPathTest, StraightTwoPointPathIsALerpByDistance) {
  const Vec3 a{1.0f, 0.0f, -2.0f};
  const Vec3 b{11.0f, 0.0f, -2.0f};
  path.SetPoints({a, b}, false);
  EXPECT_NEAR(path.length(), 10.0f, 1e-3f);
  // Every distance lies inside the length of 10, so the end rule plays no part. For d = 2.5 the
  // expected point is x = 1 + 10 * 0.25 = 3.5, z = -2.
  for (float d : {0.0f, 0.05f, 2.5f, 5.0f, 7.33f, 9.99f}) {
    SCOPED_TRACE(d);
    ExpectNear(path.GetPointAtDistance(d, EndOfPathInstruction::Stop), a + (b - a) * (d / 10.0f),
               1e-3f);
  }
}

TEST_F(BezierPathTest, QuarterCircleHasTheArcLength) {
  // The usual four-point circle approximation: handles of 0.5523 radius along the tangents.
  const float r = 10.0f;
  const float k = 0.5522847f * r;
  // Each anchor gives its position, then the handle towards the previous anchor, then the one
  // towards the next. The arc is shaped by the first anchor's (r, 0, k) and the second's (k, 0,
  // r).
  path.SetAnchors({BezierAnchor{{r, 0, 0}, {r, 0, -k}, {r, 0, k}},
                   BezierAnchor{{0, 0, r}, {k, 0, r}, {-k, 0, r}}},
                  false);
  EXPECT_NEAR(path.length(), std::numbers::pi_v<float> * r / 2.0f, 0.01f);
  // By symmetry half the arc length lies at 45 degrees, where x and z are both about 7.07.
  const float c = r * std::numbers::sqrt2_v<float> / 2.0f;
  ExpectNear(path.GetPointAtDistance(path.length() / 2.0f), Vec3{c, 0.0f, c}, 0.01f);
}

TEST_F(BezierPathTest, AutomaticHandlesPassThroughEveryPointSmoothly) {
  const Vec3 mid{5.0f, 0.0f, 5.0f};
  path.SetPoints({{0, 0, 0}, mid, {10, 0, 0}}, false);
  const float atMid = path.GetClosestDistanceAlongPath(mid);
  ExpectNear(path.GetPointAtDistance(atMid), mid, 0.01f);
  // The tangent at a middle point runs from its previous to its next neighbour.
  ExpectNear(path.GetDirectionAtDistance(atMid), Vec3{1.0f, 0.0f, 0.0f}, 0.02f);
}

TEST_F(BezierPathTest, RotationFacesAlongAStraightSegmentWithWorldUp) {
  path.SetPoints({{0, 0, 0}, {10, 0, 10}}, false);
  const Quat q = path.GetRotationAtDistance(3.0f);
  ExpectNear(q * kForward, glm::normalize(Vec3{1, 0, 1}), 1e-3f);
  ExpectNear(q * kUp, kUp, 1e-3f);
  // A rebuilt path heads along its new points, not along the table it had before.
  path.SetPoints({{0, 0, 0}, {-10, 0, 0}}, false);
  ExpectNear(path.GetRotationAtDistance(3.0f) * kForward, Vec3{-1, 0, 0}, 1e-3f);
}

TEST_F(BezierPathTest, ClosestDistanceOfPointsBesideThePath) {
  path.SetPoints({{0, 0, 0}, {10, 0, 0}}, false);
  struct Case {
    Vec3 point;
    float distance;
  };
  // The first two points project sideways onto the path, and height does not shift the result. The
  // last two lie beyond the ends and must clamp to 0 and 10.
  for (const Case& c : {Case{{4, 0, 3}, 4.0f}, Case{{7.5f, 2, -1}, 7.5f}, Case{{-5, 0, 1}, 0.0f},
                        Case{{14, 0, -2}, 10.0f}}) {
    SCOPED_TRACE(c.distance);
    EXPECT_NEAR(path.GetClosestDistanceAlongPath(c.point), c.distance, 1e-3f);
  }
}

TEST_F(BezierPathTest, EndRulesPastEitherEnd) {
  path.SetPoints({{0, 0, 0}, {10, 0, 0}}, false);
  struct Case {
    EndOfPathInstruction rule;
    float d;
    float x;
  };
  // On a length of 10, Loop takes 25 to 25 - 20 = 5 and -3 to 7. Reverse repeats every 20: 12
  // comes back to 20 - 12 = 8, 23 is 3 into the next round, and -4 mirrors to 4. Stop clamps.
  const Case cases[] = {
      {EndOfPathInstruction::Loop, 12.0f, 2.0f},    {EndOfPathInstruction::Loop, -3.0f, 7.0f},
      {EndOfPathInstruction::Loop, 25.0f, 5.0f},    {EndOfPathInstruction::Reverse, 12.0f, 8.0f},
      {EndOfPathInstruction::Reverse, 23.0f, 3.0f}, {EndOfPathInstruction::Reverse, -4.0f, 4.0f},
      {EndOfPathInstruction::Stop, 12.0f, 10.0f},   {EndOfPathInstruction::Stop, -1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.rule) << " at " << c.d);
    EXPECT_NEAR(path.GetPointAtDistance(c.d, c.rule).x, c.x, 1e-3f);
  }
}

TEST_F(BezierPathTest, ClosedPathReturnsToItsFirstPoint) {
  path.SetPoints({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
  // The square's four sides add up to 40 but three only to 30, so a bound of 36 expects the
  // closing side to count.
  EXPECT_GT(path.length(), 40.0f * 0.9f);
  ExpectNear(path.GetPointAtDistance(path.length() - 1e-4f), Vec3{0.0f}, 0.01f);
  ExpectNear(path.GetPointAtDistance(path.length() + 1e-4f), Vec3{0.0f}, 0.01f);
}

TEST_F(BezierPathTest, PoseIsThePointAndTheRotationToTheBit) {
  path.SetPoints({{0, 0, 0}, {6, 0, 2}, {9, 0, 9}, {1, 0, 7}}, false);
  for (const EndOfPathInstruction rule :
       {EndOfPathInstruction::Loop, EndOfPathInstruction::Reverse, EndOfPathInstruction::Stop}) {
    // The list covers both sides of the range and the exact end; the points' straight gaps add up
    // to about 22, so 40 is well past it.
    for (const float d : {-3.0f, 0.0f, 0.4f, 5.5f, 11.0f, path.length(), 40.0f}) {
      SCOPED_TRACE(::testing::Message() << static_cast<int>(rule) << " at " << d);
      Vec3 point;
      Quat rotation;
      path.GetPoseAtDistance(d, rule, point, rotation);
      const Vec3 alonePoint = path.GetPointAtDistance(d, rule);
      const Quat aloneRotation = path.GetRotationAtDistance(d, rule);
      // Comparing bytes is stricter than a tolerance: the combined call must give exactly the
      // results of the two separate ones.
      EXPECT_EQ(std::memcmp(&point, &alonePoint, sizeof point), 0);
      EXPECT_EQ(std::memcmp(&rotation, &aloneRotation, sizeof rotation), 0);
    }
  }
}

// Follows the documented pattern: subscribe at start, unsubscribe on destroy.
class Follower : public Component {
 public:
  explicit Follower(BezierPath& path) : path_(path) {}
  void Start() override {
    id_ = path_.Subscribe([this] {
      ++notices;
      // Querying inside the notice works only if the path has finished rebuilding before it calls
      // its subscribers.
      distance = path_.GetClosestDistanceAlongPath(gameObject().position());
    });
  }
  // The callback captures `this`, so a subscription left behind would call into a destroyed
  // component.
  void OnDestroy() override { path_.Unsubscribe(id_); }
  int notices = 0;
  float distance = 0.0f;

 private:
  // Held by reference and used again in OnDestroy, so the path must outlive its follower.
  BezierPath& path_;
  BezierPath::SubscriptionId id_ = 0;
};

TEST_F(BezierPathTest, ChangeNoticeFiresOncePerChangeAndStopsAfterTheSubscriberIsDestroyed) {
  path.SetPoints({{0, 0, 0}, {10, 0, 0}}, false);
  GameObject& car = scene.CreateObject("Car");
  car.SetPosition({6, 0, 1});
  Follower& follower = car.AddComponent<Follower>(path);
  // The first tick runs Start, which subscribes; the points set earlier must not be reported
  // afterwards.
  scene.Tick(0.02f);
  EXPECT_EQ(follower.notices, 0);

  const unsigned before = path.version();
  path.SetPoints({{2, 0, 0}, {12, 0, 0}}, false);
  EXPECT_EQ(follower.notices, 1);
  EXPECT_EQ(path.version(), before + 1);
  // The car at x = 6 is 4 along a path that now starts at x = 2; an answer from the old points
  // would be 6.
  EXPECT_NEAR(follower.distance, 4.0f, 1e-3f);
  path.SetPoints({{0, 0, 0}, {0, 0, 10}}, false);
  EXPECT_EQ(follower.notices, 2);

  // Neither `car` nor `follower` may be used from here on, as both refer to what is being
  // destroyed.
  scene.Destroy(car);
  scene.Tick(0.02f);
  EXPECT_EQ(path.subscriberCount(), 0);
  path.SetPoints({{0, 0, 0}, {5, 0, 0}}, false);  // must not reach the destroyed follower
}

}  // namespace
}  // namespace engine
