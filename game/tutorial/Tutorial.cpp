// The tutorial's completion mark.
#include "game/tutorial/Tutorial.h"

#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "game/frame/SaveKeys.h"

namespace game {

// Stores the tutorial's completion as a fixed text under one saved key and reads it back by
// comparison, so any other text counts as not complete.
Tutorial::~Tutorial() {
  if (instance == this) instance = nullptr;
}

void Tutorial::TutorialComplete() {
  scene().store().SetString(SaveKeys::kIsTutorialComplete, SaveKeys::kTrue);
}

bool Tutorial::IsTutorialComplete() const {
  return scene().store().GetString(SaveKeys::kIsTutorialComplete) == SaveKeys::kTrue;
}

}  // namespace game
