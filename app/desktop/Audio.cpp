// Sound synthesis and mixing: each clip name gets its own pitch and timbre.
#include "app/desktop/Audio.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "app/desktop/StderrCapture.h"
#include "engine/scene/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace app::desktop {
namespace {

// Builds short synthetic clips from the names on the scene's audio sources and mixes them into one
// SDL output channel. Open creates the device, prepares clips for the sources present and notes
// their play counts. Sync compares the sources with those notes and starts or stops voices, while
// Mix, called by SDL for more sound, adds the voices up. Both use the voices and the mute flag, so
// Sync holds the device lock while it changes them.
std::uint64_t OwnerKey(const engine::AudioSource& source, int index) {
  const engine::ObjectRef ref = source.gameObject().ref();
  return (static_cast<std::uint64_t>(ref.index) << 32) ^
         (static_cast<std::uint64_t>(ref.generation) << 8) ^ static_cast<std::uint64_t>(index);
}

// A stable hash, so a clip sounds the same on every run.
std::uint32_t Hash(const std::string& text) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

// The index counts audio sources within one object, not all its components, so that OwnerKey can
// tell two sources on the same object apart.
template <class F>
void ForEachSource(engine::Scene& scene, F&& f) {
  scene.ForEachObject([&](engine::GameObject& o) {
    int index = 0;
    for (const auto& c : o.components()) {
      if (auto* s = dynamic_cast<engine::AudioSource*>(c.get())) f(*s, index++);
    }
  });
}

}  // namespace

AudioPlayer::~AudioPlayer() {
  // Closed first, because the callback uses this object's voices and clips.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioPlayer::Open(engine::Scene& scene) {
  // ALSA and friends report every device they try on stderr; that is not the player's business.
  StderrCapture quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &AudioPlayer::Mix;
  want.userdata = this;
  SDL_AudioSpec have{};
  // With no changes allowed (the last 0), SDL converts to the device's own format where needed, so
  // Mix can count on mono floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) return false;
  rate_ = have.freq;
  ForEachSource(scene, [&](engine::AudioSource& s, int index) {
    ClipFor(s.clip, s.loop);
    // Noting the count keeps plays made before Open from sounding at the first Sync.
    seen_[OwnerKey(s, index)].playCount = s.playCount();
  });
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

const AudioPlayer::Clip& AudioPlayer::ClipFor(const std::string& name, bool isLoop) {
  // A loop and a one-shot of the same name differ in length and envelope, so the prefix gives them
  // separate cache entries.
  const std::string key = isLoop ? "~" + name : name;
  auto it = clips_.find(key);
  if (it != clips_.end()) return it->second;
  Clip clip;
  const std::uint32_t h = Hash(name);
  // A pentatonic pitch, a waveform mix and a length chosen by the name.
  static constexpr int kSteps[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
  // Twelve steps double the pitch: step 0 gives 392 Hz and step 12 gives 784 Hz.
  const float pitch = 392.0f * std::pow(2.0f, static_cast<float>(kSteps[h % 10]) / 12.0f);
  const float square = static_cast<float>((h >> 8) % 4) * 0.12f;
  const float glide = ((h >> 12) % 3 == 0) ? 1.5f : ((h >> 12) % 3 == 1 ? 1.0f : 0.7f);
  const float seconds = isLoop ? 1.0f : 0.12f + 0.04f * static_cast<float>((h >> 16) % 5);
  const int count = static_cast<int>(seconds * static_cast<float>(rate_));
  clip.samples.resize(static_cast<std::size_t>(count));
  double phase = 0.0;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(count);
    // Loops hold one pitch (whole cycles) so they repeat without a click.
    const float f = isLoop ? std::round(pitch * 0.5f) : pitch * (1.0f + (glide - 1.0f) * t);
    // The phase is summed up because a one-shot's pitch glides; this keeps the wave continuous as
    // the frequency changes.
    phase += static_cast<double>(f) / rate_;
    const float s = static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
    const float wave = (1.0f - square) * s + square * (s >= 0.0f ? 1.0f : -1.0f);
    const float envelope = isLoop ? 0.35f : std::min(1.0f, t * 40.0f) * (1.0f - t) * (1.0f - t);
    clip.samples[static_cast<std::size_t>(i)] = 0.3f * wave * envelope;
  }
  return clips_.emplace(key, std::move(clip)).first->second;
}

bool AudioPlayer::IsLooping(std::uint64_t owner) const {
  for (const Voice& v : voices_) {
    if (v.clip != nullptr && v.isLoop && v.owner == owner) return true;
  }
  return false;
}

void AudioPlayer::StopOwner(std::uint64_t owner) {
  for (Voice& v : voices_) {
    if (v.owner == owner && v.isLoop) v.clip = nullptr;
  }
}

void AudioPlayer::Start(const Clip& clip, std::uint64_t owner, float volume, bool isLoop) {
  Voice* slot = &voices_[0];
  for (Voice& v : voices_) {
    if (v.clip == nullptr) {
      slot = &v;
      break;
    }
    if (!v.isLoop && v.position > slot->position) slot = &v;  // steal the oldest one-shot
  }
  *slot = Voice{&clip, owner, 0, volume, isLoop};
}

void AudioPlayer::Sync(engine::Scene& scene, bool isMuted) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  isMuted_ = isMuted;
  ForEachSource(scene, [&](engine::AudioSource& s, int index) {
    const std::uint64_t owner = OwnerKey(s, index);
    Seen& seen = seen_[owner];
    const bool isAudible = !s.mute && s.gameObject().activeInHierarchy() && s.enabled();
    if (s.loop) {
      const bool isOn = isAudible && s.isPlaying();
      // Without the IsLooping test, a loop already playing would get another voice at each Sync.
      if (isOn && !IsLooping(owner)) Start(ClipFor(s.clip, true), owner, s.volume, true);
      if (!isOn) StopOwner(owner);
    } else if (s.playCount() > seen.playCount && isAudible) {
      // One voice starts however far the count has risen: going from 3 to 5 between two calls
      // gives one sound.
      Start(ClipFor(s.clip, false), owner, s.volume, false);
    }
    // Updated for silent sources too, so a play made while muted or hidden is not caught up later.
    seen.playCount = s.playCount();
  });
  SDL_UnlockAudioDevice(device_);
}

void AudioPlayer::Mix(void* self, std::uint8_t* stream, int bytes) {
  auto& player = *static_cast<AudioPlayer*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  const int count = bytes / static_cast<int>(sizeof(float));
  // Voices are added to what the buffer holds, so it must start as silence.
  std::memset(stream, 0, static_cast<std::size_t>(bytes));
  for (Voice& v : player.voices_) {
    if (v.clip == nullptr) continue;
    const std::vector<float>& samples = v.clip->samples;
    for (int i = 0; i < count; ++i) {
      if (v.position >= samples.size()) {
        // An empty clip ends even a loop, since going back to position 0 would read past its end.
        if (!v.isLoop || samples.empty()) {
          v.clip = nullptr;
          break;
        }
        v.position = 0;
      }
      if (!player.isMuted_) out[i] += samples[v.position] * v.volume;
      // Moves on while muted as well, so one-shots still run out and free their voices.
      ++v.position;
    }
  }
}

}  // namespace app::desktop
