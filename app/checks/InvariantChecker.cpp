// The invariant checker: what the carrying, cooking, table and money rules promise after a frame.
#include "app/checks/InvariantChecker.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "engine/store/Preferences.h"
#include "game/delivery/CarsController.h"
#include "game/delivery/DriveThrowView.h"
#include "game/delivery/PackagingView.h"
#include "game/delivery/ScooterView.h"
#include "game/dining/TableController.h"
#include "game/dining/TableView.h"
#include "game/frame/Controller.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/GlobalData.h"
#include "game/frame/SaveKeys.h"
#include "game/kitchen/CoockerView.h"
#include "game/player/PLayerView.h"

namespace app {
namespace {

// Reads the state the game's scripts leave after a frame, through the scene and the singleton
// instances, and records where counters, shown slots, flags and references disagree. Attach takes
// the starting values; Check then raises the frame number and runs the groups of rules in a fixed
// order. A group whose singleton is absent is skipped and raises nothing. Breaches go through
// Report, which counts them and keeps one entry per rule and object. Some rules compare with the
// previous check, so Attach must come first and the remembered values are refreshed during Check.
bool IsShown(const engine::GameObject* slot) {
  return slot != nullptr && slot->activeSelf();
}

// 0 <= count <= slots.
template <class Slot>
bool CountFits(int count, const std::vector<Slot>& slots) {
  // Both ends are allowed: with 4 slots, 0 (empty) and 4 (full) fit, while -1 and 5 do not.
  return count >= 0 && count <= static_cast<int>(slots.size());
}

// Slot i shown exactly when i < count.
template <class Slot>
bool ShownMatchesCount(int count, const std::vector<Slot>& slots) {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // With 4 slots and a count of 2 the pattern must be shown, shown, hidden, hidden; a gap fails
    // even when the number shown is right. A null slot reads as hidden. A count above the size
    // passes when all slots are shown, so the range needs its own test with CountFits.
    if (IsShown(slots[i]) != (static_cast<int>(i) < count)) return false;
  }
  return true;
}

// Every shown slot lies below the count (a count may run ahead of slots still to be shown).
bool ShownWithinCount(int count, const std::vector<engine::Ref<engine::GameObject>>& slots) {
  // A negative count is raised to 0 before the cast; as an unsigned index it would be huge, and
  // the loop would end without looking at a slot.
  for (std::size_t i = static_cast<std::size_t>(std::max(count, 0)); i < slots.size(); ++i) {
    if (IsShown(slots[i])) return false;
  }
  return true;
}

game::CurrencyController* Currency() {
  const game::Controller* hub = game::Controller::instance;
  return hub != nullptr ? hub->currencyController : nullptr;
}

}  // namespace

void InvariantChecker::Attach(engine::Scene& scene) {
  scene_ = &scene;
  frame_ = 0;
  expectedBalance_ = scene.hasStore() ? scene.store().GetInt(game::SaveKeys::kVirtualCurrency) : 0;
  if (const game::CurrencyController* money = Currency()) {
    seenBalanceWrites_ = money->balanceWrites;
  }
  // The capacity is also a limit: CheckTweens stops remembering stale targets once the scratch
  // list has reached it. Both lists get the same reservation because they swap roles at the end of
  // that check.
  staleTweenTargets_.reserve(engine::TweenManager::kReservedTweens);
  staleScratch_.reserve(engine::TweenManager::kReservedTweens);
  liveComponents_.reserve(4096);
  // An object count is not negative, so -1 forces the first component lookup to build the list.
  componentsObjectCount_ = -1;
  if (const game::PLayerView* cook = game::PLayerView::instance) {
    wasTrashOnHand_ = cook->isTrashOnHand;
    lastHand_[0] = cook->firstFoodOnhand;
    lastHand_[1] = cook->secondFoodOnhand;
    lastHand_[2] = cook->thirdFoodOnhand;
  }
}

void InvariantChecker::Check() {
  if (scene_ == nullptr) return;
  ++frame_;
  CheckCook();
  CheckMachines();
  CheckTables();
  CheckWaiters();
  CheckDelivery();
  CheckPools();
  CheckBalance();
  CheckTweens();
  CheckInvoker();
}

std::string InvariantChecker::Describe() const {
  std::string text;
  for (const Violation& v : violations_) {
    text += fmt::format("{} at {} (frame {})\n", v.invariant, v.object, v.frame);
  }
  return text;
}

void InvariantChecker::Report(std::string_view invariant, const engine::GameObject* object) {
  if (object == nullptr) {
    Report(invariant, std::string_view("(none)"));
    return;
  }
  Report(invariant, std::string_view(object->Path()));
}

void InvariantChecker::Report(std::string_view invariant, std::string_view object) {
  // Raised before the search for a duplicate: a breach that lasts 10 frames adds 10 here but one
  // entry to the list.
  ++totalCount_;
  for (const Violation& v : violations_) {
    if (v.invariant == invariant && v.object == object) return;
  }
  violations_.push_back({std::string(invariant), std::string(object), frame_});
}

void InvariantChecker::CheckCook() {
  const game::PLayerView* cook = game::PLayerView::instance;
  if (cook == nullptr) return;
  const engine::GameObject* at = &cook->gameObject();
  const int hand[3] = {cook->firstFoodOnhand, cook->secondFoodOnhand, cook->thirdFoodOnhand};
  const std::vector<engine::Ref<engine::GameObject>>* slots[3] = {
      &cook->firstFoodDummys, &cook->secondFoodDummys, &cook->thirdFoodDummys};
  const game::GlobalData* flags = game::GlobalData::instance;

  int kinds = 0;
  int most = 0;
  for (int k = 0; k < 3; ++k) {
    if (!CountFits(hand[k], *slots[k])) Report("cook.hand.count-within-slots", at);
    // Carried food hides under trash (the counts stay), and a burger on its way to a table has
    // left its slot before the count drops on landing. The shared "food moving" flag cannot
    // tell: a waiter's landing clears it while the cook's burger is still in the air.
    const int shown = hand[k] - cook->HandItemsInFlight(k);
    // With 3 burgers counted and 1 in flight, the first 2 slots must be shown and the rest hidden.
    if (!cook->isTrashOnHand && !ShownMatchesCount(shown, *slots[k])) {
      Report("cook.hand.shown-equals-count", at);
    }
    if (hand[k] > 0) ++kinds;
    most = std::max(most, hand[k]);
  }
  if (kinds > 1) Report("cook.hand.one-food-kind", at);
  if (!CountFits(cook->trashOnHandCount, cook->dummyTrashes)) {
    Report("cook.trash.count-within-slots", at);
  }
  if (!CountFits(cook->boxOnhandCount, cook->boxDummys)) Report("cook.box.count-within-slots", at);

  // Trash must have been in hand at the last check too, so food taken in the frame in which the
  // trash arrives is not reported. Only a rise counts; the food may shrink meanwhile.
  if (wasTrashOnHand_ && cook->isTrashOnHand) {
    for (int k = 0; k < 3; ++k) {
      if (hand[k] > lastHand_[k]) Report("cook.hand.no-pickup-while-trash", at);
    }
  }
  // Stored before the early return below, so that missing flags do not leave old values for the
  // next comparison.
  wasTrashOnHand_ = cook->isTrashOnHand;
  for (int k = 0; k < 3; ++k) lastHand_[k] = hand[k];

  if (flags == nullptr) return;
  if (!flags->isFoodOnHand && most > 0) Report("flags.food-on-hand-covers-hand", at);
  // The capacity power-up raises the capacity over a hand already full at the old one.
  const bool isPoweredUp = cook->IsInvoking(&game::PLayerView::OnCapacityPowerUpStop);
  // Tested one way only: a full hand without the flag passes. With a capacity of 4 and the flag
  // up, holding 3 is reported and holding 4 is not.
  if (flags->isHandFull && !isPoweredUp && most < cook->maxFoodOnHand) {
    Report("flags.hand-full-means-capacity", at);
  }
}

void InvariantChecker::CheckMachines() {
  const game::CoockerView* machines = game::CoockerView::instance;
  if (machines == nullptr) return;
  const int stored[3] = {machines->firstFoodStored, machines->secondFoodStored,
                         machines->thirdFoodStored};
  const std::vector<engine::Ref<engine::GameObject>>* slots[3] = {
      &machines->firstFoodDummys, &machines->secondFoodDummys, &machines->thirdFoodDummys};
  static constexpr std::string_view kFits[3] = {"machine.burger.count-within-slots",
                                                "machine.fries.count-within-slots",
                                                "machine.coke.count-within-slots"};
  static constexpr std::string_view kShown[3] = {"machine.burger.shown-equals-count",
                                                 "machine.fries.shown-equals-count",
                                                 "machine.coke.shown-equals-count"};
  // The spare slot above the limit is used only inside the step in which a taker removes an
  // item, so between frames every machine holds at most its limit.
  const int max[3] = {machines->firstFoodMax, machines->secondFoodMax, machines->thirdFoodMax};
  static constexpr std::string_view kLimit[3] = {"machine.burger.stored-within-limit",
                                                 "machine.fries.stored-within-limit",
                                                 "machine.coke.stored-within-limit"};
  for (int k = 0; k < 3; ++k) {
    // The limit and the slots are separate rules: with a limit of 4 and 5 slots, a count of 5
    // breaks the limit but still fits the slots.
    if (stored[k] < 0 || stored[k] > max[k]) Report(kLimit[k], &machines->gameObject());
    // A count outside the slots cannot match what is shown in a useful way, so the second
    // comparison runs only when the first one holds.
    if (!CountFits(stored[k], *slots[k])) {
      Report(kFits[k], &machines->gameObject());
    } else if (!ShownMatchesCount(stored[k], *slots[k])) {
      Report(kShown[k], &machines->gameObject());
    }
  }
}

void InvariantChecker::CheckTables() {
  const game::Controller* hub = game::Controller::instance;
  if (hub == nullptr || hub->tableController == nullptr) return;
  // Null entries and objects without a TableView are passed over. The rule names below do not
  // carry the food kind, so fries and coke failing the same rule on one table share an entry,
  // though both are counted.
  for (const engine::GameObject* object : hub->tableController->tables) {
    const game::TableView* table =
        object != nullptr ? object->GetComponent<game::TableView>() : nullptr;
    if (table == nullptr) continue;
    const int counts[3] = {table->firstFoodOnFirstTableCount, table->friesOnFirstTableCount,
                           table->cokeOnFirstTableCount};
    const std::vector<engine::Ref<engine::GameObject>>* slots[3] = {
        &table->table1FirstFoodDummy, &table->table1FriesDummy, &table->table1CokeDummy};
    for (int k = 0; k < 3; ++k) {
      // Fries and coke count at the start of their flight and show their slot on landing.
      if (!CountFits(counts[k], *slots[k])) {
        Report("table.food.count-within-slots", object);
      } else if (!ShownWithinCount(counts[k], *slots[k])) {
        Report("table.food.shown-within-count", object);
      }
    }
    // Bills shown while the pile is paid out are hidden only when the payout ends.
    if (!CountFits(table->moneyTransferCount, table->moneys)) {
      Report("table.money.count-within-slots", object);
    }
  }
}

void InvariantChecker::CheckDelivery() {
  // Box stacks: every box is counted where it is shown, on the cook, the window, the scooter
  // and the packaging tables alike.
  auto stack = [this](std::string_view invariant, int count, const auto& slots,
                      const engine::GameObject* at) {
    // Both failures go under the one name passed in, so a "count-within-slots" entry from here can
    // also mean that the shown boxes do not match the count.
    if (!CountFits(count, slots) || !ShownMatchesCount(count, slots)) Report(invariant, at);
  };
  if (const game::PLayerView* cook = game::PLayerView::instance) {
    // The range of this count is already tested in CheckCook, so only the shown pattern is
    // compared here.
    if (!ShownMatchesCount(cook->boxOnhandCount, cook->boxDummys)) {
      Report("cook.box.shown-equals-count", &cook->gameObject());
    }
  }
  const game::DriveThrowView* window = game::DriveThrowView::instance;
  if (window != nullptr) {
    stack("window.box.count-within-slots", window->boxStored, window->dummyBoxes,
          &window->gameObject());
    // The cook keeps the counter's last slot free.
    if (window->boxStored > static_cast<int>(window->dummyBoxes.size()) - 1) {
      Report("window.box.last-slot-free", &window->gameObject());
    }
    // Bills shown while the pile is paid out are hidden over the next frames.
    if (!CountFits(window->moneyStored, window->moneys)) {
      Report("window.money.count-within-slots", &window->gameObject());
    }
  }
  if (const game::ScooterView* scooter = game::ScooterView::instance) {
    stack("scooter.box.count-within-slots", scooter->boxStoredInScooty, scooter->dummyBoxes,
          &scooter->gameObject());
    if (!CountFits(scooter->moneyStored, scooter->moneys)) {
      Report("scooter.money.count-within-slots", &scooter->gameObject());
    }
  }
  scene_->ForEachObject([&](const engine::GameObject& o) {
    if (const auto* table = o.GetComponent<game::PackagingView>()) {
      stack("packaging.box.count-within-slots", table->boxOnTableCount, table->dummyBoxes, &o);
    }
  });
  const game::Controller* hub = game::Controller::instance;
  const game::CarsController* cars = hub != nullptr ? hub->carsController : nullptr;
  if (cars == nullptr) return;
  // The queue may stand one above the refill limit, and the counter must agree with the list;
  // either failure gets the same name. The "six" in that name is plain text and does not follow a
  // change of kRefillLimit.
  if (cars->waitingCarCount > game::CarsController::kRefillLimit + 1 ||
      static_cast<int>(cars->carsWaiting.size()) != cars->waitingCarCount) {
    Report("cars.queue-at-most-six", &cars->gameObject());
  }
  if (cars->isBoxCollecting && cars->CurrentCar() == nullptr) {
    Report("cars.box-collecting-needs-a-car", &cars->gameObject());
  }
}

// Only members that are free are judged. activeSelf is the object's own switch, so a hidden parent
// does not excuse a free object left on.
void InvariantChecker::CheckPools() {
  scene_->pools().ForEachMember([this](const engine::GameObject& object, bool inUse) {
    // Returning hides an object; one shown while free is being used behind the pool's back.
    if (!inUse && object.activeSelf()) Report("pool.free-object-shown", &object);
  });
}

// Compares the stored balance with the last value the currency controller wrote. Say 100 is
// expected: if the controller writes 130 and its write counter moves, 130 becomes the expected
// value. If the store reads 150 while the counter stands still, something else wrote it, and that
// is the breach.
void InvariantChecker::CheckBalance() {
  if (!scene_->hasStore()) return;
  if (const game::CurrencyController* money = Currency()) {
    if (money->balanceWrites != seenBalanceWrites_) {
      seenBalanceWrites_ = money->balanceWrites;
      expectedBalance_ = money->lastWrittenBalance;
    }
  }
  const long long balance = scene_->store().GetInt(game::SaveKeys::kVirtualCurrency);
  if (balance != expectedBalance_) {
    Report("balance.only-through-currency-controller", game::SaveKeys::kVirtualCurrency);
    // The stray value is accepted after the report, so one outside write is counted once and not
    // again in each following frame.
    expectedBalance_ = balance;
  }
}

// The scratch list gathers the dead targets of this check while the other list still holds those
// of the last one; the swap hands them on. A target first found dead in frame 7 is only
// remembered, and is reported in frame 8 if a tween still lists it.
void InvariantChecker::CheckTweens() {
  staleScratch_.clear();
  scene_->tweens().ForEachTarget([this](engine::ObjectRef ref) {
    if (scene_->Resolve(ref) != nullptr) return;
    if (std::find(staleTweenTargets_.begin(), staleTweenTargets_.end(), ref) !=
        staleTweenTargets_.end()) {
      Report("tween.target-alive", std::string_view(fmt::format("object #{}", ref.index)));
    }
    if (staleScratch_.size() < staleScratch_.capacity()) staleScratch_.push_back(ref);
  });
  staleTweenTargets_.swap(staleScratch_);
}

void InvariantChecker::CollectComponents() {
  liveComponents_.clear();
  scene_->ForEachObject([this](const engine::GameObject& object) {
    for (const auto& c : object.components()) liveComponents_.push_back(c.get());
  });
  std::sort(liveComponents_.begin(), liveComponents_.end());
  componentsObjectCount_ = scene_->objectCount();
}

// A miss can mean that a component was added to an existing object, which leaves the object count
// unchanged. The list is therefore rebuilt and searched once more before the component is called
// dead.
bool InvariantChecker::IsLiveComponent(const engine::Component* component) {
  if (componentsObjectCount_ != scene_->objectCount()) CollectComponents();
  if (std::binary_search(liveComponents_.begin(), liveComponents_.end(), component)) return true;
  CollectComponents();
  return std::binary_search(liveComponents_.begin(), liveComponents_.end(), component);
}

void InvariantChecker::CheckInvoker() {
  scene_->invoker().ForEachTarget([this](const engine::Component* target) {
    // The pointer may belong to a destroyed component, so it is only compared and printed as an
    // address; reading through it here would be undefined behaviour.
    if (!IsLiveComponent(target)) {
      Report("invoker.target-alive",
             std::string_view(fmt::format("component {}", static_cast<const void*>(target))));
    }
  });
}

}  // namespace app
