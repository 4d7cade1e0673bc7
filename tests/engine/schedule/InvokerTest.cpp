// Delayed calls by method: order, repetition, cancel semantics and life with the object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Checks delayed calls by ticking a whole scene in steps of 0.02 s and comparing the log that the
// called methods write. Most entries carry the frame number, so a call due after 0.04 s must read
// as frame 2. The fixture's script borrows the log by pointer, which is set before the scene
// begins and before any call is scheduled. Pending counts show what is left in the queue
// afterwards.
class Caller : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  void A() { log->push_back("A@" + std::to_string(scene().clock().frameCount)); }
  void B() { log->push_back("B@" + std::to_string(scene().clock().frameCount)); }
  void ZeroAgain() {
    log->push_back("Z@" + std::to_string(scene().clock().frameCount));
    // The entry just written counts, so the method schedules itself twice and the log ends at
    // three entries.
    if (log->size() < 3) Invoke(&Caller::ZeroAgain, 0.0f);
  }
  void StopRepeating() {
    log->push_back("R");
    CancelInvoke(&Caller::StopRepeating);
  }
};

// One of many callers told apart by its number.
class Numbered : public Component {
 public:
  std::vector<int>* hits = nullptr;
  int number = 0;
  void Hit() { hits->push_back(number); }
};

class InvokerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    caller = &scene.CreateObject("c").AddComponent<Caller>();
    caller->log = &log;
    scene.Begin();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) scene.Tick(0.02f);
  }
  Scene scene;
  Caller* caller = nullptr;
  std::vector<std::string> log;
};

TEST_F(InvokerTest, RunsAfterTheDelayInDueThenSchedulingOrder) {
  caller->Invoke(&Caller::B, 0.1f);
  caller->Invoke(&Caller::A, 0.04f);
  caller->Invoke(&Caller::B, 0.04f);
  Run(5);
  EXPECT_EQ(log, (std::vector<std::string>{"A@2", "B@2", "B@5"}));
}

TEST_F(InvokerTest, ManyPendingCallsRunInDueOrderAroundARepeatingOne) {
  // Thirty calls due 0.001 s apart, scheduled out of order, and one repeating every 0.025 s: a
  // heap deep enough that every pop and every re-arm has to sink an entry several levels.
  std::vector<int> hits;
  for (int i = 1; i <= 30; ++i) {
    auto& n = scene.CreateObject("n").AddComponent<Numbered>();
    n.hits = &hits;
    // 7 and 31 share no factor, so i = 1 to 30 yields each number once; i = 5, for one, gives 35 %
    // 31 = 4.
    n.number = 7 * i % 31;  // 1..30, shuffled
    n.Invoke(&Numbered::Hit, 0.001f * static_cast<float>(n.number));
  }
  auto& repeating = scene.CreateObject("r").AddComponent<Numbered>();  // number 0
  repeating.hits = &hits;
  repeating.InvokeRepeating(&Numbered::Hit, 0.0105f, 0.025f);  // due 0.0105, 0.0355, 0.0605
  Run(4);
  std::vector<int> expected;
  for (int k = 1; k <= 30; ++k) {
    // Number 10 is due at 0.010 s and 11 at 0.011 s, so the repeating call at 0.0105 s falls
    // between them.
    if (k == 11) expected.push_back(0);
    expected.push_back(k);
  }
  expected.insert(expected.end(), {0, 0});
  EXPECT_EQ(hits, expected);
  // Four frames reach 0.08 s; the repeating call's next turn, at 0.0855 s, is still queued.
  EXPECT_EQ(scene.invoker().PendingCount(), 1);
}

TEST_F(InvokerTest, OneCancelRemovesEveryPendingCallOfThatMethodOnly) {
  caller->Invoke(&Caller::A, 0.1f);
  caller->Invoke(&Caller::A, 0.2f);
  caller->Invoke(&Caller::B, 0.1f);
  EXPECT_TRUE(caller->IsInvoking(&Caller::A));
  caller->CancelInvoke(&Caller::A);
  EXPECT_FALSE(caller->IsInvoking(&Caller::A));
  EXPECT_TRUE(caller->IsInvoking(&Caller::B));
  // Runs 0.4 s, past both cancelled due times.
  Run(20);
  EXPECT_EQ(log, (std::vector<std::string>{"B@5"}));
}

TEST_F(InvokerTest, CancelAllClearsTheScriptsCalls) {
  caller->Invoke(&Caller::A, 0.1f);
  caller->InvokeRepeating(&Caller::B, 0.1f, 0.1f);
  caller->CancelInvoke();
  Run(20);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(scene.invoker().PendingCount(), 0);
}

TEST_F(InvokerTest, RepeatingRunsEveryPeriodAndCanCancelItself) {
  caller->InvokeRepeating(&Caller::A, 0.04f, 0.1f);
  Run(12);
  // Due at 0.04, 0.14 and 0.24 s, which are frames 2, 7 and 12.
  EXPECT_EQ(log, (std::vector<std::string>{"A@2", "A@7", "A@12"}));
  log.clear();
  caller->InvokeRepeating(&Caller::StopRepeating, 0.0f, 0.02f);
  Run(5);
  EXPECT_EQ(std::count(log.begin(), log.end(), "R"), 1);
}

TEST_F(InvokerTest, ZeroDelayCallScheduledDuringThePassWaitsForTheNextFrame) {
  caller->Invoke(&Caller::ZeroAgain, 0.0f);
  Run(3);
  EXPECT_EQ(log, (std::vector<std::string>{"Z@1", "Z@2", "Z@3"}));
}

TEST_F(InvokerTest, CallsRunWhileHiddenAndDieWithTheObject) {
  caller->Invoke(&Caller::A, 0.02f);
  caller->gameObject().SetActive(false);
  Run(1);
  EXPECT_EQ(log, (std::vector<std::string>{"A@1"}));
  // Due five frames on, well after the end of the next frame, when the destroyed object goes.
  caller->Invoke(&Caller::A, 0.1f);
  scene.Destroy(caller->gameObject());
  Run(10);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(scene.invoker().PendingCount(), 0);
}

TEST_F(InvokerTest, LongRunsStayOnTime) {
  // 1000 s of 0.02 s frames: float drift must not push a call a frame late.
  Run(50000);
  // The call must land on frame 50000 + 1.0 / 0.02 = 50050.
  caller->Invoke(&Caller::A, 1.0f);
  Run(50);
  EXPECT_EQ(log, (std::vector<std::string>{"A@50050"}));
}

}  // namespace
}  // namespace engine
