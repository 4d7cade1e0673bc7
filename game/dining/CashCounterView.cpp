// The cash counter's line, its calls and refills, and the cashier's levels.
#include "game/dining/CashCounterView.h"

#include <string>

#include "engine/nav/NavAgent.h"
#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "engine/ui/UiLabel.h"
#include "game/dining/CustomerView.h"
#include "game/dining/CustomersController.h"
#include "game/dining/TableView.h"
#include "game/frame/Controller.h"
#include "game/frame/PathFollowMod.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/SlotStack.h"
#include "game/progression/AllLockAndUnlockView.h"
#include "game/progression/RedialProgressBar.h"

namespace game {
namespace {

// Keeps a line of pooled customers at the counter, sends its head to tables and stores the
// cashier's level in the preferences. Start fills the line; each call then takes one or four
// customers off the front through SendHead, lets the rest move up and schedules as many refills,
// which MakeLineCustomer appends at the back. The order of waitingCustomers is therefore the order
// of service. The count that decides when a VIP is due lives on the CustomersController, which is
// looked up on each use because it may be absent.
CustomersController* Customers() {
  return Controller::instance ? Controller::instance->customersController : nullptr;
}

void SetBool(engine::Animator* animator, const char* name, bool value) {
  if (animator != nullptr) animator->SetBool(name, value);
}

}  // namespace

CashCounterView::~CashCounterView() {
  if (instance == this) instance = nullptr;
}

void CashCounterView::Start() {
  StartCoroutine(InstantiateCustomerForLine());
  if (IsFirstLevelUpdated()) Show(worker, true);
  ShowUpgradeBarAfterTutorial();
}

// Called by Start and then by its own repeat. The IsInvoking test keeps those repeated calls from
// scheduling further repeats, and the first check that finds the tutorial complete cancels the
// polling.
void CashCounterView::ShowUpgradeBarAfterTutorial() {
  if (!upgradeBar) return;
  if (scene().store().GetString(SaveKeys::kIsTutorialComplete) == SaveKeys::kTrue) {
    CancelInvoke(&CashCounterView::ShowUpgradeBarAfterTutorial);
    Show(upgradeBar, true);
    return;
  }
  if (!IsInvoking(&CashCounterView::ShowUpgradeBarAfterTutorial)) {
    InvokeRepeating(&CashCounterView::ShowUpgradeBarAfterTutorial, kTutorialCheckPeriod,
                    kTutorialCheckPeriod);
  }
}

engine::GameObject* CashCounterView::MakeLineCustomer(const std::string& prefab, bool walk) {
  CustomersController* customers = Customers();
  const engine::Vec3 at = customers && customers->customerInatancePos
                              ? customers->customerInatancePos->position()
                              : engine::Vec3{0.0f};
  engine::GameObject* body = scene().pools().Spawn(prefab, at, engine::kIdentity);
  if (body == nullptr) return nullptr;
  // The line's pools hand back customers that walked out: put them back to how they queue.
  if (CustomerView* customer = body->GetComponent<CustomerView>()) {
    // Switched off here so that switching it on in SendHead counts as a fresh enable, which is
    // what draws a new order.
    customer->SetEnabled(false);
    customer->isComming = false;
    customer->targetTable = nullptr;
    customer->foodEaten = 0;
    customer->isCustomerEating = false;
    // An eat check or sitting wait left over from the last visit would otherwise go on running in
    // the line.
    customer->CancelInvoke();
    customer->StopAllCoroutines();
    // This zone is what stops the next customer behind, so it has to be on while its owner queues.
    Show(customer->trigger, true);
    Show(customer->noSeatText, false);
    Show(customer->food1Image, false);
    Show(customer->food2Image, false);
    Show(customer->food3Image, false);
    for (const char* flag : {"Idle", "Sit", "SitIdle", "Eat", "Run"}) {
      SetBool(customer->customerAnimator, flag, false);
    }
  }
  if (PathFollowMod* follower = body->GetComponent<PathFollowMod>()) {
    follower->pathCreator = customers ? customers->counterPath : nullptr;
    // Reset before Place is called, so that a reused follower starts from zero and not from where
    // its last walk ended.
    follower->distanceTravelled = 0.0f;
    if (walk) follower->SetEnabled(true);
    follower->Place();
  }
  waitingCustomers.emplace_back(body);
  ++lineCustomersMade_;
  return body;
}

// The opening fill is all regular customers, but they count towards the VIP. With a maximum of 6
// the last one appears after 2.5 seconds.
engine::Routine CashCounterView::InstantiateCustomerForLine() {
  for (int i = 0; i < maxWaitingCustomer; ++i) {
    MakeLineCustomer(customerPrefab, true);
    if (CustomersController* customers = Customers()) ++customers->totalCustomerInstantiated;
    co_await engine::Wait{kFillInterval};
  }
}

void CashCounterView::InstantiateOneCustomerForLine() {
  CustomersController* customers = Customers();
  if (customers == nullptr) return;
  // Starting from 0, the fill of 6 and 14 refills bring the count to 20, so the 15th refill is the
  // VIP. The VIP itself is not counted: the next round starts again at 0.
  if (customers->totalCustomerInstantiated < kVipEvery) {
    MakeLineCustomer(customerPrefab, true);
    ++customers->totalCustomerInstantiated;
  } else {
    MakeLineCustomer(vipCustomerPrefab, true);
    customers->totalCustomerInstantiated = 0;
  }
}

// Returns null when the line is empty or the head has no CustomerView; in the second case the body
// has already left the line.
CustomerView* CashCounterView::SendHead(engine::GameObject* table, engine::Vec3 destination) {
  // Customers that left the scene some other way are dropped from the head first.
  while (!waitingCustomers.empty() && !waitingCustomers.front()) {
    waitingCustomers.erase(waitingCustomers.begin());
  }
  if (waitingCustomers.empty()) return nullptr;
  engine::GameObject* body = waitingCustomers.front();
  waitingCustomers.erase(waitingCustomers.begin());
  CustomerView* customer = body->GetComponent<CustomerView>();
  if (customer == nullptr) return nullptr;
  // Hidden before it walks off, so that the customers moving up do not stop at a zone that is
  // leaving.
  Show(customer->trigger, false);
  customer->SetEnabled(true);  // draws its order
  customer->targetTable = table;
  customer->isComming = true;
  customer->TriggerWalkAnim();
  // The follower hands the object back to its agent when it is switched off.
  if (PathFollowMod* follower = body->GetComponent<PathFollowMod>()) follower->SetEnabled(false);
  if (customer->agent != nullptr) {
    // Stopping in the line switched the agent off, so it has to be on again before it is given a
    // destination.
    customer->agent->SetEnabled(true);
    customer->agent->SetDestination(destination);
  }
  Show(customer->noSeatText, false);
  ++lineCustomersCalled_;
  return customer;
}

// Draws one order for a whole group: 0 to 2 with all three foods, 0 or 1 with burger and fries,
// and 0 for any other mix, such as burger and coke.
int CashCounterView::DrawGroupOrder() {
  const AllLockAndUnlockView* unlocks = AllLockAndUnlockView::instance;
  if (unlocks == nullptr) return 0;
  const bool burger = unlocks->IsBurgerUnlocked();
  const bool fries = unlocks->IsFriesUnlocked();
  const bool coke = unlocks->IsCokeUnlocked();
  if (burger && fries && coke) return scene().random().Range(0, 3);
  if (burger && fries) return scene().random().Range(0, 2);
  return 0;
}

// A callCount of 2 or more takes kGroupSize customers, not callCount of them. Without a table they
// still walk to the destination, but no seat field is filled.
void CashCounterView::CallCustomerFromCounter(int callCount, engine::Vec3 destinaiton,
                                              engine::GameObject* targetTable) {
  TableView* table = targetTable ? targetTable->GetComponent<TableView>() : nullptr;
  if (callCount <= 1) {
    CustomerView* customer = SendHead(targetTable, destinaiton);
    if (table != nullptr && customer != nullptr) table->Customer1Ontable = customer;
    StartCoroutine(ResetWaitingCustomers(1));
    // With a maximum of 6 the replacement comes after 1.26 seconds.
    Invoke(&CashCounterView::InstantiateOneCustomerForLine,
           static_cast<float>(maxWaitingCustomer) * kSingleRefill);
    return;
  }
  const int order = DrawGroupOrder();
  for (int i = 0; i < kGroupSize; ++i) {
    CustomerView* customer = SendHead(targetTable, destinaiton);
    if (customer == nullptr) continue;
    // Replaces the order the customer drew for itself when SendHead enabled it, so the group
    // shares one.
    customer->orderNumber = order;
    if (table != nullptr) {
      engine::Ref<CustomerView>* seat[] = {&table->Customer1Ontable, &table->Customer2Ontable,
                                           &table->Customer3Ontable, &table->Customer4Ontable};
      *seat[i] = customer;
    }
  }
  StartCoroutine(ResetWaitingCustomers(kGroupSize));
  // With a maximum of 6 the refills come after 1.5, 2.1, 2.7 and 3.3 seconds, so the four do not
  // appear on the spawn point together.
  for (float factor : {0.25f, 0.35f, 0.45f, 0.55f}) {
    Invoke(&CashCounterView::InstantiateOneCustomerForLine,
           static_cast<float>(maxWaitingCustomer) * factor);
  }
}

// Restarts the followers head first, 0.2 seconds apart; each walks until a zone of the line stops
// it again. A call made meanwhile shifts the indexes, but it also starts its own pass from the new
// head.
engine::Routine CashCounterView::ResetWaitingCustomers(int totalRemoved) {
  (void)totalRemoved;
  // The size is read again each step: customers that join meanwhile move up too.
  for (std::size_t i = 0; i < waitingCustomers.size(); ++i) {
    if (engine::GameObject* body = waitingCustomers[i]) {
      if (PathFollowMod* follower = body->GetComponent<PathFollowMod>()) {
        follower->SetEnabled(true);
      }
      if (CustomerView* customer = body->GetComponent<CustomerView>()) {
        SetBool(customer->customerAnimator, "Idle", false);
      }
    }
    co_await engine::Wait{kMoveUpInterval};
  }
}

// The key exists from the first SetLevel on, which is how Start knows in a later session that the
// cashier is already hired.
bool CashCounterView::IsFirstLevelUpdated() const {
  return scene().store().HasKey(SaveKeys::kCashCounterLevelNo);
}

int CashCounterView::GetCurrentLevel() const {
  return scene().store().GetInt(SaveKeys::kCashCounterLevelNo, 0);
}

void CashCounterView::SetLevel() {
  scene().store().SetInt(SaveKeys::kCashCounterLevelNo, GetCurrentLevel() + 1);
}

void CashCounterView::UpgradeCashCounter() {
  Show(worker, true);
  SetLevel();
}

void CashCounterView::UnlockCashier() {
  UpgradeCashCounter();
}

// Either argument may be null. With maxLevel 1, level 0 shows prices[0] and level 1 shows MAX. The
// maximum is tested first because the table needs no entry for that level; the range check alone
// would leave the old price standing.
void CashCounterView::UpdatePrice(engine::UiLabel* priceText,
                                  RedialProgressBar* redialProgressBar) {
  const int level = GetCurrentLevel();
  if (level >= maxLevel) {
    if (priceText != nullptr) priceText->SetText("MAX");
    if (redialProgressBar != nullptr) {
      redialProgressBar->SetEnabled(false);
      redialProgressBar->SetMaxText();
    }
    return;
  }
  // A level the scene has no price for stays as it is rather than reading past the table.
  if (level < 0 || level >= static_cast<int>(prices.size())) return;
  if (priceText != nullptr) priceText->SetText(std::to_string(prices[level]));
  if (redialProgressBar != nullptr) redialProgressBar->price = prices[level];
}

void CashCounterView::Describe(engine::Inspector& out) const {
  out.Field("waitingCustomers", static_cast<int>(waitingCustomers.size()));
  out.Field("maxWaitingCustomer", maxWaitingCustomer);
  out.Field("maxLevel", maxLevel);
  out.Field("level", GetCurrentLevel());
  // Made minus called equals the line's length as long as no customer has dropped out some other
  // way: 6 made and 4 called leave 2 waiting.
  out.Field("lineCustomersMade", lineCustomersMade_);
  out.Field("lineCustomersCalled", lineCustomersCalled_);
}

}  // namespace game
