// Sound sources: plays are counted and timed on the scene clock.
#include "engine/scene/AudioSource.h"

#include <cmath>

#include "engine/scene/Scene.h"

namespace engine {

// Times plays on the scene clock: Play stamps the start, and isPlaying and playbackTime work out
// the rest on each call. A clip running out leaves isStarted_ true; only Stop clears it.
void AudioSource::Play() {
  ++playCount_;
  lastPlayTime_ = scene().time();
  isStarted_ = true;
}

void AudioSource::Stop() {
  isStarted_ = false;
}

bool AudioSource::isPlaying() const {
  if (!isStarted_) return false;
  return loop || scene().time() - lastPlayTime_ < clipLength;
}

float AudioSource::playbackTime() const {
  if (!isPlaying()) return 0.0f;
  const float elapsed = scene().time() - lastPlayTime_;
  // Looped time wraps, so 2.5 seconds into a 1-second clip gives 0.5. A zero length must skip
  // fmod, which would return NaN.
  return loop && clipLength > 0.0f ? std::fmod(elapsed, clipLength) : elapsed;
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::Describe(Inspector& out) const {
  out.Field("clip", clip);
  out.Field("loop", loop);
  out.Field("volume", volume);
  out.Field("mute", mute);
  out.Field("isPlaying", isPlaying());
  out.Field("playCount", playCount_);
}

}  // namespace engine
