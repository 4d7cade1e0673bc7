// The small effects on the shipped scene: spinners, the bobbing label, the rays, the timed-effect
// bar, the bubble spawner and the keep-alive object across a second load of the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/headless/StateDump.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Pool.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/dining/DoorTrigger.h"
#include "game/dining/GateView.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/SoundManager.h"
#include "game/presentation/AutoRotation.h"
#include "game/presentation/DontDestroy.h"
#include "game/presentation/PrefabSpawner.h"
#include "game/presentation/Rotate.h"
#include "game/presentation/RotateUiImage.h"
#include "game/presentation/SliderView.h"
#include "game/presentation/TextEffect.h"
#include "game/services/AdService.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

// The tests here let effects run for known times on the loaded scene and compare them with values
// worked out from speed and elapsed time. Two helpers turn rotations into angles, and the fixture
// can step to an absolute scene time, so a row of checkpoints does not pile up rounding. Objects
// that start hidden are activated first, and baselines are taken after the tick in which the
// effect starts. The last tests go wider: one loads the scene a second time over the same
// keep-alive object, the other reads effect state back from the JSON dump.
float AngleBetween(engine::Quat a, engine::Quat b) {
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped. The clamp keeps rounding just above 1 from turning acos into NaN. The result lies
  // between 0 and 180 degrees and says nothing about direction.
  const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
  return glm::degrees(2.0f * std::acos(d));
}

// Signed turn about +y from `a` to `b`, in degrees.
float YawFrom(engine::Quat a, engine::Quat b) {
  // Both rotations are applied to +z, and the y part of the cross product is set against the dot
  // product. If `a` is the identity and `b` a quarter turn about +y, f0 is (0,0,1) and f1 is
  // (1,0,0), so atan2(1, 0) gives +90.
  const engine::Vec3 f0 = a * engine::Vec3{0, 0, 1}, f1 = b * engine::Vec3{0, 0, 1};
  return glm::degrees(std::atan2(f0.z * f1.x - f0.x * f1.z, glm::dot(f0, f1)));
}

class EffectsTest : public testing::RealScene {
 protected:
  // `t` is an absolute scene time, not a duration, and a time already reached runs no tick. The
  // small margin keeps float rounding from adding one tick too many. Invariants are checked after
  // every tick.
  void RunUntil(float t) {
    while (scene->time() < t - 1e-4f) {
      scene->Tick(0.02f);
      CheckInvariants();
    }
  }
};

TEST_F(EffectsTest, SpinnersTurnAtTheirSpeeds) {
  Load();
  engine::GameObject& pickup = scene->CreateObject("TestPickup");
  // The parent is already turned by 30 degrees, while the checks read the mesh's local rotation,
  // so only the mesh's own spin is measured.
  pickup.SetLocalRotation(engine::EulerDegrees({0.0f, 30.0f, 0.0f}));
  engine::GameObject& mesh = scene->CreateObject("Mesh", &pickup);
  Rotate& rotate = mesh.AddComponent<Rotate>();
  EXPECT_FLOAT_EQ(rotate.speed, 20.0f);
  Object("Lands/NewLandUnlocked").SetActive(true);
  engine::GameObject& top = Object("Lands/NewLandUnlocked/Fountain/Top");
  ASSERT_NE(top.GetComponent<AutoRotation>(), nullptr);
  EXPECT_EQ(top.GetComponent<AutoRotation>()->rotationSpeed, engine::Vec3(0.0f, 10.0f, 0.0f));
  scene->Tick(0.02f);  // both start
  const engine::Quat mesh0 = mesh.localRotation(), top0 = top.localRotation();
  const float t0 = scene->time();
  struct Row {
    float after;
    float meshYaw, topYaw;  // degrees turned since t0 (mod 360)
  };
  // Yaw is speed times time: at 20 and 10 degrees a second, 4.5 s gives 90 and 45. After 18 s the
  // mesh has made a full turn, written as 0, and the fountain top half a turn.
  const std::vector<Row> rows = {
      {1.0f, 20.0f, 10.0f}, {4.5f, 90.0f, 45.0f}, {9.0f, 180.0f, 90.0f}, {18.0f, 0.0f, 180.0f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "after " << r.after << " s");
    RunUntil(t0 + r.after);
    const float meshTurn = AngleBetween(mesh0, mesh.localRotation());
    // AngleBetween cannot exceed 180, so the expected yaw is folded the same way: a yaw of 270
    // would be compared as 90.
    EXPECT_NEAR(meshTurn, std::min(r.meshYaw, 360.0f - r.meshYaw), 0.2f);
    EXPECT_NEAR(AngleBetween(top0, top.localRotation()), r.topYaw, 0.2f);
    EXPECT_NEAR(std::abs(glm::dot(mesh.rotation() * engine::Vec3{0, 1, 0}, engine::Vec3{0, 1, 0})),
                1.0f, 1e-4f)
        << "turns about its own up";
  }
  EXPECT_NEAR(YawFrom(mesh0, mesh.localRotation()), 0.0f, 0.2f) << "360 degrees in 18 s";
}

// The income panel and the three power-up offers: rays turn behind each one's card.
TEST_F(EffectsTest, RaysTurnClockwiseOnScreenBehindEachOfferAndTheOtherWayWhenAsked) {
  Load();
  for (const char* path : {"HUD/IncomePannel", "HUD/MoneystackPannel", "HUD/CapacityPowerupPannel",
                           "HUD/SpeedPowerupPannel"}) {
    SCOPED_TRACE(path);
    engine::GameObject& panel = Object(path);
    ASSERT_FALSE(panel.children().empty());
    engine::GameObject& rays = *panel.children().front();
    ASSERT_EQ(rays.name(), "Rays");
    const engine::UiImage* image = rays.GetComponent<engine::UiImage>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->icon, "rays");
    RotateUiImage& turn = *rays.GetComponent<RotateUiImage>();
    EXPECT_EQ(turn.image.get(), image);
    EXPECT_FLOAT_EQ(turn.rotationSpeed, 45.0f);
    EXPECT_TRUE(turn.rotateClockwise);
    engine::UiRect& rect = *rays.GetComponent<engine::UiRect>();
    EXPECT_EQ(rect.size, engine::Vec2(900.0f, 900.0f));
    // The panel's background is its card, a later child, not the panel itself.
    EXPECT_EQ(panel.GetComponent<engine::UiImage>(), nullptr);
    ASSERT_NE(panel.FindChild("Card"), nullptr);
    EXPECT_NE(panel.FindChild("Card")->GetComponent<engine::UiImage>(), nullptr);

    panel.SetActive(true);
    scene->Tick(0.02f);
    // Drawn bottom to top: the rays come before everything else on the panel.
    std::vector<const engine::GameObject*> order;
    scene->ui().ForEachVisible([&](engine::UiElement& e) { order.push_back(&e.gameObject()); });
    // An object that is not drawn gets the index order.size(). The check below therefore proves
    // the rays are visible before their place is compared, and the same value later shows that
    // they are hidden.
    const auto at = [&](const engine::GameObject& o) {
      return std::find(order.begin(), order.end(), &o) - order.begin();
    };
    ASSERT_LT(at(rays), static_cast<long>(order.size()));
    for (const engine::GameObject* o : order) {
      // Climbing the parents finds elements at any depth under this panel; the rest of the HUD may
      // be drawn before the rays.
      for (const engine::GameObject* up = o->parent(); up != nullptr; up = up->parent()) {
        if (up == &panel && o != &rays) {
          EXPECT_LT(at(rays), at(*o)) << o->name();
        }
      }
    }
    for (bool clockwise : {true, false}) {
      SCOPED_TRACE(clockwise);
      turn.rotateClockwise = clockwise;
      // Each direction starts from zero, so 2 s at 45 degrees a second must end at exactly 90
      // either way.
      rect.rotation = 0.0f;
      Run(2.0f);
      // The rect's angle grows counter-clockwise, so clockwise is negative.
      EXPECT_NEAR(rect.rotation, clockwise ? -90.0f : 90.0f, 0.01f);
    }
    turn.rotateClockwise = true;
    panel.SetActive(false);
    Run(0.1f);
    order.clear();
    scene->ui().ForEachVisible([&](engine::UiElement& e) { order.push_back(&e.gameObject()); });
    EXPECT_EQ(at(rays), static_cast<long>(order.size())) << "hidden with its panel";
    const float held = rect.rotation;
    Run(1.0f);
    EXPECT_FLOAT_EQ(rect.rotation, held) << "a hidden panel's rays stand still";
  }
}

TEST_F(EffectsTest, LabelBobsOnASineAboutItsPlaceAtEachEnable) {
  Load();
  engine::GameObject& pickup = scene->CreateObject("TestPickup");
  pickup.SetPosition({4.0f, 0.0f, 2.0f});
  engine::GameObject& label = scene->CreateObject("Label", &pickup);
  label.SetLocalPosition({0.0f, 2.0f, 0.0f});
  TextEffect& bob = label.AddComponent<TextEffect>();
  EXPECT_FLOAT_EQ(bob.popUpDistance, 1.0f);
  EXPECT_FLOAT_EQ(bob.popUpSpeed, 1.0f);
  scene->Tick(0.02f);
  const float t0 = scene->time() - 0.02f;  // its clock started with the frame it was shown in
  const float pi = 3.14159265f;
  struct Row {
    float at, height;
  };
  // The height is the sine of the time, as distance and speed are both 1: 0.5 at pi/6, the top at
  // pi/2, the bottom at 1.5 pi. The 0.03 tolerance covers a checkpoint passed by up to one 0.02 s
  // tick.
  for (const Row& r :
       std::vector<Row>{{pi / 6.0f, 0.5f}, {pi / 2.0f, 1.0f}, {pi, 0.0f}, {1.5f * pi, -1.0f}}) {
    SCOPED_TRACE(r.at);
    RunUntil(t0 + r.at);
    EXPECT_NEAR(label.localPosition().y - 2.0f, r.height, 0.03f);
  }
  // A pooled pickup placed anew: the label follows it and bobs about the same local place.
  pickup.SetActive(false);
  // The label was at its lowest point when hidden. It must return to its base height on disable,
  // or the next enable would bob about the displaced place.
  EXPECT_FLOAT_EQ(label.localPosition().y, 2.0f);
  pickup.SetPosition({-8.0f, 0.0f, 5.0f});
  pickup.SetActive(true);
  scene->Tick(0.02f);
  // Enabling restarts the sine, so a quarter period after the new first frame the label is at the
  // top again.
  RunUntil(scene->time() - 0.02f + pi / 2.0f);
  EXPECT_NEAR(label.position().x, -8.0f, 1e-4f);
  EXPECT_NEAR(label.localPosition().y - 2.0f, 1.0f, 0.03f);
}

TEST_F(EffectsTest, TimedBarDrainsOverItsDurationAndANewerStartWins) {
  Load();
  engine::GameObject& bar = Object("HUD/InGamePannel/Slider");
  SliderView& slider = *bar.GetComponent<SliderView>();
  EXPECT_FLOAT_EQ(slider.duration, 60.0f);
  const engine::UiImage& icon =
      *Object("HUD/Icons/SpeedPowerupsIcon").GetComponent<engine::UiImage>();
  const float start = scene->time();
  slider.StartSlider(&icon);
  EXPECT_EQ(slider.image.get(), bar.GetComponent<engine::UiImage>()) << "bound to its own image";
  EXPECT_EQ(slider.icon->icon, icon.icon);
  struct Row {
    float at;      // since the first start
    bool restart;  // a second StartSlider at this time
    float fill;
  };
  // A full bar drains in 60 s, so 15 s leaves 0.75. After the restart at 30 s, the 45 s row is 15
  // s into the new run and expects 0.75 again; if the first run still counted, it would be 0.25.
  // The last row checks that the fill stays at zero.
  const std::vector<Row> rows = {{15.0f, false, 0.75f}, {30.0f, false, 0.5f}, {30.0f, true, 1.0f},
                                 {45.0f, false, 0.75f}, {60.0f, false, 0.5f}, {75.0f, false, 0.25f},
                                 {90.0f, false, 0.0f},  {95.0f, false, 0.0f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.at);
    RunUntil(start + r.at);
    if (r.restart) slider.StartSlider(&icon);
    EXPECT_NEAR(slider.image->fillAmount, r.fill, 0.001f);
  }
}

TEST_F(EffectsTest, FountainBubblesAboutTenAliveAndNoneTenSecondsAfterDisabling) {
  Load();
  engine::GameObject& land = Object("Lands/NewLandUnlocked");
  engine::GameObject& spawnerObject = Object("Lands/NewLandUnlocked/Fountain/BubbleSpawner");
  PrefabSpawner& spawner = *spawnerObject.GetComponent<PrefabSpawner>();
  EXPECT_EQ(spawner.prefab, "Bubble");
  EXPECT_EQ(spawner.aliveCount(), 0) << "hidden until the land is bought";
  land.SetActive(true);
  // One bubble a second, each living 10 s, settles at about ten. After 30 s the first ones have
  // long expired, and the range from 9 to 11 allows for a spawn and an expiry falling on either
  // side of the check.
  Run(30.0f);
  EXPECT_GE(spawner.aliveCount(), 9);
  EXPECT_LE(spawner.aliveCount(), 11);
  const engine::Vec3 at = spawnerObject.position();
  int checked = 0;
  scene->pools().ForEachMember([&](const engine::GameObject& o, bool inUse) {
    // The pools hold idle members and other prefabs too, so only bubbles in use are measured. They
    // must lie within one unit of the spawner and at its own z.
    if (!inUse || o.name() != "Bubble") return;
    ++checked;
    const engine::Vec3 d = o.position() - at;
    EXPECT_LE(glm::length(d), 1.0f + 1e-4f);
    EXPECT_FLOAT_EQ(d.z, 0.0f);
  });
  // Matching the counts also proves that the position checks ran on every live bubble and did not
  // pass on an empty set.
  EXPECT_EQ(checked, spawner.aliveCount());
  spawner.SetEnabled(false);
  Run(5.0f);
  EXPECT_GT(spawner.aliveCount(), 0) << "those made still live out their 10 s";
  // 10.1 s after disabling, even a bubble made at the last moment has outlived its 10 s.
  Run(5.1f);
  EXPECT_EQ(spawner.aliveCount(), 0);
  spawner.SetEnabled(true);
  Run(0.1f);
  EXPECT_EQ(spawner.aliveCount(), 1);
}

TEST_F(EffectsTest, ASecondLoadOfTheSceneKeepsOneKeepAliveObject) {
  Load();
  Run(1.0f);
  DontDestroy* keeper = DontDestroy::Instance;
  ASSERT_NE(keeper, nullptr);
  SoundManager* sounds = SoundManager::instance;
  // The argument is a null pointer that only carries the type to count. Every component of every
  // object is tried with dynamic_cast, and each match adds one.
  const auto count = [&](auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    int n = 0;
    scene->ForEachObject([&](const engine::GameObject& o) {
      for (const auto& c : o.components()) n += dynamic_cast<const T*>(c.get()) != nullptr;
    });
    return n;
  };
  // The scene may have no ad service at all, so the number is remembered and compared after the
  // reload instead of being fixed at one.
  const int adServices = count(static_cast<AdService*>(nullptr));
  EXPECT_LE(adServices, 1);

  // The same Scene object is unloaded, built again from the file and begun, in that order.
  // Comparing pointers afterwards shows that the first keep-alive object survived, and the counts
  // show that no second one stayed beside it.
  scene->UnloadForNextLoad();
  const scene::BuildResult r =
      scene::SceneBuilder::BuildFile(scene::SceneBuilder::DefaultScenePath(), *scene);
  ASSERT_TRUE(r.ok) << r.message;
  scene->Begin();
  Run(0.1f);
  EXPECT_EQ(DontDestroy::Instance, keeper);
  EXPECT_EQ(SoundManager::instance, sounds);
  EXPECT_EQ(count(static_cast<DontDestroy*>(nullptr)), 1);
  EXPECT_EQ(count(static_cast<SoundManager*>(nullptr)), 1);
  EXPECT_EQ(count(static_cast<AdService*>(nullptr)), adServices);
  int keepAlive = 0;
  scene->ForEachObject([&](const engine::GameObject& o) { keepAlive += o.name() == "KeepAlive"; });
  EXPECT_EQ(keepAlive, 1);
  EXPECT_NE(scene->Find("HUD"), nullptr) << "the rest of the scene was built anew";
  Run(2.0f);  // and plays
}

TEST_F(EffectsTest, StateDumpCarriesWingsDoorsEdgeImagesAndBubbles) {
  store.SetInt(SaveKeys::kTutorialState, 2);
  Load();
  engine::Collider& cook = *PLayerView::instance->gameObject().GetComponent<engine::Collider>();
  Object("Offices/ManagerOffice").SetActive(true);
  Object("Lands/NewLandUnlocked").SetActive(true);
  engine::GameObject& arrow = Object("Tutorial/DrivethrouIndicator");
  arrow.SetPosition({200.0f, 4.5f, 2.0f});  // far beyond the view's right edge
  arrow.SetActive(true);
  scene->Tick(0.02f);
  // The trigger handlers are called directly with the cook's collider, so the gate and the door
  // open without walking the cook to each.
  Object("Entrance/Gate").GetComponent<GateView>()->OnTriggerEnter(cook);
  Object("Offices/ManagerOffice/DoorZone").GetComponent<DoorTrigger>()->OnTriggerEnter(cook);
  Run(3.0f);
  const nlohmann::ordered_json dump = app::SceneToJson(*scene);
  const auto& gate = dump["Entrance/Gate"]["scripts"]["GateView"];
  // The dump gives angles from 0 to 360, so a wing turned by -171.2 degrees reads as 188.8.
  EXPECT_NEAR(gate["firstPartRotation"][1].get<float>(), 360.0f - 171.2f, 0.1f);
  EXPECT_NEAR(gate["secondPartRotation"][1].get<float>(), 9.0f, 0.1f);
  EXPECT_NEAR(dump["Offices/ManagerOffice/DoorZone"]["scripts"]["DoorTrigger"]["doorRotation"][1]
                  .get<float>(),
              90.0f, 0.1f);
  const auto& edge = dump["Tutorial/DrivethrouIndicator/EdgePointer"]["scripts"]["ObjectIndicator"];
  EXPECT_TRUE(edge["imageShown"].get<bool>());
  // The arrow lies far off to the right, so its edge image is held at the full reference width.
  EXPECT_FLOAT_EQ(edge["imagePosition"][0].get<float>(), scene->ui().referenceSize.x);
  const int bubbles =
      dump["Lands/NewLandUnlocked/Fountain/BubbleSpawner"]["scripts"]["PrefabSpawner"]["alive"]
          .get<int>();
  EXPECT_EQ(bubbles, 4);  // one at the first show, then one a second
}

}  // namespace
}  // namespace game
