// Plays the scene's sound sources with short clips synthesised at start-up (SDL audio).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Scene;
}  // namespace engine

namespace app::desktop {

// Watches every AudioSource: a rise of its play count starts its clip, a looping source sounds
// while it is playing. The game's sound switch works through the same state (a muted sound
// board starts nothing and stops its loops), so the window needs no switch of its own. Without
// a sound device everything stays silent and the game goes on.
class AudioPlayer {
 public:
  AudioPlayer() = default;
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;
  ~AudioPlayer();

  // Opens the device and makes a clip for every source the scene holds; false when silent.
  bool Open(engine::Scene& scene);
  // Call once per frame after the simulation steps.
  void Sync(engine::Scene& scene, bool isMuted);

 private:
  struct Clip {
    std::vector<float> samples;
  };
  struct Voice {
    const Clip* clip = nullptr;
    std::uint64_t owner = 0;  // the source that started it
    std::size_t position = 0;
    float volume = 1.0f;  // [Limit: 0..1]
    bool isLoop = false;
  };
  struct Seen {
    int playCount = 0;
  };

  const Clip& ClipFor(const std::string& name, bool isLoop);
  void Start(const Clip& clip, std::uint64_t owner, float volume, bool isLoop);
  bool IsLooping(std::uint64_t owner) const;
  void StopOwner(std::uint64_t owner);
  static void Mix(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t device_ = 0;
  int rate_ = 44100;
  std::map<std::string, Clip> clips_;  // by clip name, "~" prefixed for the looped form
  std::map<std::uint64_t, Seen> seen_;
  std::array<Voice, 24> voices_{};
  bool isMuted_ = false;
};

}  // namespace app::desktop
