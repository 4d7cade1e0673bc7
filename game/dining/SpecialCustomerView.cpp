// The special customer's meals, payouts and pile.
#include "game/dining/SpecialCustomerView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "game/dining/CustomersController.h"
#include "game/frame/Controller.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/GameController.h"
#include "game/frame/SlotStack.h"
#include "game/player/PLayerView.h"

namespace game {
namespace {

// Runs meals as a cycle: EatFood launches the items, each arrival in OnFoodArrived launches bills,
// and the arrival that completes the meal schedules the next one. moneyCount joins paying and
// collecting, being both the number of slots shown and the index of the next to fill. It rises
// when a bill lands, and CollectMoney turns it into currency and sets it back to zero.
constexpr float kPayoutBillScale = 2.5f;
constexpr float kCollectFlight = 0.7f;
constexpr float kCollectShrink = 0.5f;

CustomersController* Customers() {
  return Controller::instance ? Controller::instance->customersController : nullptr;
}

// The templates are built upright, so their own rotation is the identity.
constexpr engine::Quat kTemplateRotation{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

SpecialCustomerView::~SpecialCustomerView() {
  // Cleared only if it still names this object, so a newer instance keeps its place.
  if (instance == this) instance = nullptr;
}

void SpecialCustomerView::Start() {
  Invoke(&SpecialCustomerView::EatFoodAgain, kFirstMealDelay);
}

void SpecialCustomerView::EatFoodAgain() {
  StartCoroutine(EatFood());
}

engine::Routine SpecialCustomerView::EatFood() {
  engine::Scene* s = &scene();
  for (int i = 0; i < kMealItems; ++i) {
    if (instancePos && endPos) {
      if (engine::GameObject* food =
              s->pools().Spawn(foodPrefab, instancePos->position(), kTemplateRotation)) {
        // Flights overlap: an item needs 2 s and the next starts after 0.3 s, so the first arrives
        // while the loop is still spawning. The thirtieth leaves at about 29 * 0.3 = 8.7 s and
        // lands near 10.7 s.
        s->tweens().DoMove(*food, endPos->position(), kItemFlight).OnComplete([this, food] {
          OnFoodArrived(*food);
        });
      }
    }
    co_await engine::Wait(kItemGap);
  }
}

void SpecialCustomerView::OnFoodArrived(engine::GameObject& food) {
  ++foodMoved;
  if (specialAnimator) specialAnimator->SetBool("Eat", true);
  scene().pools().Return(food);
  // Arrivals, not the end of the spawn loop, close the meal, so the rest is timed from the last
  // landing.
  if (foodMoved >= kMealItems) {
    if (specialAnimator) specialAnimator->SetBool("Eat", false);
    foodMoved = 0;
    Invoke(&SpecialCustomerView::EatFoodAgain, kRestSeconds);
  }
  InstanceAndMoveMoney1Customer();
}

void SpecialCustomerView::InstanceAndMoveMoney1Customer() {
  const int slots = static_cast<int>(moneys.size());
  if (moneyCount >= slots || !moneyInstancePos) return;
  // The bills of one item share this target but fill separate slots. Launched at count 6 with no
  // others in the air, all three fly to slot 6 and then show slots 6, 7 and 8.
  engine::GameObject* slot = SlotAt(moneys, moneyCount);
  if (slot == nullptr) return;
  engine::Scene& s = scene();
  for (int i = 0; i < kBillsPerItem; ++i) {
    engine::GameObject* bill =
        s.pools().Spawn(moneyPrefab, moneyInstancePos->position(), kTemplateRotation);
    if (bill == nullptr) continue;
    bill->SetLocalScale(engine::Vec3{kPayoutBillScale});
    s.tweens()
        .DoMove(*bill, slot->position(), kBillFlight)
        .SetEase(engine::Ease::InExpo)
        .OnComplete([this, bill] { OnBillLanded(*bill); });
  }
  if (CustomersController* customers = Customers()) customers->moneyTransfared = moneyCount;
}

void SpecialCustomerView::OnBillLanded(engine::GameObject& bill) {
  scene().pools().Return(bill);
  // A bill that finds every slot shown goes back to the pool uncounted.
  if (moneyCount >= static_cast<int>(moneys.size())) return;
  Show(SlotAt(moneys, moneyCount), true);
  ++moneyCount;
  if (CustomersController* customers = Customers()) customers->moneyTransfared = moneyCount;
}

void SpecialCustomerView::CollectMoney() {
  // The shown bills are what is paid and what is cleared; bills still in the air land in the
  // emptied pile and wait for the next collection.
  const int paid = moneyCount;
  // An empty pile leaves here, without raising collectedCount or playing the haptic.
  if (paid <= 0) return;
  Controller* hub = Controller::instance;
  CurrencyController* money = hub ? hub->currencyController : nullptr;
  if (money != nullptr) money->AddMoney(paid * money->perBundelMoney);
  moneyCount = 0;
  ++collectedCount;
  if (hub && hub->gameController) hub->gameController->PlayHaptic();
  if (CustomersController* customers = Customers()) customers->moneyTransfared = 0;
  // The flight callbacks capture the scene and the bill, not this component, so the return to the
  // pool does not depend on it still existing.
  engine::Scene* s = &scene();
  const PLayerView* cook = PLayerView::instance;
  for (int i = 0; i < paid; ++i) {
    engine::GameObject* slot = SlotAt(moneys, i);
    if (slot == nullptr) continue;
    if (money != nullptr && cook != nullptr && cook->moneyMovePos != nullptr) {
      if (engine::GameObject* bill =
              s->pools().Spawn(money->moneyPrefab, slot->position(), slot->rotation())) {
        s->tweens()
            .DoMove(*bill, cook->moneyMovePos->position(), kCollectFlight)
            .OnComplete([s, bill] { s->pools().Return(*bill); });
        // The shrink ends 0.2 s before the flight, so the bill is already invisible when it goes
        // back.
        s->tweens().DoScale(*bill, 0.0f, kCollectShrink);
      }
    }
    slot->SetActive(false);
  }
}

void SpecialCustomerView::Describe(engine::Inspector& out) const {
  out.Field("moneyCount", moneyCount);
  out.Field("foodMoved", foodMoved);
  out.Field("collectedCount", collectedCount);
}

}  // namespace game
