// The game's sound board: one source per sound, played and stopped on request by every script.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

// Owns one sound source per sound, so a replay restarts that sound and different sounds overlap;
// plays the background music for the first seconds of a run once the tutorial is done. The
// settings' sound switch mutes it: nothing starts while muted, and the loops that should be
// sounding then (music, cooking) resume when the sound comes back.
class SoundManager : public engine::Component {
 public:
  // The single copy; a later copy removes itself when it wakes.
  static inline SoundManager* instance = nullptr;

 private:
  engine::Ref<engine::AudioSource> audioSource;  // a spare source; nothing plays it

 public:
  // Scene wiring; any of them may be absent (playing an absent sound does nothing).
  engine::Ref<engine::AudioSource> bG;               // background music
  engine::Ref<engine::AudioSource> foodCollecting;   // an item landed in a hand or on a table
  engine::Ref<engine::AudioSource> gateUnlock;       // the gate's unlock ring
  engine::Ref<engine::AudioSource> trashCleaning;    // trash thrown into the trash box
  engine::Ref<engine::AudioSource> TrashCollecting;  // trash landed in the cook's hands
  engine::Ref<engine::AudioSource> unlock;           // every other unlock ring
  engine::Ref<engine::AudioSource> cooking;          // the cook stands in a food machine's zone
  engine::Ref<engine::AudioSource> button;           // HUD and panel buttons
  engine::Ref<engine::AudioSource> cash;             // money flying to the cook or into a ring

  // How long the music plays after the scene starts.
  static constexpr float kMusicSeconds = 10.0f;

  ~SoundManager() override;
  void Awake() override;
  // Unpublished as soon as the object is destroyed, not only when it is freed.
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void Start() override;
  void Describe(engine::Inspector& out) const override;

  // Plays `source` from its start; a null source is ignored. While muted nothing plays; a loop
  // asked for is kept to start on unmuting.
  void PlaySound(engine::AudioSource* source);
  void StopSound(engine::AudioSource* source);
  // Reached by the delayed call after kMusicSeconds.
  void StopBG();

  // Muting stops every playing source and keeps the loops among them for later; unmuting
  // starts the kept loops again from their start.
  void SetMuted(bool muted);
  bool isMuted() const { return isMuted_; }
  // The switch's saved state: sound plays unless "SoundOn" holds "false", so a damaged value
  // never leaves the game silent with a switch that cannot turn it back on.
  static bool IsSoundOn(const std::string& stored, bool isStored);

 private:
  bool isMuted_ = false;
  std::vector<engine::Ref<engine::AudioSource>> heldLoops_;  // loops silenced by the mute
};

}  // namespace game
