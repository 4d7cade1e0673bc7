// A second load of the scene: objects marked to survive keep running, everything else goes, and
// the newly built objects wake and start as at the first load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

class Counter : public Component {
 public:
  int awakes = 0, starts = 0, ticks = 0, destroys = 0;
  void Awake() override {
    ++awakes;
    InvokeRepeating(&Counter::Tick, 1.0f, 1.0f);
  }
  void Start() override { ++starts; }
  void OnDestroy() override { ++destroys; }
  void Tick() { ++ticks; }
};

TEST(SceneLoadTest, SurvivorsKeepRunningAcrossASecondLoadAndNewcomersWake) {
  Scene scene;
  GameObject& keep = scene.CreateObject("Keep");
  GameObject& keepChild = scene.CreateObject("Child", &keep);
  Counter& survivor = keep.AddComponent<Counter>();
  Ref<GameObject> gone = &scene.CreateObject("Level");
  scene.CreateObject("LevelChild", gone.get()).AddComponent<Counter>();
  scene.DontDestroyOnLoad(keep);
  scene.Begin();
  for (int i = 0; i < 75; ++i) scene.Tick(0.02f);  // 1.5 s
  EXPECT_EQ(survivor.ticks, 1);

  scene.UnloadForNextLoad();
  EXPECT_EQ(gone.get(), nullptr);
  EXPECT_EQ(scene.Find("LevelChild"), nullptr);
  EXPECT_EQ(scene.Find("Keep/Child"), &keepChild);
  EXPECT_TRUE(scene.SurvivesLoad(keep));

  // The "file" built again: a fresh level and a second copy of the keep-alive object.
  Counter& fresh = scene.CreateObject("Level").AddComponent<Counter>();
  Counter& copy = scene.CreateObject("Keep").AddComponent<Counter>();
  EXPECT_EQ(fresh.awakes, 0) << "nothing wakes while the scene is being built";
  scene.Begin();
  EXPECT_EQ(fresh.awakes, 1);
  EXPECT_EQ(fresh.starts, 1);
  EXPECT_EQ(copy.awakes, 1);
  EXPECT_EQ(survivor.awakes, 1) << "survivors do not wake twice";
  EXPECT_EQ(survivor.starts, 1);
  for (int i = 0; i < 50; ++i) scene.Tick(0.02f);  // to 2.5 s
  EXPECT_EQ(survivor.ticks, 2) << "its delayed calls went on across the load";
  EXPECT_EQ(survivor.destroys, 0);
  EXPECT_FALSE(scene.SurvivesLoad(copy.gameObject()));
}

}  // namespace
}  // namespace engine
