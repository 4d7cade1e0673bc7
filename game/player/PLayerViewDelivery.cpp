// The cook at a packaging table: the food in hand jumps onto the table's slots one item every
// 0.02 s, and the last item wakes the table's packing.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "game/delivery/PackagingView.h"
#include "game/frame/Controller.h"
#include "game/frame/GameController.h"
#include "game/frame/GlobalData.h"
#include "game/frame/SlotStack.h"
#include "game/frame/SoundManager.h"
#include "game/frame/UiController.h"
#include "game/kitchen/CoockerView.h"
#include "game/player/PLayerView.h"

namespace game {
namespace {

// A jump lasts 0.15 s but the next item leaves after 0.02 s, so several items can be in the air at
// once. The drop therefore counts items in flight and not only those that have landed.
constexpr float kNextDropDelay = 0.02f;
constexpr float kJumpPower = 6.0f;
constexpr float kJumpSeconds = 0.15f;
constexpr float kEffectSeconds = 2.0f;

// What one food kind's packaging-table drop touches.
struct DeliveryFood {
  // These are references into the cook and the table, so a write through the struct changes the
  // real counts.
  int& onHand;
  std::vector<engine::Ref<engine::GameObject>>& handSlots;
  int& onTable;
  std::vector<engine::Ref<engine::GameObject>>& tableSlots;
  const std::string& prefab;
  void (PLayerView::*drop)();
};

// Kinds 0 and 1 are matched by number and any other value gives the third food, so callers must
// pass 0 to 2.
DeliveryFood DeliveryFoodOf(int kind, PLayerView& cook, PackagingView& table,
                            const CoockerView& machines) {
  switch (kind) {
    case 0:
      return {cook.firstFoodOnhand,     cook.firstFoodDummys,
              table.burgrOnTableCount,  table.dummyBurgers,
              machines.firstFoodPrefab, &PLayerView::MoveBurgerToDeliveryTable};
    case 1:
      return {cook.secondFoodOnhand,     cook.secondFoodDummys,
              table.friesOnTableCount,   table.dummyFries,
              machines.secondFoodPrefab, &PLayerView::MoveFriesToDeliveryTable};
    default:
      return {cook.thirdFoodOnhand, cook.thirdFoodDummys,     table.cokeOnTableCount,
              table.dummyCoke,      machines.thirdFoodPrefab, &PLayerView::MoveCokeToDeliveryTable};
  }
}

}  // namespace

void PLayerView::MoveBurgerToDeliveryTable() {
  MoveFoodToDeliveryTable(0);
}
void PLayerView::MoveFriesToDeliveryTable() {
  MoveFoodToDeliveryTable(1);
}
void PLayerView::MoveCokeToDeliveryTable() {
  MoveFoodToDeliveryTable(2);
}

// One call sends off one item and then schedules the next through f.drop. Invoke takes a member
// without arguments, which is why each kind has its own small wrapper. The chain ends when a guard
// returns early or the hand runs out.
void PLayerView::MoveFoodToDeliveryTable(int kind) {
  GlobalData* global = GlobalData::instance;
  const CoockerView* machines = CoockerView::instance;
  PackagingView* table = DeliveryTableNo ? DeliveryTableNo->GetComponent<PackagingView>() : nullptr;
  // Checked again on every call, because a drop scheduled earlier can fire after onDeliveryTable
  // has been cleared.
  if (!onDeliveryTable || table == nullptr || global == nullptr || machines == nullptr) return;
  DeliveryFood f = DeliveryFoodOf(kind, *this, *table, *machines);
  int& flying = foodFlyingToDeliveryTable_[kind];
  // Items still in the air have a slot waiting for them already.
  if (f.onHand <= 0 || f.onTable + flying >= static_cast<int>(f.tableSlots.size())) return;
  engine::GameObject* hand = SlotAt(f.handSlots, f.onHand - 1);
  // This is only where the jump is aimed. With 2 on the table and 1 in the air, the new item also
  // aims at slot 2, but the landing picks the slot again and fills slot 3 if the earlier one has
  // landed.
  engine::GameObject* aim = SlotAt(f.tableSlots, f.onTable);
  if (hand == nullptr || aim == nullptr) return;

  global->isHandFull = false;
  if (Controller::instance != nullptr && Controller::instance->uiController != nullptr) {
    UiController& ui = *Controller::instance->uiController;
    Show(ui.playerMaxText, false);
    Show(ui.playerMaxText2, false);
    Show(ui.playerMaxText3, false);
  }
  Show(table->canvus, false);

  engine::GameObject* item = scene().pools().Spawn(f.prefab, hand->position(), hand->rotation());
  // Raised before land can run, since land lowers it again, even when it is called at once without
  // a flying item.
  ++flying;
  // Each item fills the slot that is free when it lands, so items in the air stack up in order.
  auto land = [this, kind, table, item] {
    const CoockerView* machines = CoockerView::instance;
    if (machines == nullptr) return;
    DeliveryFood f = DeliveryFoodOf(kind, *this, *table, *machines);
    --foodFlyingToDeliveryTable_[kind];
    if (SoundManager::instance) {
      SoundManager::instance->PlaySound(SoundManager::instance->foodCollecting);
    }
    if (engine::GameObject* slot = SlotAt(f.tableSlots, f.onTable)) {
      if (!onHandEffect.empty()) {
        if (engine::GameObject* effect =
                scene().pools().Spawn(onHandEffect, slot->position(), engine::kIdentity)) {
          scene().pools().Return(*effect, kEffectSeconds);
        }
      }
      slot->SetActive(true);
      f.onTable += 1;
    }
    if (Controller::instance && Controller::instance->gameController) {
      Controller::instance->gameController->PlayHaptic();
    }
    if (item != nullptr) scene().pools().Return(*item);
  };

  // The hand gives the item up at take-off, so the next call, 0.02 s later, already sees the lower
  // count and takes the slot below.
  hand->SetActive(false);
  f.onHand -= 1;
  if (f.onHand > 0) {
    Invoke(f.drop, kNextDropDelay);
  } else {
    if (kind == 0) CancelInvoke(&PLayerView::MoveBurgerToDeliveryTable);
    global->isFoodOnHand = false;
    // With 5 box slots, packing is woken only while fewer than 4 boxes are stacked or moving. The
    // size is cast before 1 is subtracted, so an empty list gives -1 and the test fails instead of
    // wrapping to a huge number.
    if (table->BoxesOnStackOrMoving() < static_cast<int>(table->dummyBoxes.size()) - 1 &&
        !table->isPacking) {
      table->InstantiateBoxUpdate();
    }
  }

  // With no pooled item to animate, the landing runs immediately, so the food that left the hand
  // still reaches the table's count.
  if (item == nullptr) {
    land();
    return;
  }
  scene()
      .tweens()
      .DoJump(*item, aim->position(), kJumpPower, 1, kJumpSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete(land);
}

}  // namespace game
