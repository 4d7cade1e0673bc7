// The game's sound board: one source per sound, played and stopped on request by every script.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

// Owns one sound source per sound, so a replay restarts that sound and different sounds overlap;
// plays the background music for the first seconds of a run once the tutorial is done.
class SoundManager : public engine::Component {
 public:
  // The single copy; a later copy removes itself when it wakes.
  static inline SoundManager* instance = nullptr;

 private:
  engine::AudioSource* audioSource = nullptr;  // a spare source; nothing plays it

 public:
  // Scene wiring; any of them may be absent (playing an absent sound does nothing).
  engine::AudioSource* bG = nullptr;               // background music
  engine::AudioSource* foodCollecting = nullptr;   // an item landed in a hand or on a table
  engine::AudioSource* gateUnlock = nullptr;       // the gate's unlock ring
  engine::AudioSource* trashCleaning = nullptr;    // trash thrown into the trash box
  engine::AudioSource* TrashCollecting = nullptr;  // trash landed in the cook's hands
  engine::AudioSource* unlock = nullptr;           // every other unlock ring
  engine::AudioSource* cooking = nullptr;          // the cook stands in a food machine's zone
  engine::AudioSource* button = nullptr;           // HUD and panel buttons
  engine::AudioSource* cash = nullptr;             // money flying to the cook or into a ring

  // How long the music plays after the scene starts.
  static constexpr float kMusicSeconds = 10.0f;

  ~SoundManager() override;
  void Awake() override;
  void Start() override;
  void Describe(engine::Inspector& out) const override;

  // Plays `source` from its start; a null source is ignored.
  void PlaySound(engine::AudioSource* source);
  void StopSound(engine::AudioSource* source);
  // Reached by the delayed call after kMusicSeconds.
  void StopBG();
};

}  // namespace game
