// Keep-alive guard.
#include "game/presentation/DontDestroy.h"

#include "engine/scene/Scene.h"

namespace game {

// Keeps the first copy alive across scene loads by marking the topmost parent of its object; a
// later copy destroys its own object and leaves Instance untouched.
DontDestroy::~DontDestroy() {
  if (Instance == this) Instance = nullptr;
}

void DontDestroy::Awake() {
  if (Instance != nullptr && Instance != this) {
    scene().Destroy(gameObject());
    return;
  }
  Instance = this;
  engine::GameObject* root = &gameObject();
  while (root->parent() != nullptr) root = root->parent();
  scene().DontDestroyOnLoad(*root);
}

void DontDestroy::Describe(engine::Inspector& out) const {
  out.Field("isMain", Instance == this);
}

}  // namespace game
