// The roster's start: the saved hired count shows that many waiters, first slots first.
#include "game/staff/WaiterController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/SlotStack.h"

namespace game {

engine::GameObject* WaiterController::Waiter(int slot) const {
  switch (slot) {
    case 1:
      return waiter1;
    case 2:
      return waiter2;
    case 3:
      return waiter3;
    case 4:
      return waiter4;
    default:
      return nullptr;
  }
}

void WaiterController::Start() {
  const int hired = scene().store().GetInt(SaveKeys::kWaiterCount, 0);
  // Anything the game never writes names no waiter at all.
  if (hired < 1 || hired > kSlots) return;
  for (int slot = 1; slot <= hired; ++slot) Show(Waiter(slot), true);
}

void WaiterController::Describe(engine::Inspector& out) const {
  out.Field("tablePoints", static_cast<int>(tablePoints.size()));
}

}  // namespace game
