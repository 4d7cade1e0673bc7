// Wake-then-start order, hidden objects waking on first show, per-frame phases, destroy at the
// end of the frame and application notices.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

std::vector<std::string> events;

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { events.push_back(tag_ + ".Awake"); }
  void OnEnable() override { events.push_back(tag_ + ".OnEnable"); }
  void Start() override { events.push_back(tag_ + ".Start"); }
  void Update() override { events.push_back(tag_ + ".Update"); }
  void FixedUpdate() override { events.push_back(tag_ + ".FixedUpdate"); }
  void LateUpdate() override { events.push_back(tag_ + ".LateUpdate"); }
  void OnDisable() override { events.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { events.push_back(tag_ + ".OnDestroy"); }
  void OnApplicationPause(bool paused) override {
    events.push_back(tag_ + (paused ? ".Pause" : ".Resume"));
  }
  void OnApplicationQuit() override { events.push_back(tag_ + ".Quit"); }

 private:
  std::string tag_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { events.clear(); }
  Scene scene;
};

TEST_F(LifecycleTest, EveryShownScriptWakesBeforeAnyStarts) {
  scene.CreateObject("a").AddComponent<Recorder>("a");
  scene.CreateObject("b").AddComponent<Recorder>("b");
  scene.Begin();
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable",
                                              "a.Start", "b.Start"}));
}

TEST_F(LifecycleTest, ExecutionOrderDecidesWhoStartsFirst) {
  scene.CreateObject("a").AddComponent<Recorder>("a");
  scene.CreateObject("b").AddComponent<Recorder>("b").executionOrder = -1;
  scene.CreateObject("c").AddComponent<Recorder>("c");
  scene.Begin();
  std::vector<std::string> starts;
  for (const auto& e : events) {
    if (e.ends_with(".Start")) starts.push_back(e);
  }
  EXPECT_EQ(starts, (std::vector<std::string>{"b.Start", "a.Start", "c.Start"}));
}

TEST_F(LifecycleTest, FramePhasesRunInOrderWithOneFixedStepPerFiftiethSecond) {
  scene.CreateObject("a").AddComponent<Recorder>("a");
  scene.Begin();
  events.clear();
  scene.Tick(0.02f);
  EXPECT_EQ(events, (std::vector<std::string>{"a.Update", "a.FixedUpdate", "a.LateUpdate"}));
  events.clear();
  scene.Tick(0.01f);  // half a physics step: no fixed update yet
  scene.Tick(0.01f);
  EXPECT_EQ(std::count(events.begin(), events.end(), "a.FixedUpdate"), 1);
}

TEST_F(LifecycleTest, HiddenObjectWakesAndStartsWhenFirstShown) {
  GameObject& panel = scene.CreateObject("panel");
  panel.SetActive(false);
  panel.AddComponent<Recorder>("p");
  scene.Begin();
  scene.Tick(0.02f);
  EXPECT_TRUE(events.empty());

  panel.SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  events.clear();
  scene.Tick(0.02f);
  EXPECT_EQ(events.front(), "p.Start");

  events.clear();
  panel.SetActive(false);
  panel.SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"p.OnDisable", "p.OnEnable"}));  // no second wake
}

TEST_F(LifecycleTest, ChildOfHiddenParentIsHiddenInHierarchy) {
  GameObject& parent = scene.CreateObject("parent");
  GameObject& child = scene.CreateObject("child", &parent);
  child.AddComponent<Recorder>("c");
  parent.SetActive(false);
  scene.Begin();
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(events.empty());
  parent.SetActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
  EXPECT_EQ(events.front(), "c.Awake");
}

TEST_F(LifecycleTest, DisabledScriptGetsNoFrameCallsButStaysAwake) {
  auto& r = scene.CreateObject("a").AddComponent<Recorder>("a");
  scene.Begin();
  r.SetEnabled(false);
  events.clear();
  scene.Tick(0.02f);
  EXPECT_TRUE(events.empty());
  r.SetEnabled(true);
  EXPECT_EQ(events, (std::vector<std::string>{"a.OnEnable"}));
}

// Runs `action` from its Update in one frame; it sits between scripts "a" and "b".
class Switcher : public Component {
 public:
  long frame = -1;
  std::function<void()> action;
  void Update() override {
    if (scene().clock().frameCount == frame) action();
  }
};

// Who gets Update in a frame, after frames in which nothing changed: a script switched or shown
// by another one's Update is heard at its turn in that same frame, one switched or hidden
// between frames is not.
TEST_F(LifecycleTest, SwitchingScriptsMidFrameOrBetweenFramesDecidesWhoUpdates) {
  GameObject& a = scene.CreateObject("a");
  auto& ra = a.AddComponent<Recorder>("a");
  Switcher& switcher = scene.CreateObject("switch").AddComponent<Switcher>();
  GameObject& b = scene.CreateObject("b");
  auto& rb = b.AddComponent<Recorder>("b");
  GameObject& c = scene.CreateObject("c");
  c.AddComponent<Recorder>("c");
  scene.Begin();
  c.SetActive(false);
  const auto updatesOfFrame = [&] {
    events.clear();
    scene.Tick(0.02f);
    std::string heard;
    for (const std::string& e : events) {
      if (e.ends_with(".Update")) heard += e.substr(0, 1);
    }
    return heard;
  };
  struct Case {
    const char* name;
    std::function<void()> during;  // from the switcher's Update
    std::function<void()> before;  // between frames
    std::string frame;
    std::string next;
  };
  const Case cases[] = {
      {"switch b off", [&] { rb.SetEnabled(false); }, {}, "a", "a"},
      {"switch b on", [&] { rb.SetEnabled(true); }, [&] { rb.SetEnabled(false); }, "ab", "ab"},
      {"show c", [&] { c.SetActive(true); }, {}, "abc", "abc"},
      {"hide a", [&] { a.SetActive(false); }, [&] { c.SetActive(false); }, "ab", "b"},
      {"hide b",
       {},
       [&] {
         a.SetActive(true);
         b.SetActive(false);
       },
       "a",
       "a"},
      {"show b, a off", [&] { ra.SetEnabled(false); }, [&] { b.SetActive(true); }, "ab", "b"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (k.before) k.before();
    switcher.action = k.during ? k.during : [] {};
    updatesOfFrame();
    updatesOfFrame();  // a frame with no change, so the next one follows a settled frame
    switcher.frame = scene.clock().frameCount + 1;
    EXPECT_EQ(updatesOfFrame(), k.frame);
    EXPECT_EQ(updatesOfFrame(), k.next);
    ra.SetEnabled(true);
  }
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject& a = scene.CreateObject("a");
  a.AddComponent<Recorder>("a");
  GameObject& child = scene.CreateObject("child", &a);
  child.AddComponent<Recorder>("c");
  const ObjectRef ref = a.ref();
  const ObjectRef childRef = child.ref();
  scene.Begin();
  events.clear();
  scene.Destroy(a);
  EXPECT_EQ(scene.Resolve(ref), nullptr);  // gone from lookups at once
  EXPECT_EQ(scene.Find("a"), nullptr);
  EXPECT_TRUE(events.empty());  // handlers wait for the end of the frame
  scene.Tick(0.02f);
  // The frame still runs the object's handlers; the teardown comes last.
  ASSERT_GE(events.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(events.end() - 4, events.end()),
            (std::vector<std::string>{"a.OnDisable", "c.OnDisable", "a.OnDestroy", "c.OnDestroy"}));
  EXPECT_EQ(scene.Resolve(childRef), nullptr);
  EXPECT_EQ(scene.objectCount(), 0);
  // The slot is reused with a new generation: old handles stay stale.
  GameObject& b = scene.CreateObject("b");
  EXPECT_EQ(b.ref().index, ref.index);
  EXPECT_EQ(scene.Resolve(ref), nullptr);
  EXPECT_EQ(scene.Resolve(b.ref()), &b);
}

TEST_F(LifecycleTest, PauseAndQuitNoticesReachEveryWokenScript) {
  scene.CreateObject("a").AddComponent<Recorder>("a");
  GameObject& hidden = scene.CreateObject("h");
  hidden.SetActive(false);
  hidden.AddComponent<Recorder>("h");  // never woken: no notices
  scene.Begin();
  events.clear();
  scene.NotifyPause(true);
  scene.NotifyPause(false);
  scene.NotifyQuit();
  EXPECT_EQ(events, (std::vector<std::string>{"a.Pause", "a.Resume", "a.Quit"}));
}

TEST_F(LifecycleTest, TransformHierarchyComposesPositionRotationAndScale) {
  GameObject& parent = scene.CreateObject("parent");
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale(Vec3{2.0f});
  GameObject& child = scene.CreateObject("child", &parent);
  child.SetLocalPosition({0, 0, 1});
  const Vec3 p = child.position();
  EXPECT_NEAR(p.x, 12.0f, 1e-4f);  // +z turned 90 degrees about y is +x, scaled by 2
  EXPECT_NEAR(p.z, 0.0f, 1e-4f);
  child.SetParent(nullptr, true);
  EXPECT_NEAR(child.position().x, 12.0f, 1e-4f);
  EXPECT_EQ(scene.Find("parent"), &parent);
}

// Physics writes a body's pose back in one call; it must land exactly where the two separate
// writes would, and its children must see the change.
TEST_F(LifecycleTest, SettingPositionAndRotationTogetherMatchesSettingThemApart) {
  GameObject& parent = scene.CreateObject("parent");
  parent.SetPosition({3, 0, -2});
  parent.SetEulerAngles({0, 30, 0});
  parent.SetLocalScale(Vec3{1.5f});
  GameObject& apart = scene.CreateObject("apart", &parent);
  GameObject& together = scene.CreateObject("together", &parent);
  GameObject& child = scene.CreateObject("child", &together);
  const Vec3 position{1.25f, 0.5f, 7.0f};
  const Quat rotation = EulerDegrees({0, 123, 0});
  apart.SetPosition(position);
  apart.SetRotation(rotation);
  const unsigned before = child.transformVersion();
  together.SetPositionAndRotation(position, rotation);
  const Vec3 pa = apart.localPosition();
  const Vec3 pt = together.localPosition();
  EXPECT_EQ(std::memcmp(&pa, &pt, sizeof(Vec3)), 0);
  const Quat ra = apart.localRotation();
  const Quat rt = together.localRotation();
  EXPECT_EQ(std::memcmp(&ra, &rt, sizeof(Quat)), 0);
  EXPECT_NE(child.transformVersion(), before);
  const unsigned settled = child.transformVersion();
  together.SetPositionAndRotation(position, rotation);  // the same pose again is no change
  EXPECT_EQ(child.transformVersion(), settled);
}

TEST_F(LifecycleTest, FindsObjectsByPath) {
  GameObject& tables = scene.CreateObject("Tables");
  GameObject& t1 = scene.CreateObject("Table1", &tables);
  GameObject& seat = scene.CreateObject("Seat0", &t1);
  EXPECT_EQ(scene.Find("Tables/Table1/Seat0"), &seat);
  EXPECT_EQ(t1.FindChild("Seat0"), &seat);
  EXPECT_EQ(scene.Find("Tables/Nope"), nullptr);
  EXPECT_EQ(seat.Path(), "Tables/Table1/Seat0");
}

}  // namespace
}  // namespace engine
