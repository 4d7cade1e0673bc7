// A sound source on a scene object: the desktop front end plays it, headless runs record plays.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {

// One sound clip with its settings. Play restarts the clip from the start; plays are recorded
// (count and time) so tests and the front end see them. Playing lasts `clipLength` seconds of
// simulated time, or until Stop when looping.
class AudioSource : public Component {
 public:
  std::string clip;  // sound name the front end looks up
  bool loop = false;
  float volume = 1.0f;       // [Limit: 0..1]
  bool mute = false;         // a muted source still plays silently, as on phones
  bool playOnAwake = false;  // plays whenever it is shown or switched on (scene start included)
  float clipLength = 1.0f;   // seconds [Limit: >= 0]

  void Play();
  void Stop();
  bool isPlaying() const;
  // Seconds into the current play; 0 when not playing.
  float playbackTime() const;
  int playCount() const { return playCount_; }
  // Scene time of the last Play; negative before the first.
  float lastPlayTime() const { return lastPlayTime_; }

  void OnEnable() override;
  // Hiding the object or switching the source off silences it.
  void OnDisable() override;
  void Describe(Inspector& out) const override;

 private:
  int playCount_ = 0;
  float lastPlayTime_ = -1.0f;
  bool isStarted_ = false;  // between Play and Stop
};

}  // namespace engine
