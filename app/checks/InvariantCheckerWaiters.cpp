// The invariant checker's waiter rules: one kind in hand, counts within the hand slots, and the
// shown slots matching what the hands hold.
#include <vector>

#include "app/checks/InvariantChecker.h"
#include "engine/scene/GameObject.h"
#include "game/frame/Controller.h"
#include "game/staff/WaiterController.h"
#include "game/staff/WaiterView.h"

namespace app {
namespace {

using Slots = std::vector<engine::Ref<engine::GameObject>>;

int ShownCount(const Slots& slots) {
  int shown = 0;
  for (const engine::Ref<engine::GameObject>& slot : slots) {
    const engine::GameObject* o = slot;
    if (o != nullptr && o->activeSelf()) ++shown;
  }
  return shown;
}

// Shown slots are exactly the first `count`.
bool ShownIsFirst(const Slots& slots, int count) {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const engine::GameObject* o = slots[i];
    const bool shown = o != nullptr && o->activeSelf();
    if (shown != (static_cast<int>(i) < count)) return false;
  }
  return true;
}

}  // namespace

void InvariantChecker::CheckWaiters() {
  const game::Controller* hub = game::Controller::instance;
  const game::WaiterController* roster = hub ? hub->waiterController : nullptr;
  if (roster == nullptr) return;
  for (int slot = 1; slot <= game::WaiterController::kSlots; ++slot) {
    const engine::GameObject* body = roster->Waiter(slot);
    if (body == nullptr || !body->activeInHierarchy()) continue;
    const game::WaiterView* waiter = body->GetComponent<game::WaiterView>();
    if (waiter == nullptr) continue;
    const Slots* slots[3] = {&waiter->dummyBurgers, &waiter->dummyFries, &waiter->dummyCoke};
    int kinds = 0;
    for (int k = 0; k < 3; ++k) {
      const int count = waiter->OnHand(k);
      if (count > 0) ++kinds;
      if (count < 0 || count > static_cast<int>(slots[k]->size())) {
        Report("waiter.hand.count-within-slots", body);
        continue;
      }
      // An item on its way to a table or packaging table has left its slot before the count
      // drops on landing.
      if (!ShownIsFirst(*slots[k], count - waiter->LeavingHand(k))) {
        Report("waiter.hand.shown-equals-count", body);
      }
    }
    if (kinds > 1) Report("waiter.hand.one-kind", body);
    const int trash = waiter->trashOnHandCount;
    if (trash < 0 || trash > static_cast<int>(waiter->dummyTrashes.size())) {
      Report("waiter.trash.count-within-slots", body);
    } else if (waiter->isEmptyingTrash() ? ShownCount(waiter->dummyTrashes) > trash
                                         : !ShownIsFirst(waiter->dummyTrashes, trash)) {
      // While emptying, pieces leave their slots before the count drops to 0 at the end.
      Report("waiter.trash.shown-equals-count", body);
    }
  }
}

}  // namespace app
