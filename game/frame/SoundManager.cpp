// Sound board: single-copy guard, start-up music and play/stop requests.
#include "game/frame/SoundManager.h"

#include "engine/scene/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "game/frame/SaveKeys.h"

namespace game {

SoundManager::~SoundManager() {
  if (instance == this) instance = nullptr;
}

// The game loads its scene once; should the platform load it again, this copy keeps playing
// across the load and the newcomer removes itself.
void SoundManager::Awake() {
  if (instance != nullptr && instance != this) {
    scene().Destroy(gameObject());
    return;
  }
  instance = this;
  if (gameObject().parent() == nullptr) scene().DontDestroyOnLoad(gameObject());
}

void SoundManager::Start() {
  if (instance != this) return;  // a copy that removed itself at wake stays silent
  if (scene().store().GetString(SaveKeys::kIsTutorialComplete) != SaveKeys::kTrue) return;
  PlaySound(bG);
  Invoke(&SoundManager::StopBG, kMusicSeconds);
}

void SoundManager::PlaySound(engine::AudioSource* source) {
  if (source != nullptr) source->Play();
}

void SoundManager::StopSound(engine::AudioSource* source) {
  if (source != nullptr) source->Stop();
}

void SoundManager::StopBG() {
  StopSound(bG);
}

void SoundManager::Describe(engine::Inspector& out) const {
  out.Field("isMain", instance == this);
  out.Field("hasSpareSource", audioSource != nullptr);
}

}  // namespace game
