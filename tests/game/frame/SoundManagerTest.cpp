// The sound board on the shipped scene: its wiring, the start-up music, replays, the mute
// switch and the single-copy guard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/AudioSource.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/SoundManager.h"
#include "tests/game/RealScene.h"

namespace game {
namespace {

// Checks the sound board of the shipped scene through the play state and play counts of its
// sources. The music starts with the scene once the tutorial is complete, and a delayed stop ends
// it ten seconds later. Muting silences what is playing, and loops wanted at that time start when
// the mute ends, while one-shots are lost. Tests therefore save the tutorial and sound flags
// before loading and choose their run times around the ten-second mark.
class SoundManagerTest : public testing::RealScene {
 protected:
  // The flag has to be saved before Load, as the choice to play music is made at start.
  void LoadAfterTutorial() {
    store.SetString(SaveKeys::kIsTutorialComplete, SaveKeys::kTrue);
    Load();
  }
  // Asserting with ASSERT is not possible in a function that returns a value, so a missing
  // instance is recorded with EXPECT.
  SoundManager& Sounds() {
    EXPECT_NE(SoundManager::instance, nullptr);
    return *SoundManager::instance;
  }
};

TEST_F(SoundManagerTest, EverySoundHasItsOwnSourceUnderTheSoundObject) {
  Load();
  SoundManager& s = Sounds();
  const std::vector<std::pair<engine::AudioSource*, std::string>> wiring = {
      {s.bG, "bG"},
      {s.foodCollecting, "foodCollecting"},
      {s.gateUnlock, "gateUnlock"},
      {s.trashCleaning, "trashCleaning"},
      {s.TrashCollecting, "TrashCollecting"},
      {s.unlock, "unlock"},
      {s.cooking, "cooking"},
      {s.button, "button"},
      {s.cash, "cash"}};
  std::vector<engine::AudioSource*> all;
  s.gameObject().GetComponentsInChildren(all, true);
  // Equal counts mean there is no source under the sound object beyond those in the table.
  EXPECT_EQ(all.size(), wiring.size());
  for (const auto& [source, clip] : wiring) {
    SCOPED_TRACE(clip);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip, clip);
    EXPECT_EQ(source->gameObject().parent(), &s.gameObject());
    // No source may start by itself; playing is left to the sound board.
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_FALSE(source->isPlaying());
  }
  EXPECT_TRUE(s.bG->loop);
}

TEST_F(SoundManagerTest, AfterTheTutorialTheMusicStopsTenSecondsAfterStart) {
  LoadAfterTutorial();
  engine::AudioSource& music = *Sounds().bG;
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(music.playCount(), 1);
  Run(9.9f);
  EXPECT_TRUE(music.isPlaying());  // looping: only the delayed stop ends it
  // Takes the clock from 9.9 s to 10.1 s, just past the delayed stop.
  Run(0.2f);
  EXPECT_FALSE(music.isPlaying());
  Run(20.0f);
  EXPECT_EQ(music.playCount(), 1);
}

TEST_F(SoundManagerTest, DuringTheTutorialNoMusicPlays) {
  for (const char* value : {"", "false"}) {
    SCOPED_TRACE(value);
    scene.reset();
    store = engine::Preferences::InMemory();
    if (*value != '\0') store.SetString(SaveKeys::kIsTutorialComplete, value);
    Load();
    // Runs beyond the ten-second window, so music that started late would show up in the play
    // count.
    Run(11.0f);
    EXPECT_EQ(Sounds().bG->playCount(), 0);
    EXPECT_FALSE(Sounds().bG->isPlaying());
  }
}

TEST_F(SoundManagerTest, ReplayRestartsTheSameSourceWhileOtherSoundsOverlap) {
  Load();
  SoundManager& s = Sounds();
  s.PlaySound(s.foodCollecting);
  Run(0.1f);
  s.PlaySound(s.cash);
  s.PlaySound(s.foodCollecting);  // next item of a fast pickup chain
  s.PlaySound(nullptr);
  EXPECT_EQ(s.foodCollecting->playCount(), 2);
  // The second play restarts the source at the current time: its position is back at 0 and the
  // first play is cut short, while the cash sound goes on.
  EXPECT_FLOAT_EQ(s.foodCollecting->lastPlayTime(), scene->time());
  EXPECT_FLOAT_EQ(s.foodCollecting->playbackTime(), 0.0f);
  EXPECT_TRUE(s.foodCollecting->isPlaying());
  EXPECT_TRUE(s.cash->isPlaying());
  std::vector<engine::AudioSource*> all;
  s.gameObject().GetComponentsInChildren(all, true);
  int foodSources = 0;
  // Counts the sources with this clip to show that a replay reuses the existing one and adds none.
  for (const engine::AudioSource* a : all) foodSources += a->clip == "foodCollecting" ? 1 : 0;
  EXPECT_EQ(foodSources, 1);

  s.StopSound(s.cash);
  s.StopSound(nullptr);
  EXPECT_FALSE(s.cash->isPlaying());
  EXPECT_TRUE(s.foodCollecting->isPlaying());
}

TEST_F(SoundManagerTest, MutedBoardStartsNoSourceAndResumesTheLoopsItSilenced) {
  LoadAfterTutorial();
  SoundManager& s = Sounds();
  engine::AudioSource& music = *s.bG;
  Run(1.0f);
  s.PlaySound(s.cash);
  s.SetMuted(true);
  EXPECT_TRUE(s.isMuted());
  EXPECT_FALSE(music.isPlaying());
  EXPECT_FALSE(s.cash->isPlaying());
  s.PlaySound(s.foodCollecting);
  s.PlaySound(s.cooking);  // the cook steps into a machine's zone while muted
  s.PlaySound(s.unlock);
  // A request made and withdrawn during the mute leaves nothing to play later.
  s.StopSound(s.unlock);
  EXPECT_EQ(s.foodCollecting->playCount(), 0);
  EXPECT_EQ(s.cooking->playCount(), 0);
  EXPECT_EQ(s.unlock->playCount(), 0);
  EXPECT_FALSE(s.cooking->isPlaying());

  Run(2.0f);
  s.SetMuted(false);
  EXPECT_TRUE(music.isPlaying());
  // Coming back from the mute counts as a new play for the music, hence 2. The cooking loop was
  // only asked for during the mute, so this is its first.
  EXPECT_EQ(music.playCount(), 2);
  EXPECT_TRUE(s.cooking->isPlaying());
  EXPECT_EQ(s.cash->playCount(), 1);  // a one-shot cut by the mute is not replayed
  EXPECT_EQ(s.foodCollecting->playCount(), 0);

  // Stopped while muted: the loop stays off when the sound comes back.
  s.SetMuted(true);
  s.StopSound(s.cooking);
  s.SetMuted(false);
  EXPECT_FALSE(s.cooking->isPlaying());
  EXPECT_EQ(s.cooking->playCount(), 1);
  // 1 + 2 + 7.2 = 10.2 s since the start. The stop is timed from the start, and the mute neither
  // pauses nor extends it.
  Run(7.2f);  // the music's window closes on time whatever the switch did
  EXPECT_FALSE(music.isPlaying());
}

TEST_F(SoundManagerTest, SavedSoundOffStartsMutedAndTheMusicWindowStillCloses) {
  store.SetString(SaveKeys::kSoundOn, SaveKeys::kFalse);
  LoadAfterTutorial();
  SoundManager& s = Sounds();
  EXPECT_TRUE(s.isMuted());
  EXPECT_EQ(s.bG->playCount(), 0);
  // The window passes while muted, so the stop also drops the waiting music and ending the mute
  // starts nothing.
  Run(10.2f);
  s.SetMuted(false);
  EXPECT_FALSE(s.bG->isPlaying());
  EXPECT_EQ(s.bG->playCount(), 0);
}

TEST_F(SoundManagerTest, ASecondCopyRemovesItselfAtWakeAndTheFirstKeepsPlaying) {
  LoadAfterTutorial();
  SoundManager& first = Sounds();
  Run(1.0f);
  engine::GameObject& copyObject = scene->CreateObject("SoundManagerCopy");
  engine::GameObject& copyMusicObject = scene->CreateObject("BG", &copyObject);
  engine::AudioSource& copyMusic = copyMusicObject.AddComponent<engine::AudioSource>();
  copyMusic.loop = true;
  // The scene is already running, so the copy wakes inside this call. It marks its object for
  // destruction before its music is even assigned, which the next checks see without a tick.
  SoundManager& copy = copyObject.AddComponent<SoundManager>();
  copy.bG = &copyMusic;
  EXPECT_TRUE(copyObject.isDestroyPending());
  EXPECT_EQ(SoundManager::instance, &first);

  Run(0.1f);
  EXPECT_EQ(scene->Find("SoundManagerCopy"), nullptr);
  EXPECT_EQ(SoundManager::instance, &first);
  EXPECT_TRUE(first.bG->isPlaying());
  EXPECT_EQ(first.bG->playCount(), 1);
  // 1 + 0.1 + 9 = 10.1 s: the first board's delayed stop still arrives on time, so the copy's
  // removal did not cancel it.
  Run(9.0f);
  EXPECT_FALSE(first.bG->isPlaying());
}

}  // namespace
}  // namespace game
