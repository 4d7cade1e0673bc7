// The food machines' cook chains, stack slots, upgrade levels and upgrade-ring prices.
#include "game/kitchen/CoockerView.h"

#include <string>

#include "engine/core/Inspector.h"
#include "engine/core/SafeNumber.h"
#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "engine/store/Preferences.h"
#include "engine/ui/UiLabel.h"
#include "game/frame/Controller.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/UiController.h"
#include "game/progression/AllLockAndUnlockView.h"
#include "game/progression/RedialProgressBar.h"

namespace game {

namespace {

// Runs three food machines through one shared cook step, each with its own stock, limit and stack
// of slots. A step shows one more item, then schedules itself again until the limit is reached,
// where the chain ends and has to be restarted from outside. Levels live in the store; they set
// the limits and pick the upgrade prices. An upgrade saves the level before recomputing the limit,
// and the price update that follows records when the top level is reached.
constexpr std::string_view kBurger = "Burger";
constexpr std::string_view kFries = "Fries";
constexpr std::string_view kCoke = "Coke";
constexpr std::string_view kCoockParameter = "Coock";
constexpr std::string_view kMaxLabel = "MAX";

constexpr float kEffectScaleTime = 0.5f;
constexpr float kSlotPopTime = 0.2f;

// The HUD's "Max" sign over one machine; absent while the HUD is not wired.
engine::GameObject* MaxSign(engine::Ref<engine::GameObject> UiController::*sign) {
  // The sign is named by a member pointer and looked up at each step, so a HUD that is wired later
  // is still found.
  if (Controller::instance == nullptr || Controller::instance->uiController == nullptr) {
    return nullptr;
  }
  return Controller::instance->uiController->*sign;
}

std::string PathOf(const engine::GameObject* o) {
  return o ? o->Path() : "";
}
std::string PathOf(const engine::Component* c) {
  return c ? c->gameObject().Path() : "";
}

}  // namespace

// Waking overwrites the published instance, so an older copy must not clear a newer one's entry.
CoockerView::~CoockerView() {
  if (instance == this) instance = nullptr;
}

void CoockerView::Start() {
  // The limits are derived from the saved levels before any step is scheduled, because each step
  // compares its stock against them. At level 0 an open machine makes items 1.0 and 2.5 seconds
  // after start, then stops at two.
  firstFoodMax = GetCurrentMaxStoredAmount(kBurger);
  secondFoodMax = GetCurrentMaxStoredAmount(kFries);
  thirdFoodMax = GetCurrentMaxStoredAmount(kCoke);

  // The registry answers from the same marks; reading them directly keeps the machines working
  // in scenes that have no registry.
  const AllLockAndUnlockView* registry = AllLockAndUnlockView::instance;
  const engine::Preferences& store = scene().store();
  const bool isBurgerOpen = registry
                                ? registry->IsBurgerUnlocked()
                                : store.GetString(SaveKeys::kBurgerUnlocked) == SaveKeys::kTrue;
  const bool isFriesOpen = registry ? registry->IsFriesUnlocked()
                                    : store.GetString(SaveKeys::kFriesUnlocked) == SaveKeys::kTrue;
  const bool isCokeOpen = registry ? registry->IsCokeUnlocked()
                                   : store.GetString(SaveKeys::kCokeUnlocked) == SaveKeys::kTrue;
  if (isBurgerOpen) Invoke(&CoockerView::CoockFirstFoodAndStack, kFirstCookDelay);
  if (isFriesOpen) Invoke(&CoockerView::CoockSecondFoodAndStack, kFirstCookDelay);
  if (isCokeOpen) Invoke(&CoockerView::CoockThirdFoodAndStack, kFirstCookDelay);
}

void CoockerView::CookStep(int& stored, int max,
                           std::vector<engine::Ref<engine::GameObject>>& slots, bool& isCooking,
                           engine::GameObject* effect, engine::Animator* animator,
                           engine::GameObject* maxSign, void (CoockerView::*next)()) {
  // 0 <= stored <= max holds between steps: a delayed or zone-exit restart of a full machine
  // cooks nothing; a taker's restart may go one above, as its own take brings it back at once.
  if (stored >= max + (isTakerRestart_ ? 1 : 0)) {
    // The chain ends here with nothing scheduled. With a limit of 4 and 4 stored, an ordinary call
    // stops, while a taker's restart is let through, fills slot index 4 and counts 5 until the
    // taker removes its item.
    isCooking = false;
    return;
  }
  engine::TweenManager& tweens = scene().tweens();
  if (effect != nullptr) {
    // A fade-out still running from the last time the machine filled would hide the effect.
    tweens.KillAll(*effect);
    effect->SetActive(true);
    tweens.DoScale(*effect, 1.0f, kEffectScaleTime);
  }
  if (animator != nullptr) animator->SetBool(kCoockParameter, true);
  // The flag stays set while the next step is pending, so it means a running chain and not just
  // the moment of cooking.
  isCooking = true;

  // The slot arrays hold one spare slot above the highest limit, so index `stored` exists.
  if (stored >= 0 && stored < static_cast<int>(slots.size()) && slots[stored] != nullptr) {
    engine::GameObject& slot = *slots[stored];
    // A tween left on this slot would fight the new pop over its scale, so it is removed before
    // the scale is reset.
    tweens.KillAll(slot);
    slot.SetLocalScale(engine::Vec3{0.0f});
    tweens.DoScale(slot, 1.0f, kSlotPopTime);
    slot.SetActive(true);
  }
  // The count rises even when the slot is absent, so stock does not depend on the visible stack
  // being wired.
  ++stored;

  // With a limit of 4, going from 2 to 3 schedules another step, and going from 3 to 4 falls
  // through to the shutdown below. A taker's step from 4 to 5 also falls through, so it adds a
  // single item.
  if (stored < max) {
    Invoke(next, kCookInterval);
    return;
  }
  isCooking = false;
  // The step shows the sign but does not hide it when a chain restarts.
  if (maxSign != nullptr) maxSign->SetActive(true);
  if (effect != nullptr) {
    tweens.DoScale(*effect, 0.0f, kEffectScaleTime).OnComplete([effect] {
      effect->SetActive(false);
    });
  }
  if (animator != nullptr) animator->SetBool(kCoockParameter, false);
}

// These wrappers take no arguments because scheduling and cancelling both identify a call by its
// method. Each passes itself as the next step, which keeps the three chains separate.
void CoockerView::CoockFirstFoodAndStack() {
  CookStep(firstFoodStored, firstFoodMax, firstFoodDummys, isBurgerCooking, burgerCookingEffect,
           burgerCoockAnimator, MaxSign(&UiController::food1MaxText),
           &CoockerView::CoockFirstFoodAndStack);
}

void CoockerView::CoockSecondFoodAndStack() {
  CookStep(secondFoodStored, secondFoodMax, secondFoodDummys, isFriesCooking, friesCookingEffect,
           friesCoockAnimator, MaxSign(&UiController::food2MaxText),
           &CoockerView::CoockSecondFoodAndStack);
}

void CoockerView::CoockThirdFoodAndStack() {
  // The drink machine has no cooking effect; the shared step skips the effect work on null.
  CookStep(thirdFoodStored, thirdFoodMax, thirdFoodDummys, isCokeCooking, nullptr,
           cokeCoockAnimator, MaxSign(&UiController::food3MaxText),
           &CoockerView::CoockThirdFoodAndStack);
}

void CoockerView::CookWhileTaking(void (CoockerView::*cookStep)()) {
  // The flag covers just this direct call. A step scheduled from inside it runs later with the
  // flag cleared and obeys the normal limit.
  isTakerRestart_ = true;
  (this->*cookStep)();
  isTakerRestart_ = false;
}

void CoockerView::CoockFirstFoodAgain(int time) {
  if (isCalled) return;
  // The cook step does not clear this latch. Once one machine has used it, delayed restarts of all
  // three are ignored until the public flag is reset.
  isCalled = true;
  Invoke(&CoockerView::CoockFirstFoodAndStack, static_cast<float>(time));
}

void CoockerView::CoockSecondFoodAgain(float time) {
  if (isCalled) return;
  isCalled = true;
  Invoke(&CoockerView::CoockSecondFoodAndStack, time);
}

void CoockerView::CoockThirdFoodAgain(float time) {
  if (isCalled) return;
  isCalled = true;
  Invoke(&CoockerView::CoockThirdFoodAndStack, time);
}

void CoockerView::StopCookingBurger() {
  // Cancelling removes the pending step and nothing else: the stock, the effect and the animator
  // stay as they were.
  CancelInvoke(&CoockerView::CoockFirstFoodAndStack);
  isBurgerCooking = false;
}

void CoockerView::StopCookingFries() {
  CancelInvoke(&CoockerView::CoockSecondFoodAndStack);
  isFriesCooking = false;
}

void CoockerView::StopCookingCoke() {
  CancelInvoke(&CoockerView::CoockThirdFoodAndStack);
  isCokeCooking = false;
}

void CoockerView::UpgradeBurgerStall() {
  // The level must be saved first, since the limit is computed from the store: going from level 1
  // to 2 raises it from 4 to 6. A running chain picks up the new limit at its next step, but a
  // machine that had stopped full is not restarted here.
  SetLevel(kBurger);
  firstFoodMax = GetCurrentMaxStoredAmount(kBurger);
}

void CoockerView::UpgradeFriesStall() {
  SetLevel(kFries);
  secondFoodMax = GetCurrentMaxStoredAmount(kFries);
}

void CoockerView::UpgradeCokeStall() {
  SetLevel(kCoke);
  thirdFoodMax = GetCurrentMaxStoredAmount(kCoke);
}

void CoockerView::UpdatePrice(std::string_view name, engine::UiLabel* priceText,
                              RedialProgressBar* redialProgressBar) {
  const int level = GetCurrentLevel(name);
  if (level >= burgerMaxLevel) {
    // This mark is what CheckMaxLevel reads, and the class writes it nowhere else. After the last
    // upgrade the price must therefore be updated before that check can answer true.
    scene().store().SetString(SaveKeys::MachineMaxKey(name), SaveKeys::kTrue);
    if (priceText != nullptr) priceText->SetText(kMaxLabel);
    if (redialProgressBar != nullptr) {
      redialProgressBar->SetEnabled(false);
      redialProgressBar->SetMaxText();
    }
    return;
  }
  // A level the scene has no price for stays as it is rather than reading past the table.
  if (level < 0 || level >= static_cast<int>(upgradePrices.size())) return;
  // The table is indexed by the level already held, so at level 2 entry 2 is the price of reaching
  // level 3. With a top level of 4, entries 0 to 3 are needed.
  const int price = upgradePrices[level];
  if (priceText != nullptr) priceText->SetNumber(price);
  // The ring gets the same number as the label, so the price shown and the price it holds agree.
  if (redialProgressBar != nullptr) redialProgressBar->price = price;
}

void CoockerView::UpdateBurgerPrice(engine::UiLabel* priceText,
                                    RedialProgressBar* redialProgressBar) {
  UpdatePrice(kBurger, priceText, redialProgressBar);
}

void CoockerView::UpdateFriesPrice(engine::UiLabel* priceText,
                                   RedialProgressBar* redialProgressBar) {
  UpdatePrice(kFries, priceText, redialProgressBar);
}

void CoockerView::UpdateCokePrice(engine::UiLabel* priceText,
                                  RedialProgressBar* redialProgressBar) {
  UpdatePrice(kCoke, priceText, redialProgressBar);
}

int CoockerView::GetCurrentLevel(std::string_view name) const {
  // A hand-edited level below 0 is no level; the arithmetic on it saturates.
  const engine::Preferences& store = scene().store();
  // The key helper passes the machine's key to the callback and hands back its result. A stored -3
  // is read as 0.
  return std::max(0, SaveKeys::WithMachineLevelKey(
                         name, [&](std::string_view key) { return store.GetInt(key, 0); }));
}

void CoockerView::SetLevel(std::string_view name) {
  // Raises the level by exactly one from the clamped value, so a stored -3 becomes 1. The top
  // level is not checked here.
  const int level = engine::SafeNumber::Add(GetCurrentLevel(name), 1);
  engine::Preferences& store = scene().store();
  SaveKeys::WithMachineLevelKey(name, [&](std::string_view key) { store.SetInt(key, level); });
}

bool CoockerView::CheckMaxLevel(std::string_view name) const {
  return scene().store().GetString(SaveKeys::MachineMaxKey(name)) == SaveKeys::kTrue;
}

int CoockerView::GetCurrentMaxStoredAmount(std::string_view name) const {
  // Gives 2 items at level 0, 4 at level 1 and 10 at level 4. A stack that shows every item at
  // level 4 therefore needs 11 slots, counting the spare.
  return engine::SafeNumber::Add(engine::SafeNumber::Multiply(2, GetCurrentLevel(name)), 2);
}

void CoockerView::Describe(engine::Inspector& out) const {
  // Scene references are reported as object paths, and an unwired one as an empty path.
  out.Field("burgerIndicator", PathOf(burgerIndicator));
  out.Field("burgerCookingEffect", PathOf(burgerCookingEffect));
  out.Field("burgerCoockAnimator", PathOf(burgerCoockAnimator));
  out.Field("friesCookingEffect", PathOf(friesCookingEffect));
  out.Field("friesCoockAnimator", PathOf(friesCoockAnimator));
  out.Field("cokeCoockAnimator", PathOf(cokeCoockAnimator));
  out.Field("firstFoodPrefab", firstFoodPrefab);
  out.Field("firstFoodStored", firstFoodStored);
  out.Field("firstFoodMax", firstFoodMax);
  out.Field("burgerMaxLevel", burgerMaxLevel);
  out.Field("secondFoodPrefab", secondFoodPrefab);
  out.Field("secondFoodStored", secondFoodStored);
  out.Field("secondFoodMax", secondFoodMax);
  out.Field("thirdFoodPrefab", thirdFoodPrefab);
  out.Field("thirdFoodStored", thirdFoodStored);
  out.Field("thirdFoodMax", thirdFoodMax);
  out.Field("isBurgerCooking", isBurgerCooking);
  out.Field("isFriesCooking", isFriesCooking);
  out.Field("isCokeCooking", isCokeCooking);
  out.Field("isCalled", isCalled);
}

}  // namespace game
