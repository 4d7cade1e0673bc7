// Animation parameters by name and sound sources on the scene clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Animator.h"
#include "engine/scene/AudioSource.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Checks two scene components through small fixtures that each own a fresh Scene per test. The
// animator tests write named parameters and read them back directly, without ticking the scene.
// The audio tests call Begin, start sources, then advance the scene in fixed steps, so whether a
// clip still plays depends on simulated time and never on real playback.
class AnimatorTest : public ::testing::Test {
 protected:
  Scene scene;
  // Must stay declared after scene: members initialize in declaration order, and this reference
  // comes from an object created in that scene.
  Animator& animator = scene.CreateObject("Cook").AddComponent<Animator>();
};

TEST_F(AnimatorTest, ParametersReadBackAndUnknownNamesReadAsZero) {
  animator.SetInteger("State", 3);
  animator.SetBool("isCarrying", true);
  animator.SetFloat("Blend", 0.25f);
  EXPECT_EQ(animator.GetInteger("State"), 3);
  EXPECT_TRUE(animator.GetBool("isCarrying"));
  EXPECT_FLOAT_EQ(animator.GetFloat("Blend"), 0.25f);

  EXPECT_EQ(animator.GetInteger("Missing"), 0);
  EXPECT_FALSE(animator.GetBool("Missing"));
  EXPECT_EQ(animator.GetFloat("Missing"), 0.0f);
  EXPECT_FALSE(animator.HasParameter("Missing"));  // reading does not create
}

TEST_F(AnimatorTest, SettingAnExistingNameUpdatesItInPlace) {
  animator.SetInteger("State", 1);
  animator.SetBool("isEating", false);
  const std::string* stored = nullptr;
  animator.ForEachParameter([&](const AnimatorParameter& p) {
    if (p.name == "State") stored = &p.name;
  });
  animator.SetInteger("State", 2);
  animator.SetBool("isEating", true);

  std::vector<std::string> dump;
  animator.ForEachParameter([&](const AnimatorParameter& p) {
    if (p.name == "State") {
      // An equal address shows the second SetInteger reused the existing entry instead of
      // replacing or moving it.
      EXPECT_EQ(&p.name, stored);
    }
    dump.push_back(
        p.name + "=" +
        std::to_string(p.type == AnimatorParameterType::Int ? p.intValue : int{p.boolValue}));
  });
  // The whole-vector comparison also rules out duplicate entries and fixes the visiting order as
  // the order of first setting.
  EXPECT_EQ(dump, (std::vector<std::string>{"State=2", "isEating=1"}));
}

TEST_F(AnimatorTest, TriggerStaysSetUntilConsumedOnce) {
  animator.SetTrigger("Throw");
  EXPECT_TRUE(animator.IsTriggerSet("Throw"));
  EXPECT_TRUE(animator.ConsumeTrigger("Throw"));
  EXPECT_FALSE(animator.ConsumeTrigger("Throw"));
  EXPECT_FALSE(animator.ConsumeTrigger("Unknown"));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSource& MakeSource(const char* name) {
    AudioSource& s = scene.CreateObject(name).AddComponent<AudioSource>();
    s.clip = name;
    return s;
  }
  // Adding 0.5 before truncation rounds to the nearest tick count, so 0.6 s gives 30 ticks even if
  // the float division lands just under 30.
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / 0.02f + 0.5f); i < n; ++i) scene.Tick(0.02f);
  }
  Scene scene;
};

TEST_F(AudioSourceTest, ReplayRestartsTheClip) {
  AudioSource& cash = MakeSource("cash");
  scene.Begin();
  cash.Play();
  Run(0.6f);
  cash.Play();
  EXPECT_EQ(cash.playCount(), 2);
  EXPECT_NEAR(cash.lastPlayTime(), 0.6f, 1e-4f);
  Run(0.6f);  // 1.2 s after the first play, 0.6 s after the second
  EXPECT_TRUE(cash.isPlaying());
  // Now 1.1 s after the second play, past the default clip length.
  Run(0.5f);
  EXPECT_FALSE(cash.isPlaying());
}

TEST_F(AudioSourceTest, TwoSourcesPlayAtTheSameTime) {
  AudioSource& cash = MakeSource("cash");
  AudioSource& button = MakeSource("button");
  button.clipLength = 0.3f;
  scene.Begin();
  cash.Play();
  Run(0.2f);
  button.Play();
  Run(0.1f);
  EXPECT_TRUE(cash.isPlaying());
  EXPECT_TRUE(button.isPlaying());
  // The button is now 0.4 s into a 0.3 s clip, while cash is at 0.6 s and still within its own.
  Run(0.3f);
  EXPECT_TRUE(cash.isPlaying());
  EXPECT_FALSE(button.isPlaying());
  EXPECT_EQ(cash.playCount(), 1);
}

TEST_F(AudioSourceTest, LoopPlaysUntilStopped) {
  AudioSource& music = MakeSource("music");
  music.loop = true;
  scene.Begin();
  music.Play();
  Run(5.0f);
  EXPECT_TRUE(music.isPlaying());
  music.Stop();
  EXPECT_FALSE(music.isPlaying());
  // Looping through 250 ticks counts as one play.
  EXPECT_EQ(music.playCount(), 1);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenShownAndHidingSilences) {
  AudioSource& ambience = MakeSource("ambience");
  ambience.playOnAwake = true;
  ambience.loop = true;
  scene.Begin();
  EXPECT_TRUE(ambience.isPlaying());
  ambience.gameObject().SetActive(false);
  EXPECT_FALSE(ambience.isPlaying());
  ambience.gameObject().SetActive(true);
  // One play came from Begin and one from showing the object again.
  EXPECT_EQ(ambience.playCount(), 2);
}

}  // namespace
}  // namespace engine
