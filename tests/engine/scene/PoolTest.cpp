// Object pool: reuse runs enable handlers, returns invalidate handles, double and stale returns.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Drives the scene's object pool through a fixture that registers "Money" with two prewarmed
// objects, each carrying a component that counts its wakes and enables. Tests spawn and return
// objects, then read the free and in-use counts or compare pointers to see which object came back.
// Time moves only through Tick, in steps of 0.02 s, so a delayed return can be pinned to an exact
// frame.
class Counter : public Component {
 public:
  int enables = 0;
  int wakes = 0;
  void Awake() override { ++wakes; }
  void OnEnable() override { ++enables; }
};

class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered before Begin, so the pool exists when the scene starts. The builder must attach
    // Counter itself, as the reuse test reads it from whatever Spawn hands out.
    scene.pools().Register(
        "Money",
        [](Scene& s) -> GameObject& {
          GameObject& o = s.CreateObject("Money");
          o.AddComponent<Counter>();
          return o;
        },
        2);
    scene.Begin();
  }
  Scene scene;
};

TEST_F(PoolTest, SpawnShowsAtThePlaceAndRunsEnableOnEveryReuse) {
  GameObject* a = scene.pools().Spawn("Money", {1, 2, 3}, kIdentity);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->position(), (Vec3{1, 2, 3}));
  scene.pools().Return(*a);
  EXPECT_FALSE(a->activeInHierarchy());
  GameObject* b = scene.pools().Spawn("Money", {0, 0, 0}, kIdentity);
  EXPECT_EQ(a, b);
  // Each of the two spawns enabled the object once, and building it ahead of time added nothing.
  // Waking happens once in the object's life, so that count stays at 1.
  EXPECT_EQ(b->GetComponent<Counter>()->enables, 2);
  EXPECT_EQ(b->GetComponent<Counter>()->wakes, 1);
  EXPECT_EQ(scene.pools().Spawn("Nope", {}, kIdentity), nullptr);
}

TEST_F(PoolTest, ReturnInvalidatesHandlesAndASecondReturnIsIgnored) {
  GameObject* a = scene.pools().Spawn("Money", {}, kIdentity);
  const ObjectRef ref = a->ref();
  scene.pools().Return(*a);
  scene.pools().Return(*a);
  EXPECT_EQ(scene.Resolve(ref), nullptr);
  // Two prewarmed, one taken, one given back: 2. Counting the second return as well would give 3
  // and list the same object twice.
  EXPECT_EQ(scene.pools().FreeCount("Money"), 2);
  EXPECT_EQ(scene.pools().InUseCount("Money"), 0);
}

TEST_F(PoolTest, DelayedReturnHappensOnTimeAndNeverTakesBackAReusedObject) {
  GameObject* a = scene.pools().Spawn("Money", {}, kIdentity);
  scene.pools().Return(*a, 0.1f);
  // Four frames reach 0.08 s, short of the 0.1 s delay; the fifth reaches it.
  for (int i = 0; i < 4; ++i) scene.Tick(0.02f);
  EXPECT_TRUE(scene.pools().IsInUse(*a));
  scene.Tick(0.02f);
  EXPECT_FALSE(scene.pools().IsInUse(*a));

  GameObject* b = scene.pools().Spawn("Money", {}, kIdentity);
  scene.pools().Return(*b, 0.1f);
  scene.pools().Return(*b);  // returned early...
  GameObject* c = scene.pools().Spawn("Money", {}, kIdentity);
  // If another object came back here, the last check would pass without testing anything, so the
  // test stops.
  ASSERT_EQ(b, c);  // ...and reused
  for (int i = 0; i < 10; ++i) scene.Tick(0.02f);
  EXPECT_TRUE(scene.pools().IsInUse(*c));  // the old delayed return let go
}

TEST_F(PoolTest, DelayedReturnsScheduledOutOfOrderEachComeOnTime) {
  PoolManager& pools = scene.pools();
  GameObject* late = pools.Spawn("Money", {}, kIdentity);
  GameObject* early = pools.Spawn("Money", {}, kIdentity);
  GameObject* middle = pools.Spawn("Money", {}, kIdentity);
  pools.Return(*late, 0.3f);
  scene.Tick(0.02f);
  scene.Tick(0.02f);
  pools.Return(*early, 0.06f);  // due before the one already waiting
  pools.Return(*middle, 0.2f);
  std::vector<int> returnedAt(3, 0);
  GameObject* objects[] = {late, early, middle};
  // Two frames have already run, so counting starts at 3. A 0 in returnedAt means not back yet,
  // which keeps the first frame seen.
  for (int frame = 3; frame <= 20; ++frame) {
    scene.Tick(0.02f);
    for (int k = 0; k < 3; ++k) {
      if (returnedAt[k] == 0 && !pools.IsInUse(*objects[k])) returnedAt[k] = frame;
    }
  }
  // In the order late, early, middle: 0.3 s from frame 0 is frame 15; 0.06 s and 0.2 s from frame
  // 2 are frames 5 and 12.
  EXPECT_EQ(returnedAt, (std::vector<int>{15, 5, 12}));
}

TEST_F(PoolTest, GrowsBeyondThePrewarmedCount) {
  for (int i = 0; i < 5; ++i) ASSERT_NE(scene.pools().Spawn("Money", {}, kIdentity), nullptr);
  EXPECT_EQ(scene.pools().InUseCount("Money"), 5);
}

TEST_F(PoolTest, AnExhaustedPoolDoublesAndHandsOutItsSparesInBuildOrder) {
  std::vector<GameObject*> spawned;
  for (int i = 0; i < 3; ++i) spawned.push_back(scene.pools().Spawn("Money", {}, kIdentity));
  // The third spawn found the two prewarmed ones taken: it built its own and three spares.
  EXPECT_EQ(scene.pools().FreeCount("Money"), 3);
  for (int i = 0; i < 3; ++i) spawned.push_back(scene.pools().Spawn("Money", {}, kIdentity));
  EXPECT_EQ(scene.pools().FreeCount("Money"), 0);
  // Starts at the fourth object and compares it with the third, so the one built for the failed
  // request must also come before its spares.
  for (std::size_t i = 3; i < spawned.size(); ++i) {
    ASSERT_NE(spawned[i], nullptr);
    EXPECT_GT(spawned[i]->ref().index, spawned[i - 1]->ref().index);
  }
  EXPECT_EQ(scene.pools().InUseCount("Money"), 6);
}

}  // namespace
}  // namespace engine
