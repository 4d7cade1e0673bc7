// The cook's trash: cleared from a dirty table into the hands, thrown into the trash box; and the
// capacity power-up's gloves and raised capacity.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/SafeNumber.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "engine/store/Preferences.h"
#include "game/dining/CustomersController.h"
#include "game/dining/TableView.h"
#include "game/frame/Controller.h"
#include "game/frame/GlobalData.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/SlotStack.h"
#include "game/frame/SoundManager.h"
#include "game/frame/UiController.h"
#include "game/kitchen/TrashBoxView.h"
#include "game/player/PLayerView.h"
#include "game/progression/InGamePannelView.h"
#include "game/tutorial/TutorialController.h"

namespace game {
namespace {

constexpr float kTrashScale = 2.5f;  // the template is modelled small
constexpr float kTrashJumpPower = 3.0f;
constexpr float kTrashJumpSeconds = 0.3f;
constexpr float kTrashInterval = 0.1f;       // between two pieces
constexpr float kThrownTrashSeconds = 2.0f;  // a thrown piece lies in the box this long
constexpr int kCapacityBoost = 5;
constexpr int kBoostedCapacityLimit = 13;  // the hand slots the scene gives each stack
constexpr float kCapacityBoostSeconds = 60.0f;
constexpr float kGlovesScaleSeconds = 0.2f;

void PlaySound(engine::Ref<engine::AudioSource> SoundManager::*sound) {
  if (SoundManager::instance != nullptr) {
    SoundManager::instance->PlaySound(SoundManager::instance->*sound);
  }
}

// One trash piece taken from the pool at `from`, at its flying size; null without a trash box.
engine::GameObject* SpawnTrash(engine::Scene& scene, engine::Vec3 from) {
  if (TrashBoxView::instance == nullptr) return nullptr;
  engine::GameObject* piece = scene.pools().Spawn(TrashBoxView::instance->trashPrefab, from,
                                                  engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
  if (piece != nullptr) piece->SetLocalScale(engine::Vec3{kTrashScale});
  return piece;
}

// The star panel that shows the timed-effect bar, when the HUD has one.
InGamePannelView* EffectPanel() {
  const Controller* hub = Controller::instance;
  return hub && hub->uiController ? hub->uiController->inGamePannelView : nullptr;
}

}  // namespace

engine::Routine PLayerView::CollectTrash(engine::Ref<TableView> table) {
  if (table == nullptr) co_return;
  engine::Preferences& store = scene().store();
  if (store.GetString(SaveKeys::kFirsTimeServing) == SaveKeys::kTrue) {
    if (TutorialController* tutorial = TutorialController::instance) {
      Show(tutorial->table1Indicator, false);
      Show(tutorial->trashBoxIndicator, true);
      tutorial->SetText("Throw away the garbage");
    }
    store.SetString(SaveKeys::kFirsTimeServing, SaveKeys::kFalse);
  }
  if (GlobalData::instance != nullptr && GlobalData::instance->isFoodOnHand) {
    // Trash is carried on top: the food goes out of sight, its counts stay.
    for (auto [slots, count] : {std::pair{&firstFoodDummys, firstFoodOnhand},
                                std::pair{&secondFoodDummys, secondFoodOnhand},
                                std::pair{&thirdFoodDummys, thirdFoodOnhand}}) {
      if (count <= 0) continue;
      for (engine::GameObject* slot : *slots) Show(slot, false);
    }
  }
  // The table's next guests set off while the cook clears it.
  if (Controller::instance != nullptr && Controller::instance->customersController != nullptr) {
    StartCoroutine(Controller::instance->customersController->InstantiateCustomers(
        table->customerCount, table->gameObject().position(), &table->gameObject()));
  }
  table->ResetChairs();
  table->isTrashOnTable = false;
  table->isTrashCollectedByPlayer = true;
  isTrashOnHand = true;

  engine::Scene* s = &scene();
  for (std::size_t i = 0; i < table->trashes.size(); ++i) {
    engine::GameObject* leftover = table->trashes[i];
    engine::GameObject* slot = SlotAt(dummyTrashes, trashOnHandCount);
    if (leftover != nullptr && slot != nullptr) {
      leftover->SetActive(false);
      if (engine::GameObject* piece = SpawnTrash(*s, leftover->position())) {
        s->tweens()
            .DoJump(*piece, slot->position(), kTrashJumpPower, 1, kTrashJumpSeconds)
            .OnComplete([s, piece] {
              PlaySound(&SoundManager::TrashCollecting);
              s->pools().Return(*piece);
            });
      }
      slot->SetActive(true);
      trashOnHandCount += 1;
    }
    co_await engine::Wait(kTrashInterval);
    if (table == nullptr) co_return;  // the table went away meanwhile
  }
}

engine::Routine PLayerView::ClearTrash() {
  if (!isTrashOnHand) co_return;
  engine::Scene* s = &scene();
  for (int i = 0; i < trashOnHandCount; ++i) {
    // The first piece leaves from the free slot above the top one; slot 0 goes at the end.
    engine::GameObject* slot = SlotAt(dummyTrashes, trashOnHandCount - i);
    if (slot != nullptr) {
      engine::GameObject* piece = SpawnTrash(*s, slot->position());
      slot->SetActive(false);
      const engine::GameObject* into =
          TrashBoxView::instance ? TrashBoxView::instance->destroyPoint : nullptr;
      if (piece != nullptr && into != nullptr) {
        s->tweens().DoJump(*piece, into->position(), kTrashJumpPower, 1, kTrashJumpSeconds);
      }
      PlaySound(&SoundManager::trashCleaning);
      if (piece != nullptr) s->pools().Return(*piece, kThrownTrashSeconds);
    }
    co_await engine::Wait(kTrashInterval);
    if (i + 1 == trashOnHandCount) {
      Show(SlotAt(dummyTrashes, 0), false);
      trashOnHandCount = 0;
      isTrashOnHand = false;
      ReActivateFoods();
    }
  }
}

void PLayerView::OnCapacityPowerUpStart() {
  for (engine::GameObject* gloves : {rightHandGloves, leftHandGloves}) {
    if (gloves == nullptr) continue;
    scene().tweens().KillAll(*gloves);  // a stop still shrinking them must not hide them
    gloves->SetLocalScale(engine::Vec3{0.0f});
    gloves->SetActive(true);
    scene()
        .tweens()
        .DoScale(*gloves, glovesOrgScale, kGlovesScaleSeconds)
        .SetEase(engine::Ease::OutBack);
  }
  maxFoodOnHand = std::min(
      engine::SafeNumber::Add(scene().store().GetInt(SaveKeys::kPlayerCapacity), kCapacityBoost),
      kBoostedCapacityLimit);
  if (InGamePannelView* panel = EffectPanel()) {
    panel->ShowEffectBar(Controller::instance->uiController->capacityPowerupsIcon);
  }
  Invoke(&PLayerView::OnCapacityPowerUpStop, kCapacityBoostSeconds);
}

void PLayerView::OnCapacityPowerUpStop() {
  for (engine::GameObject* gloves : {rightHandGloves, leftHandGloves}) {
    if (gloves == nullptr) continue;
    scene().tweens().KillAll(*gloves);
    scene()
        .tweens()
        .DoScale(*gloves, 0.0f, kGlovesScaleSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([gloves] { gloves->SetActive(false); });
  }
  // A hand holding more than this keeps its items and takes no more until it is emptied.
  maxFoodOnHand = scene().store().GetInt(SaveKeys::kPlayerCapacity);
  if (InGamePannelView* panel = EffectPanel()) panel->HideEffectBar();
}

}  // namespace game
