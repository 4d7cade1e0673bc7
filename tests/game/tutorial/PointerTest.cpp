// The tutorial's pointers on the shipped scene: the HUD edge images, the bobbing arrows and the
// pulsing finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "app/autoplay/AutoplayPlayer.h"
#include "app/autoplay/Steering.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/frame/GlobalData.h"
#include "game/frame/SaveKeys.h"
#include "game/tutorial/FingerAnimation.h"
#include "game/tutorial/IndicatorEffect.h"
#include "game/tutorial/ObjectIndicator.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

using PointerTest = testing::RealScene;

TEST_F(PointerTest, EveryArrowBobsAndTheUnmarkedOnesHaveAnEdgeImage) {
  Load();
  const std::vector<std::pair<const char*, bool>> arrows = {
      {"Tutorial/DoorIndicator", true},
      {"Tutorial/Table1Indicator", false},
      {"Tutorial/PackTableIndicator", true},
      {"Tutorial/PackTableIndicator2", true},
      {"Tutorial/DrivethrouIndicator", true},
      {"Tutorial/TrashBoxIndicator", false},
      {"Kitchen/BurgerMachine/BurgerIndicator", true}};
  for (const auto& [path, hasEdge] : arrows) {
    SCOPED_TRACE(path);
    engine::GameObject& arrow = Object(path);
    EXPECT_NE(arrow.GetComponent<IndicatorEffect>(), nullptr);
    ObjectIndicator* edge = arrow.GetComponentInChildren<ObjectIndicator>(true);
    ASSERT_EQ(edge != nullptr, hasEdge);
    if (!hasEdge) continue;
    EXPECT_NE(&edge->gameObject(), &arrow) << "on a child, so it runs only while the arrow shows";
    EXPECT_EQ(edge->targetObject.get(), &arrow);
    ASSERT_NE(edge->indicatorImage.get(), nullptr);
    EXPECT_EQ(edge->indicatorImage->icon, "pointer");
    EXPECT_EQ(edge->indicatorImage->rect()->anchor, engine::Vec2(0.0f, 0.0f));
  }
}

// Camera at the origin looking along +z, 20 x 10 units: viewport x = 0.5 + wx / 20.
TEST_F(PointerTest, EdgeImageCases) {
  Load();
  engine::GameObject& cameraObject = scene->CreateObject("TestCamera");
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  camera.orthographicSize = 5.0f;
  camera.aspect = 2.0f;
  engine::GameObject& target = scene->CreateObject("TestTarget");
  engine::GameObject& arrow = Object("Tutorial/DoorIndicator");
  ObjectIndicator& edge = *arrow.GetComponentInChildren<ObjectIndicator>(true);
  edge.mainCamera = &camera;
  edge.targetObject = &target;
  engine::GameObject& image = edge.indicatorImage->gameObject();
  const engine::Vec2 canvas = scene->ui().referenceSize;  // headless: the reference size
  arrow.SetActive(true);

  struct Case {
    const char* name;
    engine::Vec3 world;
    bool arrowShown;
    bool imageShown;
    engine::Vec2 at;  // canvas units, bottom-left origin
  };
  const std::vector<Case> cases = {
      {"inside", {2.0f, 1.0f, 10.0f}, true, false, {}},
      {"left edge x = 0", {-10.0f, 0.0f, 10.0f}, true, true, {0.0f, 0.5f * canvas.y}},
      {"right edge x = 1", {10.0f, 0.0f, 10.0f}, true, true, {canvas.x, 0.5f * canvas.y}},
      {"bottom edge y = 0", {5.0f, -5.0f, 10.0f}, true, true, {0.75f * canvas.x, 0.0f}},
      {"behind the camera", {5.0f, 0.0f, -10.0f}, true, true, {0.75f * canvas.x, 0.5f * canvas.y}},
      {"far left and top", {-50.0f, 30.0f, 10.0f}, true, true, {0.0f, canvas.y}},
      {"far right, below", {40.0f, -9.0f, 3.0f}, true, true, {canvas.x, 0.0f}},
      {"arrow hidden", {-50.0f, 0.0f, 10.0f}, false, false, {}},
      {"arrow shown again", {-50.0f, 0.0f, 10.0f}, true, true, {0.0f, 0.5f * canvas.y}},
      {"back inside", {0.0f, 0.0f, 1.0f}, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target.SetPosition(c.world);
    arrow.SetActive(c.arrowShown);
    scene->Tick(0.02f);
    EXPECT_EQ(image.activeSelf(), c.imageShown);
    if (c.imageShown) {
      const engine::Vec2 at = edge.indicatorImage->rect()->anchoredPosition;
      EXPECT_NEAR(at.x, c.at.x, 0.01f);
      EXPECT_NEAR(at.y, c.at.y, 0.01f);
    }
  }
  target.SetPosition({-50.0f, 0.0f, 10.0f});
  scene->Tick(0.02f);
  ASSERT_TRUE(image.activeSelf());
  scene->Destroy(target);
  scene->Tick(0.02f);  // gone at the end of this frame
  scene->Tick(0.02f);
  EXPECT_FALSE(image.activeSelf()) << "a destroyed target leaves no image";

  engine::GameObject& other = scene->CreateObject("OtherTarget");
  other.SetPosition({-50.0f, 0.0f, 10.0f});
  edge.targetObject = &other;
  scene->Tick(0.02f);
  ASSERT_TRUE(image.activeSelf());
  scene->Destroy(arrow);
  scene->Tick(0.02f);
  EXPECT_FALSE(image.activeSelf()) << "a destroyed arrow leaves no image";
}

TEST_F(PointerTest, ArrowBobsHalfAUnitEveryPointSixSecondsForever) {
  Load();
  engine::GameObject& arrow = Object("Tutorial/Table1Indicator");
  const engine::Vec3 rest = arrow.position();
  arrow.SetActive(true);
  scene->Tick(0.02f);  // first shown: start captures the rest position and the bob begins
  const float shownAt = scene->time() - 0.02f;  // the frame it was shown in
  struct Row {
    float at;
    float height;
  };
  // 0.3 s InOutSine up, 0.3 s down.
  const std::vector<Row> cycle = {
      {0.0f, 0.0f}, {0.1f, 0.125f}, {0.3f, 0.5f}, {0.4f, 0.375f}, {0.6f, 0.0f}};
  for (int n : {0, 1, 100}) {
    for (const Row& r : cycle) {
      const float at = 0.6f * static_cast<float>(n) + r.at;
      SCOPED_TRACE(::testing::Message() << "cycle " << n << " at " << r.at);
      while (scene->time() - shownAt < at - 1e-3f) scene->Tick(0.02f);
      EXPECT_NEAR(arrow.position().y - rest.y, r.height, 0.03f);
      EXPECT_NEAR(arrow.position().x, rest.x, 1e-4f);
    }
  }
}

TEST_F(PointerTest, FingerPulsesWithAHalfSecondPeriodForAMinute) {
  Load();
  engine::GameObject& finger = Object("HUD/WaiterUpgradePannel/Finger");
  FingerAnimation& f = *finger.GetComponent<FingerAnimation>();
  EXPECT_EQ(f.popUpvalue, engine::Vec3(1.25f));
  EXPECT_EQ(f.popDownvalue, engine::Vec3(1.0f));
  Object("HUD/WaiterUpgradePannel").SetActive(true);
  scene->Tick(0.02f);
  const float start = scene->time();
  // The largest scale of each 0.5 s window, and when it is reached.
  float peakAt = -1.0f, peak = 0.0f;
  std::vector<float> peaks;
  while (scene->time() - start < 60.0f) {
    scene->Tick(0.02f);
    const float s = finger.localScale().x;
    if (s > peak + 1e-6f) {
      peak = s;
      peakAt = scene->time() - start;
    }
    if (s < 1.0f + 1e-4f && peak > 1.2f) {  // back at the small size: one pulse done
      peaks.push_back(peakAt);
      peak = 0.0f;
    }
  }
  ASSERT_GE(peaks.size(), 110u);
  for (std::size_t i = 1; i < peaks.size(); ++i) {
    EXPECT_NEAR(peaks[i] - peaks[i - 1], 0.5f, 0.021f) << "pulse " << i;
  }
  EXPECT_NEAR(peaks.back() - peaks.front(), 0.5f * static_cast<float>(peaks.size() - 1), 0.05f);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// At the tutorial's last serving step the burger machine's arrow is up; the cook walks to the
// south wall, where the camera no longer sees the kitchen, and back to the machine.
TEST_F(PointerTest, EdgeImageFollowsTheArrowOffAndOnScreenAsTheCookWalks) {
  store.SetInt(SaveKeys::kTutorialState, 11);
  for (const auto key :
       {SaveKeys::kTableUnlocked[0], SaveKeys::kBurgerUnlocked, SaveKeys::kCashCounterUnlocked}) {
    store.SetString(key, SaveKeys::kTrue);
  }
  Load();
  Run(0.5f);
  engine::GameObject& arrow = Object("Kitchen/BurgerMachine/BurgerIndicator");
  ASSERT_TRUE(arrow.activeInHierarchy());
  engine::GameObject& image = Object("HUD/Pointers/BurgerIndicator");
  const engine::Camera& camera = *scene->mainCamera();
  const auto onScreen = [&] {
    const engine::Vec3 v = camera.WorldToViewportPoint(arrow.position());
    return v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f && v.z > 0.0f;
  };
  // Every frame of the walk the image is up exactly while the arrow is off screen, give or take
  // the one frame by which the camera follows the cook after the pointers have looked.
  int framesShown = 0, framesHidden = 0, lag = 0, longestLag = 0;
  const auto watch = [&] {
    const bool expected = arrow.activeInHierarchy() && !onScreen();
    lag = image.activeSelf() != expected ? lag + 1 : 0;
    longestLag = std::max(longestLag, lag);
    (image.activeSelf() ? framesShown : framesHidden) += 1;
  };
  const auto settle = [&](float seconds) {
    for (float t = 0.0f; t < seconds; t += 0.02f) {
      scene->Tick(0.02f);
      watch();
    }
  };
  const engine::Vec3 machine = Object("Kitchen/BurgerMachine/FoodZone").position();
  const engine::Vec2 canvas = scene->ui().referenceSize;
  // Near the machine, then at the south wall where the kitchen is out of view, then back.
  for (const engine::Vec3 to :
       {machine - engine::Vec3{0.0f, 0.0f, 3.0f}, engine::Vec3{0.0f, -1.1344f, -21.5f},
        machine - engine::Vec3{0.0f, 0.0f, 3.0f}}) {
    ASSERT_TRUE(WalkTo(to, 0.3f, watch));
    settle(2.0f);  // the camera catches up
    const bool farSouth = to.z < 0.0f;
    SCOPED_TRACE(farSouth ? "at the south wall" : "by the machine");
    EXPECT_EQ(onScreen(), !farSouth);
    EXPECT_EQ(image.activeSelf(), farSouth);
    if (farSouth) {
      const engine::Vec2 at = image.GetComponent<engine::UiRect>()->anchoredPosition;
      EXPECT_FLOAT_EQ(at.y, canvas.y) << "clamped to the top edge";
      EXPECT_GT(at.x, 0.0f);
      EXPECT_LT(at.x, canvas.x);
    }
  }
  EXPECT_GT(framesShown, 0);
  EXPECT_GT(framesHidden, 0);
  EXPECT_LE(longestLag, 1);
}

// A new game from an empty store, played by the autoplay player through the stick up to the
// tutorial's end. Each time one of the five arrows with an edge image comes up (and the camera
// lets the stick steer), the cook walks to open floor from where the camera cannot see the
// arrow, then back toward it until it is in view. Every frame of the run each image is up
// exactly while its arrow is shown and out of view. (Left alone, the player keeps the gate's and
// the drive-thru's arrows in view the whole time they are up, hence the walks.)
TEST_F(PointerTest, EdgeImagesComeAndGoAsTheCookWalksThroughTheTutorialFromAnEmptyStore) {
  struct Row {
    const char* arrow;
    const char* image;
    engine::Vec3 away;  // open floor, out of the camera's view of the arrow
    // What the walks found.
    bool walkedAway = false, offScreen = false, shownOff = false, onEdge = false;
    bool walkedBack = false, onScreen = false, hiddenOn = false, shownThroughout = false;
    engine::Vec2 at{-1.0f};
    int lag = 0, longestLag = 0;
  };
  const float ground = -1.1344f;  // the floor's height
  std::vector<Row> rows = {
      // Shown at the start, once the starting money is taken; the gate ring is at the south.
      {"Tutorial/DoorIndicator", "HUD/Pointers/DoorIndicator", {0.0f, ground, 2.0f}},
      // Shown when the burger machine is bought, until the first burgers are picked up.
      {"Kitchen/BurgerMachine/BurgerIndicator",
       "HUD/Pointers/BurgerIndicator",
       {0.0f, ground, -14.0f}},
      // The packaging lessons, east by the drive-thru.
      {"Tutorial/PackTableIndicator", "HUD/Pointers/PackTableIndicator", {-9.0f, ground, 14.0f}},
      {"Tutorial/PackTableIndicator2", "HUD/Pointers/PackTableIndicator2", {-2.0f, ground, 10.0f}},
      {"Tutorial/DrivethrouIndicator", "HUD/Pointers/DrivethrouIndicator", {-2.0f, ground, 10.0f}},
  };
  Load();
  app::AutoplayPlayer player(*scene);
  const engine::Camera& camera = *scene->mainCamera();
  const engine::Vec2 canvas = scene->ui().referenceSize;
  engine::GameObject& cook = PLayerView::instance->gameObject();
  const auto inView = [&](const Row& r) {
    const engine::Vec3 v = camera.WorldToViewportPoint(Object(r.arrow).position());
    return v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f && v.z > 0.0f;
  };
  const auto imageShown = [&](const Row& r) {
    const engine::GameObject& image = Object(r.image);
    const auto* ui = image.GetComponent<engine::UiImage>();
    return image.activeInHierarchy() && ui != nullptr && scene->ui().IsVisible(*ui);
  };
  // The image may trail by the one frame in which the camera follows after the pointers looked.
  const auto watch = [&] {
    for (Row& r : rows) {
      const bool expected = Object(r.arrow).activeInHierarchy() && !inView(r);
      r.lag = imageShown(r) != expected ? r.lag + 1 : 0;
      r.longestLag = std::max(r.longestLag, r.lag);
    }
  };
  const auto frame = [&] {
    Run(0.02f);
    watch();
  };
  const auto settle = [&](float seconds) {
    for (float t = 0.0f; t < seconds; t += 0.02f) frame();
  };
  const auto walk = [&](engine::Vec3 to, const std::function<bool()>& done) {
    app::Steering steer(*scene);
    steer.SetTarget(to, 0.5f);
    for (float t = 0.0f; t < 40.0f; t += 0.02f) {
      const engine::Vec2 axes = steer.Axes(cook.position());
      if (steer.arrived() || (done && done())) {
        scene->input().SetAxes(0.0f, 0.0f);
        return true;
      }
      scene->input().SetAxes(axes.x, axes.y);
      frame();
    }
    scene->input().SetAxes(0.0f, 0.0f);
    return false;
  };
  const auto visit = [&](Row& r) {
    engine::GameObject& arrow = Object(r.arrow);
    r.walkedAway = walk(r.away, {});
    settle(1.5f);  // the camera catches up with the cook
    r.offScreen = !inView(r);
    r.shownOff = imageShown(r);
    r.at = Object(r.image).GetComponent<engine::UiRect>()->anchoredPosition;
    r.onEdge = r.at.x >= 0.0f && r.at.x <= canvas.x && r.at.y >= 0.0f && r.at.y <= canvas.y &&
               (r.at.x == 0.0f || r.at.x == canvas.x || r.at.y == 0.0f || r.at.y == canvas.y);
    const engine::Vec3 target{arrow.position().x, ground, arrow.position().z};
    r.walkedBack = walk(target, [&] { return inView(r); });
    settle(1.0f);
    r.onScreen = inView(r);
    r.hiddenOn = !imageShown(r);
    r.shownThroughout = arrow.activeInHierarchy();
  };

  std::vector<bool> visited(rows.size(), false);
  for (float t = 0.0f; t < 1800.0f && store.GetInt(SaveKeys::kTutorialState) < 12; t += 0.02f) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // The stick steers only once a camera move is over.
      if (!visited[i] && Object(rows[i].arrow).activeInHierarchy() &&
          !GlobalData::instance->isCameraShowingTutorial) {
        visited[i] = true;
        visit(rows[i]);
      }
    }
    player.Update();
    frame();
  }
  EXPECT_EQ(store.GetInt(SaveKeys::kTutorialState), 12) << "after " << scene->time() << " s";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(r.arrow);
    ASSERT_TRUE(visited[i]) << "the arrow never came up";
    EXPECT_TRUE(r.walkedAway);
    EXPECT_TRUE(r.offScreen);
    EXPECT_TRUE(r.shownOff) << "no edge image while the arrow is out of view";
    EXPECT_TRUE(r.onEdge) << "at (" << r.at.x << ", " << r.at.y << ")";
    EXPECT_TRUE(r.walkedBack);
    EXPECT_TRUE(r.onScreen);
    EXPECT_TRUE(r.hiddenOn) << "the edge image stays once the arrow is in view";
    EXPECT_TRUE(r.shownThroughout) << "the walk itself put the arrow away";
    EXPECT_LE(r.longestLag, 1);
  }
  EXPECT_EQ(checker.totalCount(), 0);
}

}  // namespace
}  // namespace game
