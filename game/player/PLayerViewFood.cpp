// The cook's food pickups at the three machines and leaving their zones. The three kinds share
// one implementation; FoodKinds describes what differs between them.
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "engine/store/Preferences.h"
#include "game/frame/Controller.h"
#include "game/frame/GameController.h"
#include "game/frame/GlobalData.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/SlotStack.h"
#include "game/frame/SoundManager.h"
#include "game/frame/UiController.h"
#include "game/kitchen/CoockerView.h"
#include "game/player/PLayerView.h"
#include "game/tutorial/TutorialController.h"

namespace game {
namespace {

// Longer than the 0.15 s jump, so one item normally lands before the next is taken.
constexpr float kPickupInterval = 0.2f;
constexpr float kJumpPower = 6.0f;
constexpr float kJumpSeconds = 0.15f;

// Everything one food kind's pickup touches, on the cook and on its machine.
struct FoodKind {
  // The counts, slots and isCooking are references, so changes made through this struct reach the
  // cook and the machine themselves.
  int& onHand;
  std::vector<engine::Ref<engine::GameObject>>& handSlots;
  int& stored;
  std::vector<engine::Ref<engine::GameObject>>& machineSlots;
  const std::string& prefab;
  bool& isCooking;
  int max;  // the machine's stack limit
  void (CoockerView::*cookStep)();
  void (CoockerView::*stopCooking)();
  engine::GameObject* machineMaxSign;
  engine::GameObject* playerMaxSign;
  void (PLayerView::*fetch)();
};

// Any kind other than 0 or 1 is treated as the third food. Without a UI controller both sign
// pointers are null, while the rest of the struct stays usable.
FoodKind KindOf(int kind, PLayerView& cook, CoockerView& machines) {
  UiController* ui = Controller::instance ? Controller::instance->uiController : nullptr;
  switch (kind) {
    case 0:
      return {cook.firstFoodOnhand,
              cook.firstFoodDummys,
              machines.firstFoodStored,
              machines.firstFoodDummys,
              machines.firstFoodPrefab,
              machines.isBurgerCooking,
              machines.firstFoodMax,
              &CoockerView::CoockFirstFoodAndStack,
              &CoockerView::StopCookingBurger,
              ui ? ui->food1MaxText : nullptr,
              ui ? ui->playerMaxText : nullptr,
              &PLayerView::MoveFirstFoodToHand};
    case 1:
      return {cook.secondFoodOnhand,
              cook.secondFoodDummys,
              machines.secondFoodStored,
              machines.secondFoodDummys,
              machines.secondFoodPrefab,
              machines.isFriesCooking,
              machines.secondFoodMax,
              &CoockerView::CoockSecondFoodAndStack,
              &CoockerView::StopCookingFries,
              ui ? ui->food2MaxText : nullptr,
              ui ? ui->playerMaxText2 : nullptr,
              &PLayerView::MoveFriesToHand};
    default:
      return {cook.thirdFoodOnhand,
              cook.thirdFoodDummys,
              machines.thirdFoodStored,
              machines.thirdFoodDummys,
              machines.thirdFoodPrefab,
              machines.isCokeCooking,
              machines.thirdFoodMax,
              &CoockerView::CoockThirdFoodAndStack,
              &CoockerView::StopCookingCoke,
              ui ? ui->food3MaxText : nullptr,
              ui ? ui->playerMaxText3 : nullptr,
              &PLayerView::MoveCockeToHand};
  }
}

// Returns -1 for a tag that is no machine zone, and the trigger handlers use that to go on to
// their other tags.
int MachineZoneKind(const std::string& tag) {
  if (tag == "1stFoodPlace") return 0;
  if (tag == "2ndFoodPlace") return 1;
  if (tag == "3rdFoodPlace") return 2;
  return -1;
}

}  // namespace

void PLayerView::Vibrate() {
  if (Controller::instance != nullptr && Controller::instance->gameController != nullptr) {
    Controller::instance->gameController->PlayHaptic();
  }
}

// Machine zones are tested first, and a tag that matches nothing here is handed to EnterBoxZone,
// which receives every unrecognised trigger.
void PLayerView::OnTriggerEnter(engine::Collider& other) {
  const std::string& tag = other.gameObject().tag;
  if (const int kind = MachineZoneKind(tag); kind >= 0) {
    EnterMachineZone(kind);
  } else if (tag == "Money") {
    CollectMoneyZone(other.gameObject());
  } else if (tag == "Starting Money") {
    if (TutorialController::instance) StartCoroutine(TutorialController::instance->CollectMoney());
  } else if (tag == "WaiterPannelTrigger") {
    ShowUpgradePannel(true, true);
  } else if (tag == "PlayerPannelTrigger") {
    ShowUpgradePannel(false, true);
  } else {
    EnterBoxZone(other.gameObject());
  }
}

// The two money tags need no action of their own on leaving, so they fall through to LeaveBoxZone
// with the other unmatched tags.
void PLayerView::OnTriggerExit(engine::Collider& other) {
  const std::string& tag = other.gameObject().tag;
  if (const int kind = MachineZoneKind(tag); kind >= 0) {
    LeaveMachineZone(kind);
  } else if (tag == "WaiterPannelTrigger") {
    ShowUpgradePannel(true, false);
  } else if (tag == "PlayerPannelTrigger") {
    ShowUpgradePannel(false, false);
  } else {
    LeaveBoxZone(other.gameObject());
  }
}

// The phone vibrates only when a panel opens, not when it closes.
void PLayerView::ShowUpgradePannel(bool waiters, bool show) {
  UiController* ui = Controller::instance ? Controller::instance->uiController : nullptr;
  if (ui == nullptr) return;
  Show(waiters ? ui->waiterUpgradePannel : ui->playerUpgradePannel, show);
  if (show) Vibrate();
}

void PLayerView::EnterMachineZone(int kind) {
  if (SoundManager::instance) SoundManager::instance->PlaySound(SoundManager::instance->cooking);
  CoockerView* machines = CoockerView::instance;
  if (kind == 0) {
    // The grill's tutorial moments: the first pickup, and the packaging lesson of step 11.
    engine::Preferences& store = scene().store();
    TutorialController* tutorial = TutorialController::instance;
    const int step = store.GetInt(SaveKeys::kTutorialState);
    // The hint appears while the key is missing or the tutorial step is 3 or lower. At step 5 with
    // the key stored it is skipped, but at step 2 it shows again on every entry.
    if (!store.HasKey(SaveKeys::kFirstTimeFoodCollect) || step <= 3) {
      if (tutorial != nullptr) {
        tutorial->SetText("Serve The Customer");
        Show(tutorial->table1Indicator, true);
      }
      store.SetString(SaveKeys::kFirstTimeFoodCollect, SaveKeys::kTrue);
    }
    if (step == 11 && tutorial != nullptr) {
      tutorial->SetText("Put it on the package table!");
      Show(tutorial->packTableIndicator, true);
    }
    if (machines != nullptr) Show(machines->burgerIndicator, false);
  }
  // Must be set before MoveFoodToHand below, which returns at once while onCurt is false.
  onCurt = true;
  // Cleared on entry so that LeaveMachineZone may start the cooking once more for this visit.
  isCookCalled = false;
  const GlobalData* global = GlobalData::instance;
  const int counts[3] = {firstFoodOnhand, secondFoodOnhand, thirdFoodOnhand};
  // The remainder picks the other two kinds: for kind 1 these are indexes 2 and 0. A pickup starts
  // only when both are zero, so different foods are not mixed in the hand.
  const bool otherKindsEmpty = counts[(kind + 1) % 3] == 0 && counts[(kind + 2) % 3] == 0;
  if (!isTrashOnHand && global != nullptr && !global->isHandFull && otherKindsEmpty) {
    MoveFoodToHand(kind);
  }
}

void PLayerView::LeaveMachineZone(int kind) {
  if (SoundManager::instance) SoundManager::instance->StopSound(SoundManager::instance->cooking);
  // This also ends a running pickup, because the next scheduled fetch finds onCurt false and
  // returns.
  onCurt = false;
  CoockerView* machines = CoockerView::instance;
  if (machines == nullptr) return;
  machines->isCalled = false;
  FoodKind k = KindOf(kind, *this, *machines);
  const GlobalData* global = GlobalData::instance;
  // Below the limit, not the slot count: the spare slot is only for a restart made while an
  // item is being taken, and a full machine left alone stays full.
  if (!isCookCalled && !k.isCooking && global != nullptr && !global->isHandFull &&
      k.stored < k.max) {
    (machines->*k.cookStep)();
    // Two flags guard against a second start: isCookCalled holds until the cook enters a machine
    // zone again, and isCooking is written through the reference to the machine.
    isCookCalled = true;
    k.isCooking = true;
  }
}

// This and the next two exist as targets for Invoke, which needs a member without arguments.
void PLayerView::MoveFirstFoodToHand() {
  MoveFoodToHand(0);
}
void PLayerView::MoveFriesToHand() {
  MoveFoodToHand(1);
}
void PLayerView::MoveCockeToHand() {
  MoveFoodToHand(2);
}

// Moves one item from the machine's stack to the hand and schedules itself again every 0.2 s until
// the hand is full, the machine is empty or the cook leaves. The counts change at once, and the
// jumping item is only for show.
void PLayerView::MoveFoodToHand(int kind) {
  CoockerView* machines = CoockerView::instance;
  GlobalData* global = GlobalData::instance;
  if (machines == nullptr || global == nullptr) return;
  FoodKind k = KindOf(kind, *this, *machines);
  // After the capacity power-up the hand may hold more than the capacity: it takes nothing then.
  if (!onCurt || k.onHand >= maxFoodOnHand) return;
  // Returning without a new Invoke ends this chain of pickups, so the cook does not keep polling
  // an empty machine.
  if (k.stored == 0) {
    (machines->*k.stopCooking)();
    return;
  }
  // Both stacks fill from slot 0. With 1 in hand and 4 stored, the item goes from machine slot 3
  // to hand slot 1.
  engine::GameObject* hand = SlotAt(k.handSlots, k.onHand);
  engine::GameObject* top = SlotAt(k.machineSlots, k.stored - 1);
  if (hand == nullptr || top == nullptr) return;  // the scene gave fewer slots than the capacity
  Show(k.machineMaxSign, false);

  if (engine::GameObject* item =
          scene().pools().Spawn(k.prefab, top->position(), top->rotation())) {
    // The callback keeps the scene and the item but not the cook, since the landing changes
    // nothing in the hand.
    engine::Scene* s = &scene();
    scene()
        .tweens()
        .DoJump(*item, hand->position(), kJumpPower, 1, kJumpSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([s, item] {
          s->pools().Return(*item);
          if (SoundManager::instance) {
            SoundManager::instance->PlaySound(SoundManager::instance->foodCollecting);
          }
        });
  }
  global->isFoodOnHand = true;

  // The hand slot appears as the item takes off, so the pickup counts even if the pool gave no
  // item to animate.
  hand->SetActive(true);
  k.onHand += 1;
  Vibrate();
  if (k.onHand < maxFoodOnHand) Invoke(k.fetch, kPickupInterval);
  // The guard above let only a count below the capacity through, so adding one can reach it but
  // not pass it. With a capacity of 3, the first two pickups schedule another and the third marks
  // the hand full.
  if (k.onHand == maxFoodOnHand) {
    Show(k.playerMaxSign, true);
    global->isHandFull = true;
    if (!k.isCooking) {
      // Runs before the taken item leaves the stack; the machine's spare slot covers that.
      machines->CookWhileTaking(k.cookStep);
      k.isCooking = true;
    }
  }
  // The cook step above may have re-shown this slot as its new item; the count decides.
  Show(SlotAt(k.machineSlots, k.stored - 1), false);
  // Lowered last, because the cook step and the hiding of the top slot both work with the count
  // that still includes the taken item. With 4 stored, slot 3 is hidden and then the count becomes
  // 3.
  k.stored -= 1;
}

// CollectTrash hides the food but keeps its counts, and ClearTrash calls this once the trash is
// gone. A count of 3 brings back slots 0 to 2.
void PLayerView::ReActivateFoods() {
  if (GlobalData::instance == nullptr || !GlobalData::instance->isFoodOnHand) return;
  for (auto [slots, count] : {std::pair{&firstFoodDummys, firstFoodOnhand},
                              std::pair{&secondFoodDummys, secondFoodOnhand},
                              std::pair{&thirdFoodDummys, thirdFoodOnhand}}) {
    for (int i = 0; i < count; ++i) Show(SlotAt(*slots, i), true);
  }
}

// Hides every slot, not just the counted ones, so nothing stays visible after the counts are
// zeroed. The flags in GlobalData are left to the caller.
void PLayerView::ResetHand() {
  for (auto* slots : {&firstFoodDummys, &secondFoodDummys, &thirdFoodDummys}) {
    for (engine::GameObject* slot : *slots) Show(slot, false);
  }
  firstFoodOnhand = secondFoodOnhand = thirdFoodOnhand = 0;
}

// The object must not be null when the routine starts. It is held across the wait as a reference
// that is resolved again afterwards, so an object that has gone by then is simply skipped.
engine::Routine PLayerView::DestroyObject(engine::GameObject* object, float time) {
  const engine::ObjectRef ref = object->ref();
  co_await engine::Wait(time);
  if (engine::GameObject* still = scene().Resolve(ref)) scene().pools().Return(*still);
}

}  // namespace game
