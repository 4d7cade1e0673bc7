// Sound board: single-copy guard, start-up music, play/stop requests and the mute switch.
#include "game/frame/SoundManager.h"

#include <algorithm>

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
  const engine::Preferences& store = scene().store();
  isMuted_ = !IsSoundOn(store.GetString(SaveKeys::kSoundOn), store.HasKey(SaveKeys::kSoundOn));
  if (scene().store().GetString(SaveKeys::kIsTutorialComplete) != SaveKeys::kTrue) return;
  PlaySound(bG);
  Invoke(&SoundManager::StopBG, kMusicSeconds);
}

bool SoundManager::IsSoundOn(const std::string& stored, bool isStored) {
  return !isStored || stored != SaveKeys::kFalse;
}

void SoundManager::PlaySound(engine::AudioSource* source) {
  if (source == nullptr) return;
  if (!isMuted_) {
    source->Play();
    return;
  }
  const bool isHeld = std::find(heldLoops_.begin(), heldLoops_.end(), source) != heldLoops_.end();
  if (source->loop && !isHeld) heldLoops_.emplace_back(source);
}

void SoundManager::StopSound(engine::AudioSource* source) {
  if (source == nullptr) return;
  source->Stop();
  std::erase(heldLoops_, source);
}

void SoundManager::SetMuted(bool muted) {
  if (muted == isMuted_) return;
  isMuted_ = muted;
  if (muted) {
    for (engine::AudioSource* source :
         {bG.get(), foodCollecting.get(), gateUnlock.get(), trashCleaning.get(),
          TrashCollecting.get(), unlock.get(), cooking.get(), button.get(), cash.get()}) {
      if (source == nullptr || !source->isPlaying()) continue;
      source->Stop();
      if (source->loop) heldLoops_.emplace_back(source);
    }
    return;
  }
  std::vector<engine::Ref<engine::AudioSource>> held;
  held.swap(heldLoops_);
  for (engine::AudioSource* source : held) PlaySound(source);
}

void SoundManager::StopBG() {
  StopSound(bG);
}

void SoundManager::Describe(engine::Inspector& out) const {
  out.Field("isMain", instance == this);
  out.Field("hasSpareSource", audioSource != nullptr);
  out.Field("isMuted", isMuted_);
}

}  // namespace game
