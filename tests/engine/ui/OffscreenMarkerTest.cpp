// Edge arrows: on, off and removed for good; shown only for an object outside the view, an edge
// counting as outside; the arrow on the view's edge in the object's direction.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/OffscreenMarker.h"

namespace engine {
namespace {

class OffscreenMarkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eye.SetPosition({0.0f, 0.0f, -10.0f});  // looking along +z
    scene.Begin();
  }
  // A world point at viewport (vx, vy) in front of the camera.
  Vec3 At(float vx, float vy) { return camera.ViewportToWorldPoint(Vec3{vx, vy, 10.0f}); }

  Scene scene;
  GameObject& eye = scene.CreateObject("MainCamera");
  Camera& camera = eye.AddComponent<Camera>();
  GameObject& target = scene.CreateObject("Target");
  OffscreenMarker& marker = target.AddComponent<OffscreenMarker>();
};

TEST_F(OffscreenMarkerTest, OnOffAndRemovedForGood) {
  target.SetPosition(At(1.5f, 0.5f));
  EXPECT_EQ(marker.state(), OffscreenMarker::State::Off);
  EXPECT_FALSE(marker.IsShowingArrow());
  marker.SetOn(true);
  EXPECT_TRUE(marker.IsShowingArrow());
  marker.SetOn(false);
  EXPECT_FALSE(marker.IsShowingArrow());
  marker.SetOn(true);
  marker.Remove();
  marker.SetOn(true);
  EXPECT_EQ(marker.state(), OffscreenMarker::State::Removed);
  EXPECT_FALSE(marker.IsShowingArrow());
}

TEST_F(OffscreenMarkerTest, ShowsOnlyOutsideTheViewWithTheEdgeCountingAsOutside) {
  marker.SetOn(true);
  struct Case {
    float vx, vy;
    bool isOff;
  } cases[] = {{0.5f, 0.5f, false}, {0.01f, 0.99f, false}, {0.0f, 0.5f, true},
               {1.0f, 0.5f, true},  {0.5f, -0.2f, true},   {-3.0f, 4.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vx);
    target.SetPosition(At(c.vx, c.vy));
    EXPECT_EQ(marker.IsOffScreen(), c.isOff);
    EXPECT_EQ(marker.IsShowingArrow(), c.isOff);
  }
  target.SetPosition(At(0.5f, 0.5f) - eye.forward() * 30.0f);  // behind the camera
  EXPECT_TRUE(marker.IsOffScreen());
  target.SetActive(false);
  EXPECT_FALSE(marker.IsShowingArrow());  // a hidden object shows no arrow
}

TEST_F(OffscreenMarkerTest, TheArrowSitsOnTheEdgeTowardTheObject) {
  marker.SetOn(true);
  const float inner = 0.5f - marker.edgeMargin;
  struct Case {
    float vx, vy;
    Vec2 edge;
  } cases[] = {{2.0f, 0.5f, {0.5f + inner, 0.5f}},
               {0.5f, -1.0f, {0.5f, 0.5f - inner}},
               {-1.0f, 2.0f, {0.5f - inner, 0.5f + inner}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vx);
    target.SetPosition(At(c.vx, c.vy));
    const Vec2 at = marker.EdgePoint();
    EXPECT_NEAR(at.x, c.edge.x, 1e-4f);
    EXPECT_NEAR(at.y, c.edge.y, 1e-4f);
    const Vec2 d = marker.Direction();
    EXPECT_NEAR(std::hypot(d.x, d.y), 1.0f, 1e-5f);
    EXPECT_GT(d.x * (c.vx - 0.5f) + d.y * (c.vy - 0.5f), 0.0f);  // points at the object
  }
}

}  // namespace
}  // namespace engine
