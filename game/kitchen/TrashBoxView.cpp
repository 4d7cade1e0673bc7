// The trash box's zone: the cook's disposal on every visit, the end of the opening lessons once.
#include "game/kitchen/TrashBoxView.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Animator.h"
#include "engine/ui/OffscreenMarker.h"
#include "game/frame/Controller.h"
#include "game/frame/GlobalData.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/CameraController.h"
#include "game/tutorial/TutorialController.h"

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
  TutorialController* tutorial = TutorialController::instance;
  engine::Preferences& store = scene().store();
  if (auto* marker = gameObject().GetComponent<engine::OffscreenMarker>()) marker->SetOn(false);
  // Only the tutorial's step 4 moves on here. Earlier, the cook merely walked through the
  // kitchen; a later save that lacks the flag just gets it, so its step does not jump past the
  // end and table 2 is not offered again.
  const int step = store.GetInt(SaveKeys::kTutorialState);
  if (step < 4) return;
  if (step > 4) {
    store.SetString(SaveKeys::kFirstTimeCleaning, SaveKeys::kTrue);
    return;
  }
  if (tutorial != nullptr) {
    if (tutorial->trashBoxIndicator) tutorial->trashBoxIndicator->SetActive(false);
    tutorial->SetText("Create a Table");
  }
  if (AllLockAndUnlockView* unlocks = AllLockAndUnlockView::instance) {
    if (unlocks->table2UnlockPoint != nullptr) unlocks->table2UnlockPoint->SetActive(true);
  }
  store.SetString(SaveKeys::kFirstTimeCleaning, SaveKeys::kTrue);
  if (tutorial == nullptr) return;
  tutorial->SaveTutorialComplete();
  tutorial->UpdateTutorialCurrentState();
  // The camera shows table 2's ring while the cook stands still; the director lets go after.
  Controller* hub = Controller::instance;
  if (hub != nullptr && hub->cameraController != nullptr) {
    hub->cameraController->StartCoroutine(hub->cameraController->MoveCameraToTable2Point());
    if (GlobalData::instance) GlobalData::instance->isCameraShowingTutorial = true;
    if (PlayerMovement* movement = PlayerMovement::instance) {
      if (movement->playerAnimator) movement->playerAnimator->SetInteger("Base", 3);
      if (movement->rb) movement->rb->SetKinematic(true);
    }
  }
  tutorial->UpdateTutorialCurrentState();
}

void TrashBoxView::Describe(engine::Inspector& out) const {
  out.Field("trashPrefab", trashPrefab);
}

}  // namespace game
