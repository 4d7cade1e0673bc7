// Tweens as the game's scripts use them: exact ends, timing of starts and completions, life tied
// to the target object, callbacks that reshape the tween set, and sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"

namespace engine {
namespace {

// Drives the tween manager through whole scene frames of 0.02 s, so durations read as frame
// counts: 0.1 s is five frames. The fixture's tests create tweens on objects of its scene, tick
// it, and compare the objects' values, callback counts or a log of callback names with frame
// numbers. The fixture begins the scene before the test body runs, so objects made in a test join
// a running scene. The shake and callback tests stand apart from the fixture, the first with a
// scene of its own per run, the second with no scene at all.
constexpr float kFrame = 0.02f;

// Stands in for a HUD image or the camera: a float owned by a component.
class Fader : public Component {
 public:
  float opacity = 0.0f;
};

// Destroys its own object in LateUpdate, after the tween phase of that frame.
class LateDestroyer : public Component {
 public:
  bool isArmed = false;
  void LateUpdate() override {
    if (isArmed) scene().Destroy(gameObject());
  }
};

// A quaternion and its negative are the same rotation, so the sign of the dot product is dropped.
// The limit of 1 - 1e-5 lets through a difference of about half a degree.
bool SameRotation(Quat a, Quat b) {
  return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    box = &scene.CreateObject("box");
    scene.Begin();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) scene.Tick(kFrame);
  }
  TweenManager& tweens() { return scene.tweens(); }
  // Returns a callback that logs its name and the frame it runs in. The name is captured by value
  // because the callback outlives this call; a callback run by Kill between frames logs the last
  // finished frame.
  auto Logger(std::string what) {
    return [this, what] { log.push_back(what + "@" + std::to_string(scene.clock().frameCount)); };
  }
  bool EveryTargetResolves() {
    // Starts true, so an empty tween set passes, and once one target fails no later one can turn
    // the result back.
    bool ok = true;
    tweens().ForEachTarget([&](ObjectRef ref) { ok = ok && scene.Resolve(ref) != nullptr; });
    return ok;
  }

  Scene scene;
  GameObject* box = nullptr;
  std::vector<std::string> log;
};

TEST_F(TweenTest, MoveEndsExactlyOnItsEndValueAndCallsBackOnceAfterIt) {
  box->SetPosition(Vec3(0.1f, 0.7f, -3.3f));
  // Values such as 0.1 and 2.9 have no exact float form, so a start plus a full difference may
  // miss the end by a bit; the equality checks below demand the end value itself.
  const Vec3 end(0.3f, -1.1f, 2.9f);
  int calls = 0;
  Vec3 atCallback(0.0f);
  Tween t = tweens().DoMove(*box, end, 0.1f).OnComplete([&] {
    ++calls;
    atCallback = box->position();
  });
  Run(4);
  EXPECT_EQ(calls, 0);
  EXPECT_NE(box->position(), end);
  Run(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(atCallback, end);
  EXPECT_EQ(box->position(), end);
  Run(10);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, ZeroLengthCompletesOnTheNextUpdateNotAtCreation) {
  int calls = 0;
  tweens().DoScale(*box, 3.0f, 0.0f).OnComplete([&] { ++calls; });
  EXPECT_EQ(box->localScale(), Vec3(1.0f));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweens().ActiveCount(), 1);
  Run(1);
  EXPECT_EQ(box->localScale(), Vec3(3.0f));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, DelayedTweenCapturesItsStartValueWhenTheDelayEnds) {
  // A start taken at creation would give 0 + 0.55 * 10 = 5.5 at the later check instead of 5 +
  // 0.55 * 5 = 7.75. The end at 0.29 s is passed in frame 15.
  tweens().DoMove(*box, Vec3(10.0f, 0.0f, 0.0f), 0.2f).SetDelay(0.09f).SetEase(Ease::Linear);
  Run(2);
  EXPECT_EQ(box->position(), Vec3(0.0f));
  box->SetPosition(Vec3(5.0f, 0.0f, 0.0f));  // moved by someone else during the delay
  Run(2);
  EXPECT_EQ(box->position().x, 5.0f);
  Run(6);  // 0.2 s in: 0.11 s past the delay, 55 % of the way from where it stood
  EXPECT_NEAR(box->position().x, 7.75f, 1e-4f);
  Run(5);
  EXPECT_EQ(box->position().x, 10.0f);
}

TEST_F(TweenTest, JumpArcsPeakAtPowerAboveTheLineAndLandExactly) {
  const Vec3 end(4.0f, 1.0f, 0.0f);
  tweens().DoJump(*box, end, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
  std::vector<float> heights;  // above the straight line from start to end
  for (int i = 0; i < 50; ++i) {
    Run(1);
    // The line climbs 1 over 4 units of x, so x / 4 is its height under the box and the rest is
    // the jump.
    heights.push_back(box->position().y - box->position().x / 4.0f);
  }
  EXPECT_EQ(box->position(), end);
  EXPECT_NEAR(*std::max_element(heights.begin(), heights.end()), 2.0f, 0.01f);
  EXPECT_GE(*std::min_element(heights.begin(), heights.end()), -1e-4f);
  int peaks = 0;
  for (std::size_t i = 1; i + 1 < heights.size(); ++i) {
    // Strictly above the sample before but only not below the one after, so a top shared by two
    // equal samples counts once.
    if (heights[i] > heights[i - 1] && heights[i] >= heights[i + 1]) ++peaks;
  }
  EXPECT_EQ(peaks, 2);
}

TEST_F(TweenTest, LocalJumpLandsOnItsLocalEnd) {
  GameObject& parent = scene.CreateObject("parent");
  parent.SetPosition(Vec3(10.0f, 0.0f, 0.0f));
  GameObject& child = scene.CreateObject("child", &parent);
  // Read as a world position, the end would leave the child at local x = 4 - 10 = -6.
  tweens().DoLocalJump(child, Vec3(4.0f, 1.0f, 0.0f), 1.0f, 1, 0.2f);
  Run(5);
  EXPECT_GT(child.localPosition().y, 1.0f);  // in the air above the line
  Run(5);
  EXPECT_EQ(child.localPosition(), Vec3(4.0f, 1.0f, 0.0f));
  EXPECT_NEAR(child.position().x, 14.0f, 1e-5f);
}

// Scale of a shaken object over 30 frames in a scene seeded with `seed`.
std::vector<Vec3> ShakeSamples(std::uint64_t seed) {
  // A fresh scene per call means that two runs with the same seed start from the same state.
  Scene scene(seed);
  GameObject& o = scene.CreateObject("o");
  o.SetLocalScale(Vec3(1.0f, 2.0f, 1.0f));
  scene.tweens().DoShakeScale(o, 0.5f, 0.4f);
  std::vector<Vec3> samples;
  // The shake lasts 25 frames, so the last five samples show the object at rest.
  for (int i = 0; i < 30; ++i) {
    scene.Tick(kFrame);
    samples.push_back(o.localScale());
  }
  return samples;
}

TEST(TweenShakeTest, ShakeScaleFadesOutAndReturnsExactlyToTheStartScale) {
  const std::vector<Vec3> samples = ShakeSamples(7);
  const Vec3 start(1.0f, 2.0f, 1.0f);
  EXPECT_EQ(samples.back(), start);
  auto maxDeviation = [&](std::size_t from, std::size_t to) {
    float m = 0.0f;
    for (std::size_t i = from; i < to; ++i) m = std::max(m, glm::length(samples[i] - start));
    return m;
  };
  const float early = maxDeviation(0, 12);
  EXPECT_GT(early, 0.1f);
  EXPECT_LE(maxDeviation(0, samples.size()), 0.4f + 1e-5f);
  EXPECT_LT(maxDeviation(20, 25), early / 2.0f);
}

TEST(TweenShakeTest, ShakeIsTheSameForTheSameSeedOnly) {
  EXPECT_EQ(ShakeSamples(7), ShakeSamples(7));
  EXPECT_NE(ShakeSamples(7), ShakeSamples(8));
}

// Expected yaw in degrees, halfway and at the end. The parent stands at 90, so the child starts at
// world 90 and local 0. Turning to world 120 passes world 105, local 15; turning to local 120
// passes local 60, world 150, and ends at world 210.
struct RotateCase {
  bool isLocal;
  float halfwayWorldYaw;
  float halfwayLocalYaw;
  float endWorldYaw;
  float endLocalYaw;
};

class TweenRotateTest : public TweenTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(TweenRotateTest, TurnsInWorldOrParentSpace) {
  const RotateCase& c = GetParam();
  GameObject& parent = scene.CreateObject("parent");
  parent.SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
  GameObject& child = scene.CreateObject("child", &parent);
  const Vec3 to(0.0f, 120.0f, 0.0f);
  Tween t =
      c.isLocal ? tweens().DoLocalRotate(child, to, 0.2f) : tweens().DoRotate(child, to, 0.2f);
  t.SetEase(Ease::Linear);
  auto yaw = [](float degrees) { return EulerDegrees(Vec3(0.0f, degrees, 0.0f)); };
  Run(5);
  EXPECT_TRUE(SameRotation(child.rotation(), yaw(c.halfwayWorldYaw)));
  EXPECT_TRUE(SameRotation(child.localRotation(), yaw(c.halfwayLocalYaw)));
  Run(5);
  EXPECT_TRUE(SameRotation(child.rotation(), yaw(c.endWorldYaw)));
  EXPECT_TRUE(SameRotation(child.localRotation(), yaw(c.endLocalYaw)));
}

INSTANTIATE_TEST_SUITE_P(TweenWorldAndLocal, TweenRotateTest,
                         ::testing::Values(RotateCase{false, 105.0f, 15.0f, 120.0f, 30.0f},
                                           RotateCase{true, 150.0f, 60.0f, 210.0f, 120.0f}));

TEST_F(TweenTest, SnappingKeepsValuesOnWholeNumbers) {
  Fader& fader = box->AddComponent<Fader>();
  // Raw x grows by 0.2 a frame, so frame 3 has 0.6 and must show 1. The float grows by 2 a frame
  // and needs rounding only for float error.
  tweens().DoMove(*box, Vec3(10.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear).SetSnapping(true);
  tweens().DoFloat(*box, fader.opacity, 100.0f, 1.0f).SetEase(Ease::Linear).SetSnapping(true);
  for (int i = 0; i < 50; ++i) {
    Run(1);
    EXPECT_EQ(box->position().x, std::round(box->position().x));
    EXPECT_EQ(fader.opacity, std::round(fader.opacity));
    if (i == 24) {
      EXPECT_EQ(box->position().x, 5.0f);
      EXPECT_EQ(fader.opacity, 50.0f);
    }
  }
  EXPECT_EQ(box->position().x, 10.0f);
  EXPECT_EQ(fader.opacity, 100.0f);
}

// State of a tween from 0 to 1 with loops of five frames. Seven frames are 2/5 into the second
// loop: 0.4 when it restarts, 1 - 0.4 = 0.6 when it runs back. An even number of yoyo loops ends
// at the start value, and a loop count of -1 never completes: 57 frames are again 2/5 into a loop.
struct LoopCase {
  LoopType type;
  int loops;
  int frames;
  float expected;
  bool isDone;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, RestartsOrRunsBackAndCompletesOnceAfterTheLastLoop) {
  const LoopCase& c = GetParam();
  Fader& fader = box->AddComponent<Fader>();
  int calls = 0;
  Tween t = tweens()
                .DoFloat(*box, fader.opacity, 1.0f, 0.1f)
                .SetEase(Ease::Linear)
                .SetLoops(c.loops, c.type)
                .OnComplete([&] { ++calls; });
  Run(c.frames);
  EXPECT_NEAR(fader.opacity, c.expected, c.isDone ? 0.0f : 1e-4f);
  EXPECT_EQ(t.IsActive(), !c.isDone);
  EXPECT_EQ(calls, c.isDone ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(TweenRestartAndYoyo, TweenLoopTest,
                         ::testing::Values(LoopCase{LoopType::Restart, 3, 7, 0.4f, false},
                                           LoopCase{LoopType::Yoyo, 3, 7, 0.6f, false},
                                           LoopCase{LoopType::Restart, 2, 10, 1.0f, true},
                                           LoopCase{LoopType::Yoyo, 2, 10, 0.0f, true},
                                           LoopCase{LoopType::Yoyo, 3, 15, 1.0f, true},
                                           LoopCase{LoopType::Restart, -1, 57, 0.4f, false}));

class TweenKillTest : public TweenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TweenKillTest, KillStopsInPlaceOrCompletesToTheEnd) {
  const bool isComplete = GetParam();
  int calls = 0;
  Tween t = tweens().DoMove(*box, Vec3(1.0f, 0.0f, 0.0f), 1.0f).OnComplete([&] { ++calls; });
  Run(5);
  const Vec3 before = box->position();
  // Completing happens inside this call, so value and callback are checked before another frame
  // runs.
  t.Kill(isComplete);
  EXPECT_EQ(calls, isComplete ? 1 : 0);
  EXPECT_EQ(box->position(), isComplete ? Vec3(1.0f, 0.0f, 0.0f) : before);
  const Vec3 after = box->position();
  Run(60);
  EXPECT_EQ(box->position(), after);
  EXPECT_EQ(calls, isComplete ? 1 : 0);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(TweenWithAndWithoutComplete, TweenKillTest, ::testing::Bool());

TEST_F(TweenTest, KillCompleteBeforeTheDelayStillStartsFromTheCurrentValue) {
  box->SetLocalScale(Vec3(2.0f));
  int calls = 0;
  tweens().DoScale(*box, 5.0f, 1.0f).SetDelay(1.0f).OnComplete([&] { ++calls; }).Kill(true);
  EXPECT_EQ(box->localScale(), Vec3(5.0f));
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, StaleHandleNeverReachesTheTweenThatReusedItsSlot) {
  Tween old = tweens().DoMove(*box, Vec3(1.0f), 1.0f);
  old.Kill();
  Tween fresh = tweens().DoMove(*box, Vec3(2.0f), 0.1f);
  old.Kill(true);
  // A 5 s delay or a pause reaching the new tween would keep it from arriving after five frames,
  // and the Kill above would have ended it at once.
  old.SetDelay(5.0f).SetLoops(-1).Pause();
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsPlaying());
  Tween none;
  none.SetEase(Ease::Linear).Kill(true);
  EXPECT_FALSE(none.IsActive());
  Run(5);
  EXPECT_EQ(box->position(), Vec3(2.0f));
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweensWithoutCallbackOrTouch) {
  GameObject& hud = scene.CreateObject("hud");
  Fader& fader = hud.AddComponent<Fader>();
  auto& destroyer = hud.AddComponent<LateDestroyer>();
  int calls = 0;
  // Both tweens last 50 frames and only five run, so a callback could come only from the kill.
  tweens().DoMove(*box, Vec3(5.0f), 1.0f).OnComplete([&] { ++calls; });
  tweens().DoFloat(hud, fader.opacity, 1.0f, 1.0f).OnComplete([&] { ++calls; });
  Run(2);
  scene.Destroy(*box);       // between frames: pending through the next tween phase
  destroyer.isArmed = true;  // after this frame's tween phase: freed before the next one
  Run(3);                    // the fader's field is freed memory now; ASan catches any write
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, TargetBackInItsPoolKillsItsTweens) {
  scene.pools().Register("coin", [](Scene& s) -> GameObject& { return s.CreateObject("coin"); });
  GameObject* coin = scene.pools().Spawn("coin", Vec3(0.0f), kIdentity);
  int calls = 0;
  tweens().DoMove(*coin, Vec3(9.0f), 1.0f).OnComplete([&] { ++calls; });
  tweens().DoScale(*coin, 3.0f, 1.0f);
  Run(2);
  scene.pools().Return(*coin);
  // Spawned again before another frame runs, so by the next tween pass the coin is in use again;
  // its tweens must be tied to the earlier stay, not only to whether the object is in use.
  GameObject* again = scene.pools().Spawn("coin", Vec3(1.0f, 0.0f, 0.0f), kIdentity);
  ASSERT_EQ(again, coin);  // the same object, reused
  const Vec3 scale = again->localScale();
  Run(60);
  EXPECT_EQ(again->position(), Vec3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(again->localScale(), scale);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, CallbackCanStartTweensAndDestroyObjectsSafely) {
  GameObject& other = scene.CreateObject("other");
  GameObject& doomed = scene.CreateObject("doomed");
  // Runs before the completing tween in the same pass, so its target dies behind it.
  tweens().DoMove(doomed, Vec3(3.0f), 1.0f);
  // Declared before the callback that captures them by reference; victim is filled in after the
  // callback is made, but before the first frame can run it.
  Tween started;
  Tween victim;
  tweens().DoMove(*box, Vec3(1.0f), 0.04f).OnComplete([&] {
    started = tweens().DoMove(other, Vec3(0.0f, 5.0f, 0.0f), 0.1f).SetEase(Ease::Linear);
    tweens().DoScale(other, 2.0f, 0.0f);
    scene.Destroy(doomed);
    victim.Kill();
  });
  // Runs after the completing tween in the same pass: killed before its turn comes.
  victim = tweens().DoScale(*box, 4.0f, 1.0f);
  Run(1);
  const Vec3 victimScale = box->localScale();
  Run(1);
  EXPECT_EQ(box->localScale(), victimScale);
  EXPECT_EQ(other.position(), Vec3(0.0f));  // tweens made in a callback wait for the next pass
  EXPECT_EQ(other.localScale(), Vec3(1.0f));
  EXPECT_EQ(tweens().ActiveCount(), 2);
  EXPECT_TRUE(EveryTargetResolves());
  Run(1);
  EXPECT_NEAR(other.position().y, 1.0f, 1e-5f);
  EXPECT_EQ(other.localScale(), Vec3(2.0f));
  Run(4);
  EXPECT_EQ(other.position(), Vec3(0.0f, 5.0f, 0.0f));
  EXPECT_FALSE(started.IsActive());
}

TEST_F(TweenTest, LaterTweenOnTheSamePropertyWinsAndKillAllCountsTargetTweensOnly) {
  GameObject& other = scene.CreateObject("other");
  tweens().DoMove(*box, Vec3(10.0f, 0.0f, 0.0f), 1.0f);
  // Both tweens stay alive and aim at the same position; the one created later has the last word,
  // so the box goes towards -10.
  tweens().DoMove(*box, Vec3(-10.0f, 0.0f, 0.0f), 1.0f);
  tweens().DoMove(other, Vec3(1.0f), 1.0f);
  Run(10);
  EXPECT_LT(box->position().x, 0.0f);
  EXPECT_EQ(tweens().KillAll(*box), 2);
  EXPECT_EQ(tweens().ActiveCount(), 1);
  const Vec3 stopped = box->position();
  Run(60);
  EXPECT_EQ(box->position(), stopped);
  EXPECT_EQ(other.position(), Vec3(1.0f));
}

TEST_F(TweenTest, KillAllReachesTargetTweensAnywhereInThePoolAndInsideSequences) {
  GameObject& other = scene.CreateObject("other");
  Sequence seq = tweens().CreateSequence();
  seq.Append(tweens().DoScale(*box, 3.0f, 1.0f)).Append(tweens().DoMove(other, Vec3(1.0f), 1.0f));
  for (int i = 0; i < 70; ++i) tweens().DoScale(other, 2.0f, 1.0f);
  tweens().DoMove(*box, Vec3(5.0f), 1.0f);  // far behind the first records
  EXPECT_EQ(tweens().KillAll(*box), 2);
  Run(120);
  EXPECT_EQ(box->position(), Vec3(0.0f));
  EXPECT_EQ(box->localScale(), Vec3(1.0f));
  EXPECT_EQ(other.position(), Vec3(1.0f));  // the sequence went on without the killed step
  EXPECT_EQ(other.localScale(), Vec3(2.0f));
}

TEST_F(TweenTest, SequenceRunsItsStepsInOrderAndOwnsItsTweens) {
  Sequence seq = tweens().CreateSequence();
  // The move runs from 0 to 0.1 s, the joined scale starts with it and ends at 0.06 s, the
  // interval reaches 0.2 s, where the callback sits, and the second move ends at 0.3 s. At 0.02 s
  // a frame these are frames 5, 3, 10 and 15.
  seq.Append(tweens()
                 .DoMove(*box, Vec3(1.0f, 0.0f, 0.0f), 0.1f)
                 .SetEase(Ease::Linear)
                 .OnComplete(Logger("move1")))
      .Join(tweens().DoScale(*box, 2.0f, 0.06f).OnComplete(Logger("scale")))
      .AppendInterval(0.1f)
      .AppendCallback(Logger("call"))
      .Append(tweens().DoMove(*box, Vec3(1.0f, 1.0f, 0.0f), 0.1f).OnComplete(Logger("move2")))
      .OnComplete(Logger("seq"));
  EXPECT_FLOAT_EQ(seq.Duration(), 0.3f);
  Run(1);
  EXPECT_NEAR(box->position().x, 0.2f, 1e-5f);
  EXPECT_EQ(box->position().y, 0.0f);  // the second move waits for its turn
  Run(11);
  // The second move started from where the first one ended.
  EXPECT_EQ(box->position().x, 1.0f);
  EXPECT_GT(box->position().y, 0.0f);
  Run(8);
  EXPECT_EQ(log, (std::vector<std::string>{"scale@3", "move1@5", "call@10", "move2@15", "seq@15"}));
  EXPECT_EQ(box->position(), Vec3(1.0f, 1.0f, 0.0f));
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, SequenceSkipsTweensThatLostTheirTargetAndDiesWhenAllHave) {
  GameObject& other = scene.CreateObject("other");
  // Both moves start at 0 and end at 0.1 s, so the appended callback falls in frame 5. The box is
  // destroyed after frame 1; the other move keeps the sequence going.
  tweens()
      .CreateSequence()
      .Insert(0.0f, tweens().DoMove(*box, Vec3(1.0f), 0.1f))
      .Insert(0.0f, tweens().DoMove(other, Vec3(2.0f), 0.1f))
      .AppendCallback(Logger("mixed-call"))
      .OnComplete(Logger("mixed-done"));
  // This sequence has no other target, so losing the box ends it silently: neither its callback
  // nor its completion is logged.
  tweens()
      .CreateSequence()
      .Append(tweens().DoScale(*box, 2.0f, 0.1f))
      .AppendCallback(Logger("lone-call"))
      .OnComplete(Logger("lone-done"));
  Run(1);
  scene.Destroy(*box);
  Run(10);
  EXPECT_EQ(log, (std::vector<std::string>{"mixed-call@5", "mixed-done@5"}));
  EXPECT_EQ(other.position(), Vec3(2.0f));
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, SequenceKillCompleteRunsTheRestInOrder) {
  Sequence seq = tweens().CreateSequence();
  seq.Append(tweens().DoMove(*box, Vec3(1.0f), 1.0f).OnComplete(Logger("move")))
      .AppendCallback(Logger("call"))
      .Append(tweens().DoScale(*box, 3.0f, 1.0f).OnComplete(Logger("scale")))
      .OnComplete(Logger("seq"));
  Run(2);
  // No frame passes while the rest runs, so each entry carries frame 2; the order follows the
  // sequence's timeline.
  seq.Kill(true);
  EXPECT_EQ(log, (std::vector<std::string>{"move@2", "call@2", "scale@2", "seq@2"}));
  EXPECT_EQ(box->position(), Vec3(1.0f));
  EXPECT_EQ(box->localScale(), Vec3(3.0f));
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, FloatTweenFadesAComponentFieldToItsExactEnd) {
  Fader& fader = box->AddComponent<Fader>();
  fader.opacity = 0.9f;
  int calls = 0;
  tweens().DoFloat(*box, fader.opacity, 0.15f, 0.1f).OnComplete([&] { ++calls; });
  float last = fader.opacity;
  for (int i = 0; i < 4; ++i) {
    Run(1);
    EXPECT_LT(fader.opacity, last);
    EXPECT_GT(fader.opacity, 0.15f);
    last = fader.opacity;
  }
  Run(1);
  EXPECT_EQ(fader.opacity, 0.15f);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A callback too big to live inline takes a frame-pool block and gives it back when it goes, so
// a game that keeps storing such callbacks reuses the same blocks.
TEST(TweenCallbackTest, ABigCallbackRunsItsCopyAndRecyclesItsBlock) {
  struct Big {
    std::string text;
    std::array<long, 8> values;
    std::string* out;
    void operator()() const { *out = text + std::to_string(values[7]); }
  };
  // A callback small enough to live inline would take no block and the counts below would prove
  // nothing, so the size is pinned at compile time.
  static_assert(sizeof(Big) > 48);
  std::string out;
  // Free blocks of this size may be left over from earlier use, so later counts are compared with
  // this one rather than with zero.
  const std::size_t freeBefore = FramePool::FreeCount(sizeof(Big));
  {
    // The inner scope ends both callbacks before the count is read again. The move leaves the
    // first one empty, so the second alone runs the callable.
    TweenCallback callback(Big{"moved ", {0, 0, 0, 0, 0, 0, 0, 7}, &out});
    TweenCallback moved(std::move(callback));
    EXPECT_FALSE(callback);
    moved();
    EXPECT_EQ(out, "moved 7");
  }
  const std::size_t freeAfter = FramePool::FreeCount(sizeof(Big));
  EXPECT_GE(freeAfter, 1u);
  EXPECT_GE(freeAfter, freeBefore);
  {
    TweenCallback again(Big{"again ", {}, &out});
    // Taking a block off the free list lowers the count by one; a fresh allocation would leave it
    // unchanged.
    EXPECT_EQ(FramePool::FreeCount(sizeof(Big)), freeAfter - 1);
    again();
    EXPECT_EQ(out, "again 0");
  }
  EXPECT_EQ(FramePool::FreeCount(sizeof(Big)), freeAfter);
}

}  // namespace
}  // namespace engine
