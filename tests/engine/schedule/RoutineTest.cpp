// Routines: waits, next frame, stopping with the owner's object, and their pooled frames.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/schedule/FramePool.h"

namespace engine {
namespace {

// Runs coroutines on a component that notes the frame number at each step, then checks when they
// resume and what ends them. Starting one runs it at once up to its first wait; after that Tick
// resumes it, until it finishes, is stopped, or its object is hidden or destroyed. The later tests
// cover the block pool that coroutine frames come from, which is shared by the whole process, so
// they compare counts with an earlier reading.
class Runner : public Component {
 public:
  std::vector<long> frames;
  Routine Steps(int count, float wait) {
    for (int i = 0; i < count; ++i) {
      frames.push_back(scene().clock().frameCount);
      co_await Wait(wait);
    }
    // Marks a normal finish; a routine stopped midway never gets here.
    frames.push_back(-1);
  }
  Routine EveryFrame() {
    // Has no end of its own, so it runs until something stops it.
    for (;;) {
      frames.push_back(scene().clock().frameCount);
      co_await NextFrame();
    }
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runner = &scene.CreateObject("r").AddComponent<Runner>();
    scene.Begin();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) scene.Tick(0.02f);
  }
  Scene scene;
  Runner* runner = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWaitThenResumesWhenTheWaitIsOver) {
  runner->StartCoroutine(runner->Steps(3, 0.1f));
  EXPECT_EQ(runner->frames, (std::vector<long>{0}));
  Run(15);
  // The first step runs in frame 0, before any Tick. Each 0.1 s wait takes five frames, and the
  // third ends in frame 15, where -1 is added.
  EXPECT_EQ(runner->frames, (std::vector<long>{0, 5, 10, -1}));
  EXPECT_EQ(scene.routines().RunningCount(runner), 0);
}

TEST_F(RoutineTest, NextFrameResumesEveryFrameAndStopEndsIt) {
  const RoutineId id = runner->StartCoroutine(runner->EveryFrame());
  Run(3);
  EXPECT_EQ(runner->frames, (std::vector<long>{0, 1, 2, 3}));
  runner->StopCoroutine(id);
  Run(3);
  EXPECT_EQ(runner->frames.size(), 4u);
}

TEST_F(RoutineTest, StopsWhenItsObjectIsHiddenAndCannotStartWhileHidden) {
  runner->StartCoroutine(runner->EveryFrame());
  Run(1);
  runner->gameObject().SetActive(false);
  Run(3);
  EXPECT_EQ(runner->frames, (std::vector<long>{0, 1}));
  // An id of 0 means the start was refused. The routine's first step did not run either, as the
  // size check below still finds two entries.
  EXPECT_EQ(runner->StartCoroutine(runner->EveryFrame()), 0u);
  runner->gameObject().SetActive(true);
  Run(2);
  EXPECT_EQ(runner->frames.size(), 2u);  // hiding ended it for good
}

TEST_F(RoutineTest, SwitchingTheScriptOffKeepsItsRoutines) {
  runner->StartCoroutine(runner->EveryFrame());
  runner->SetEnabled(false);
  Run(2);
  // Frames 0, 1 and 2: disabling the script, unlike hiding its object, stops nothing.
  EXPECT_EQ(runner->frames.size(), 3u);
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDestroyed) {
  // A hundred one-frame waits far outlast the four frames run here, so the routine cannot have
  // finished by itself.
  runner->StartCoroutine(runner->Steps(100, 0.02f));
  Run(1);
  scene.Destroy(runner->gameObject());
  Run(3);
  EXPECT_EQ(scene.routines().RunningCount(nullptr), 0);
}

TEST(FramePoolTest, AFreedBlockIsHandedOutAgainForItsSizeClassOnly) {
  struct Case {
    std::size_t size;
    std::size_t sameClassSize;
    std::size_t otherClassSize;
  };
  // Classes are 64 bytes wide: 1 to 64 share one and 65 starts the next. The last case tests the
  // lower edge, where 961 belongs with 1024 but 960 does not.
  const Case cases[] = {{1, 64, 65}, {100, 128, 129}, {1024, 961, 960}};
  for (const Case& c : cases) {
    void* block = FramePool::Allocate(c.size);
    FramePool::Free(block, c.size);
    // Asked for while the freed block is still available, so a pool that mixed classes could hand
    // it out here.
    void* other = FramePool::Allocate(c.otherClassSize);
    EXPECT_NE(other, block) << c.size;
    void* again = FramePool::Allocate(c.sameClassSize);
    EXPECT_EQ(again, block) << c.size;
    FramePool::Free(other, c.otherClassSize);
    FramePool::Free(again, c.sameClassSize);
  }
  // Too large to pool: straight to and from the heap.
  const std::size_t before = FramePool::FreeCount(4096);
  FramePool::Free(FramePool::Allocate(4096), 4096);
  EXPECT_EQ(FramePool::FreeCount(4096), before);
}

TEST(FramePoolTest, ReserveHoldsBlocksReadyAndAddsOnlyWhatIsMissing) {
  constexpr std::size_t kSize = 300;
  // Earlier tests may have left blocks in this class, so the target is set three above whatever is
  // there.
  const std::size_t want = FramePool::FreeCount(kSize) + 3;
  FramePool::Reserve(kSize, want);
  EXPECT_EQ(FramePool::FreeCount(kSize), want);
  // Reserve takes a total, not an amount to add: asking for less than is already free changes
  // nothing.
  FramePool::Reserve(kSize, want - 2);
  EXPECT_EQ(FramePool::FreeCount(kSize), want);
  // The reserved blocks are what the class hands out, and they hold a whole block of it.
  void* block = FramePool::Allocate(kSize);
  EXPECT_EQ(FramePool::FreeCount(kSize), want - 1);
  // 300 bytes round up to five granules, 320 bytes. Writing all of them checks that a reserved
  // block is as large as its class, not just as the request.
  std::memset(block, 0xab, 5 * FramePool::kGranule);
  FramePool::Free(block, kSize);
  EXPECT_EQ(FramePool::FreeCount(kSize), want);
  FramePool::Reserve(4096, 5);  // too large to pool
  EXPECT_EQ(FramePool::FreeCount(4096), 0u);
}

TEST_F(RoutineTest, AFinishedRoutineGivesItsFrameToTheNextOne) {
  const auto pooled = [] {
    std::size_t n = 0;
    for (std::size_t c = 0; c < FramePool::kClasses; ++c) {
      // The compiler decides how large a coroutine frame is, so the free blocks of every class are
      // added up, asking for each class by its largest size.
      n += FramePool::FreeCount((c + 1) * FramePool::kGranule);
    }
    return n;
  };
  runner->StartCoroutine(runner->Steps(1, 0.02f));
  Run(2);
  const std::size_t afterFirst = pooled();
  EXPECT_GE(afterFirst, 1u);
  runner->StartCoroutine(runner->Steps(1, 0.02f));
  // One fewer while the routine waits: its frame came from the pool, not from the heap.
  EXPECT_EQ(pooled(), afterFirst - 1);
  Run(2);
  EXPECT_EQ(pooled(), afterFirst);
  EXPECT_EQ(runner->frames, (std::vector<long>{0, -1, 2, -1}));
}

}  // namespace
}  // namespace engine
