// The scooter's trip (out, away, back), its payment by load and the collection of its pile.
#include "game/delivery/ScooterView.h"

#include "engine/core/Inspector.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "game/frame/Controller.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/GameController.h"
#include "game/frame/SlotStack.h"
#include "game/frame/UiController.h"
#include "game/player/PLayerView.h"

namespace game {
namespace {

// Runs a delivery trip as a chain: MoveScooterOut switches the loading zone off, waits, rides away
// and pays; the ride's completion empties the load and schedules MoveScooterIn, whose own
// completion switches the zone back on. Paying only reveals bill slots in the pile, and
// CollectMoney later turns them into currency. The load must stay untouched until InstanceMoney
// has read it, and the called flag keeps one trip from paying twice.
constexpr float kOutSeconds = 1.5f;
constexpr float kAwaySeconds = 1.0f;
constexpr float kInSeconds = 2.4f;
constexpr float kBillMoveSeconds = 1.0f;
constexpr float kBillShrinkSeconds = 0.7f;

}  // namespace

ScooterView::~ScooterView() {
  if (instance == this) instance = nullptr;
}

// Pays in steps, not per box: 3 or 4 boxes give 14 bills, 5 or more give 20, and even 0 gives 6.
int ScooterView::BillsFor(int boxes) {
  if (boxes >= 5) return 20;
  if (boxes >= 3) return 14;
  return 6;
}

void ScooterView::SetCollider(bool isOn) {
  if (engine::Collider* zone = gameObject().GetComponent<engine::Collider>()) {
    zone->SetEnabled(isOn);
  }
}

bool ScooterView::isParked() const {
  const engine::Collider* zone = gameObject().GetComponent<engine::Collider>();
  return zone != nullptr && zone->enabled();
}

// With a waitTime of 0.5 the zone is on again after about 5.4 seconds: 0.5 + 1.5 out + 1.0 away +
// 2.4 in.
engine::Routine ScooterView::MoveScooterOut(float waitTime) {
  SetCollider(false);
  co_await engine::Wait{waitTime};
  // Without an end position the tween runs on the spot, so its completion still fires and the trip
  // can finish.
  const engine::Vec3 to = scoterEndPos ? scoterEndPos->position() : gameObject().position();
  scene()
      .tweens()
      .DoMove(gameObject(), to, kOutSeconds)
      .SetEase(engine::Ease::InQuint)
      .OnComplete([this] {
        boxStoredInScooty = 0;
        for (engine::GameObject* slot : dummyBoxes) Show(slot, false);
        if (scoterStartPos) gameObject().SetPosition(scoterStartPos->position());
        called = false;
        Invoke(&ScooterView::MoveScooterIn, kAwaySeconds);
      });
  // Pays as the ride starts, because the completion above zeroes the load; after that, any trip
  // would pay 6 bills.
  InstanceMoney();
}

void ScooterView::MoveScooterIn() {
  scene()
      .tweens()
      .DoMove(gameObject(), originalPos, kInSeconds)
      .SetEase(engine::Ease::InOutCubic)
      .OnComplete([this] { SetCollider(true); });
}

void ScooterView::InstanceMoney() {
  if (called) return;
  called = true;
  const int slots = static_cast<int>(moneys.size());
  if (moneyStored >= slots) return;
  const int bills = BillsFor(boxStoredInScooty);
  // moneyStored is also the index of the next hidden slot. With 50 slots and 45 shown, a 20-bill
  // trip adds 5 and the rest go unpaid.
  for (int i = 0; i < bills && moneyStored < slots; ++i) {
    Show(SlotAt(moneys, moneyStored), true);
    ++moneyStored;
  }
}

void ScooterView::CollectMoney() {
  if (moneyStored <= 0) return;
  const Controller* hub = Controller::instance;
  CurrencyController* money = hub != nullptr ? hub->currencyController : nullptr;
  // The whole sum is credited at once, 14 bills giving 70; the bills flying below are only for
  // show.
  if (money != nullptr) money->AddMoney(moneyStored * kMoneyPerBill);
  if (hub != nullptr && hub->uiController != nullptr) hub->uiController->UpdateMoneyTexts();
  const int count = moneyStored;
  moneyStored = 0;
  if (hub != nullptr && hub->gameController != nullptr) hub->gameController->PlayHaptic();
  const PLayerView* cook = PLayerView::instance;
  engine::Scene* world = &scene();
  for (int i = 0; i < count; ++i) {
    engine::GameObject* slot = SlotAt(moneys, i);
    if (slot == nullptr) continue;
    if (money != nullptr) {
      if (engine::GameObject* bill =
              world->pools().Spawn(money->moneyPrefab, slot->position(), slot->rotation())) {
        const engine::Vec3 to = cook != nullptr && cook->moneyMovePos
                                    ? cook->moneyMovePos->position()
                                    : bill->position();
        // Captures the scene and the bill, not this, so returning the bill does not depend on the
        // scooter still existing.
        world->tweens().DoMove(*bill, to, kBillMoveSeconds).OnComplete([world, bill] {
          world->pools().Return(*bill);
        });
        world->tweens().DoScale(*bill, 0.0f, kBillShrinkSeconds);
      }
    }
    slot->SetActive(false);
  }
}

void ScooterView::Describe(engine::Inspector& out) const {
  out.Field("dummyBoxes", static_cast<int>(dummyBoxes.size()));
  out.Field("moneys", static_cast<int>(moneys.size()));
  out.Field("boxStoredInScooty", boxStoredInScooty);
  out.Field("originalPos", originalPos);
  out.Field("moneyStored", moneyStored);
  out.Field("isParked", isParked());
}

}  // namespace game
