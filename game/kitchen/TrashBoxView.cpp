// The trash box's zone: the cook's disposal on every visit, the end of the opening lessons once.
#include "game/kitchen/TrashBoxView.h"

#include "engine/core/Inspector.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "game/frame/SaveKeys.h"
#include "game/player/PLayerView.h"
#include "game/progression/AllLockAndUnlockView.h"

namespace game {

TrashBoxView::~TrashBoxView() {
  if (instance == this) instance = nullptr;
}

void TrashBoxView::OnTriggerEnter(engine::Collider& other) {
  // Waiters walk through the zone on their own trash runs; only the cook is served here.
  if (other.gameObject().tag != "Player") return;
  if (!scene().store().HasKey(SaveKeys::kFirstTimeCleaning)) FirstCleaning();
  if (PLayerView::instance != nullptr) StartCoroutine(PLayerView::instance->ClearTrash());
}

void TrashBoxView::FirstCleaning() {
  // The tutorial's arrow, label and markers are not in the game yet, so nothing to hide or set.
  if (AllLockAndUnlockView* unlocks = AllLockAndUnlockView::instance) {
    if (unlocks->table2UnlockPoint != nullptr) unlocks->table2UnlockPoint->SetActive(true);
  }
  engine::Preferences& store = scene().store();
  store.SetString(SaveKeys::kFirstTimeCleaning, SaveKeys::kTrue);
  store.SetString(SaveKeys::kIsTutorialComplete, SaveKeys::kTrue);
  // Two lesson steps end here: clearing the first table, and the camera tour that follows it
  // (the tour and its still-standing cook come with the camera director).
  store.SetInt(SaveKeys::kTutorialState, store.GetInt(SaveKeys::kTutorialState) + 2);
}

void TrashBoxView::Describe(engine::Inspector& out) const {
  out.Field("trashPrefab", trashPrefab);
}

}  // namespace game
