// An unlock ring: the pulse, paying in tick by tick with the money flying in, the reveal, and
// what each kind of ring opens when it is full.
#include "game/progression/RedialProgressBar.h"
#include "engine/core/SafeNumber.h"
#include "game/frame/UiController.h"
#include "game/progression/InGamePannelView.h"

#include <limits>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "engine/store/Preferences.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "game/dining/CashCounterView.h"
#include "game/dining/CustomersController.h"
#include "game/dining/TableController.h"
#include "game/frame/Controller.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/GameController.h"
#include "game/frame/GlobalData.h"
#include "game/frame/NumberFormat.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/SlotStack.h"
#include "game/frame/SoundManager.h"
#include "game/kitchen/CoockerView.h"
#include "game/player/CameraFollow.h"
#include "game/player/PLayerView.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/CameraController.h"
#include "game/progression/AllLockAndUnlockView.h"
#include "game/tutorial/TutorialController.h"

namespace game {

namespace {

// Takes the cook's money in ticks while the cook stands on the ring, and opens something once the
// fill reaches 1. Entering the trigger schedules the first tick, and each tick schedules the next
// until the ring is full, the money runs short or the cook leaves. A full unlock ring destroys
// itself and reveals its object, while a full upgrade bar empties and stays for the next level.
// Both then go through DoSpecificOperations, where the ring's flags choose what to unlock, which
// ring to show next and how the tutorial moves on.
void PlaySound(engine::Ref<engine::AudioSource> SoundManager::*sound) {
  if (SoundManager::instance != nullptr) {
    SoundManager::instance->PlaySound(SoundManager::instance->*sound);
  }
}

CameraController* Camera() {
  return Controller::instance ? Controller::instance->cameraController : nullptr;
}

void SetLabel(std::string_view text) {
  if (TutorialController::instance != nullptr) TutorialController::instance->SetText(text);
}

// The tutorial moves one step on; without a tutorial in the scene the saved step still grows.
void AdvanceTutorial(engine::Scene& scene) {
  if (TutorialController::instance != nullptr) {
    TutorialController::instance->UpdateTutorialCurrentState();
  } else {
    scene.store().SetInt(
        SaveKeys::kTutorialState,
        engine::SafeNumber::Add(scene.store().GetInt(SaveKeys::kTutorialState), 1));
  }
}

void FollowOff() {
  if (CameraFollow::instance != nullptr) CameraFollow::instance->SetEnabled(false);
}

// Making the body kinematic keeps physics forces from moving the cook. The animator's "Base" value
// is set to 0 only when the hold begins; releasing does not restore it.
void HoldCookStill(bool isHeld) {
  PlayerMovement* movement = PlayerMovement::instance;
  if (movement == nullptr) return;
  if (isHeld && movement->playerAnimator != nullptr) {
    movement->playerAnimator->SetInteger("Base", 0);
  }
  if (movement->rb != nullptr) movement->rb->SetKinematic(isHeld);
}

std::string PathOf(const engine::Component* c) {
  return c ? c->gameObject().Path() : "";
}
std::string PathOf(const engine::GameObject* o) {
  return o ? o->Path() : "";
}

}  // namespace

void RedialProgressBar::SetMaxText() {
  // The icon is hidden even when the label or its target place is missing and the rest is skipped.
  if (moneyIcon != nullptr) moneyIcon->SetActive(false);
  if (priceText == nullptr || moneyIconOrgPos == nullptr) return;
  priceText->gameObject().SetPosition(moneyIconOrgPos->position());
  // On a HUD element the place also carries the rect's offset from its object.
  engine::UiRect* labelRect = priceText->rect();
  const engine::UiRect* placeRect = moneyIconOrgPos->GetComponent<engine::UiRect>();
  if (labelRect != nullptr && placeRect != nullptr) {
    labelRect->anchoredPosition = placeRect->anchoredPosition;
  }
}

void RedialProgressBar::Start() {
  Invoke(&RedialProgressBar::EffectStart, 0.0f);
  // The number of ticks to fill the ring, rounded down. With a price of 400 and a fill speed of
  // 100 it is 4, so each tick adds 0.25. A fill speed below 1 counts as 1 here, which avoids a
  // division by zero.
  const int step = price / (fillSpeed < 1 ? 1 : fillSpeed);
  // A price below the fill speed fills on the first tick.
  increseAmount =
      step > 0 ? 1.0f / static_cast<float>(step) : std::numeric_limits<float>::infinity();
  if (priceText != nullptr) {
    if (price >= 1000) {
      priceText->SetText(NumberFormat(price));
    } else {
      priceText->SetNumber(price);
    }
  }
  // Upgrade bars show the current level's price (the fill step stays the configured one).
  if (IsUpgradeBar()) PayOwnerPrice();
}

bool RedialProgressBar::IsUpgradeBar() const {
  return cashCounterUpgradeBar || burgerUpgradeBar || friesUpgradebar || cokeUpgradeBar;
}

// No money is taken here: the owner of each upgrade receives the label and this bar to update the
// price shown. The cash counter comes first because it does not need the cooker, whose absence
// ends the method.
void RedialProgressBar::PayOwnerPrice() {
  if (cashCounterUpgradeBar && CashCounterView::instance != nullptr) {
    CashCounterView::instance->UpdatePrice(priceText, this);
  }
  CoockerView* cooker = CoockerView::instance;
  if (cooker == nullptr) return;
  if (burgerUpgradeBar) cooker->UpdateBurgerPrice(priceText, this);
  if (friesUpgradebar) cooker->UpdateFriesPrice(priceText, this);
  if (cokeUpgradeBar) cooker->UpdateCokePrice(priceText, this);
}

float RedialProgressBar::Fill() const {
  // The image's own amount wins when there is one; the `fill` field carries the progress of a ring
  // without an image.
  return fillImage != nullptr ? fillImage->fillAmount : fill;
}

void RedialProgressBar::SetFill(float amount) {
  // The clamp turns an overshoot, or the infinite step of a very low price, into exactly 1, which
  // the tick tests for.
  fill = engine::Clamp01(amount);
  if (fillImage != nullptr) fillImage->SetFillAmount(fill);
}

// One half of an endless pulse: growing schedules EffectEnd after a pause, and EffectEnd schedules
// this again in the same way. A missing image breaks the cycle at either half.
void RedialProgressBar::EffectStart() {
  if (effectImage == nullptr) return;
  scene()
      .tweens()
      .DoScale(*effectImage, kPulseScale, kPulseSeconds)
      .SetEase(engine::Ease::InQuint)
      .OnComplete([this] { Invoke(&RedialProgressBar::EffectEnd, kPulsePause); });
}

void RedialProgressBar::EffectEnd() {
  if (effectImage == nullptr) return;
  scene()
      .tweens()
      .DoScale(*effectImage, 1.0f, kPulseSeconds)
      .SetEase(engine::Ease::OutQuint)
      .OnComplete([this] { Invoke(&RedialProgressBar::EffectStart, kPulsePause); });
}

void RedialProgressBar::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  // Set before the checks below, so it means only that the cook is on the ring, not that a payment
  // is running.
  onBar = true;
  CoockerView* cooker = CoockerView::instance;
  if (cooker != nullptr) {
    if (burgerUpgradeBar && cooker->CheckMaxLevel("Burger")) return;
    if (friesUpgradebar && cooker->CheckMaxLevel("Fries")) return;
    if (cokeUpgradeBar && cooker->CheckMaxLevel("Coke")) return;
  }
  // An upgrade bar its owner switched off at the top level takes nothing.
  if (IsUpgradeBar() && !enabled()) return;
  if (door) {
    if (GlobalData::instance != nullptr) GlobalData::instance->isCameraShowingTutorial = true;
    // The cook stays held until the door is fully paid; DoSpecificOperations releases the hold.
    HoldCookStill(true);
  }
  // The delay lets a cook who only crosses the ring leave without paying, since leaving cancels
  // this call.
  Invoke(&RedialProgressBar::InstanceMoneyAndMove, kFirstTickDelay);
}

void RedialProgressBar::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  onBar = false;
  // Stops the pending tick but keeps the fill, so a partly paid ring goes on from there at the
  // next visit.
  CancelInvoke(&RedialProgressBar::InstanceMoneyAndMove);
}

// One payment tick. It takes `fillSpeed` from the balance, adds one step of fill, queues the next
// tick if needed, and plays the feedback, ending with a flying bill.
void RedialProgressBar::InstanceMoneyAndMove() {
  if (!onBar) return;
  CurrencyController* money =
      Controller::instance ? Controller::instance->currencyController : nullptr;
  // Too little money for a whole tick ends the chain without queuing another, so paying resumes
  // only when the cook enters the ring again.
  if (money == nullptr || money->GetCurrentAmount() < fillSpeed) return;
  // Cutting the balance refreshes the HUD's money labels too.
  money->CutMoney(fillSpeed);
  SetFill(Fill() + increseAmount);
  const bool isFull = Fill() >= 1.0f;
  if (!isFull) Invoke(&RedialProgressBar::InstanceMoneyAndMove, kTickInterval);
  // Controller::instance needs no check of its own here: `money` came from it and was not null.
  if (Controller::instance->gameController != nullptr) {
    Controller::instance->gameController->PlayHaptic();
  }
  if (isFull) {
    PlaySound(door ? &SoundManager::gateUnlock : &SoundManager::unlock);
    if (IsUpgradeBar()) {
      // No tick was queued for the full bar, so the cook has to step off and on again to pay for
      // another level.
      SetFill(0.0f);
      PayOwnerPrice();
    } else {
      CancelInvoke(&RedialProgressBar::InstanceMoneyAndMove);
      // The destruction takes effect at the end of the frame, so Reveal, DoSpecificOperations and
      // the last bill can still use this ring's members.
      scene().Destroy(gameObject());
      Reveal();
    }
    DoSpecificOperations();
  }
  PlaySound(&SoundManager::cash);
  // The tick that fills the ring sends a bill too, after the unlock work is done.
  LaunchBill();
}

void RedialProgressBar::LaunchBill() {
  if (cash.empty() || PLayerView::instance == nullptr) return;
  const engine::GameObject* from = PLayerView::instance->moneyMovePos;
  const engine::Vec3 start =
      from != nullptr ? from->position() : PLayerView::instance->gameObject().position();
  // The money template stands unrotated, so the bill does too.
  engine::GameObject* bill = scene().pools().Spawn(cash, start, engine::kIdentity);
  if (bill == nullptr) return;
  // Set at each launch because the bill comes from a pool and its scale may have been changed.
  bill->SetLocalScale(engine::Vec3{kBillScale});
  engine::Scene* owner = &scene();
  // The ring may be gone before the bill lands, so the landing holds on to nothing of it.
  scene()
      .tweens()
      .DoJump(*bill, gameObject().position(), kBillJumpPower, 1, kBillFlightSeconds)
      .SetEase(engine::Ease::InOutQuad)
      .OnComplete([owner, bill] { owner->pools().Return(*bill); });
}

void RedialProgressBar::Burst(engine::Vec3 at) const {
  if (effect.empty()) return;
  if (engine::GameObject* burst = scene().pools().Spawn(effect, at, engine::kIdentity)) {
    // The delayed return hands the burst back to the pool after kBurstSeconds, so callers have
    // nothing to clean up.
    scene().pools().Return(*burst, kBurstSeconds);
  }
}

// Grows the unlocked object in a chain of tweens: shrink to zero, show with a burst, grow, award
// stars, shake, and for the burger machine show its indicator last. Without an unlock object the
// whole chain is skipped, the star award included.
void RedialProgressBar::Reveal() {
  engine::GameObject* target = unlockObject;
  if (target == nullptr) return;
  // The ring is destroyed at the end of this frame: the reveal keeps only what it needs.
  engine::Scene* owner = &scene();
  const std::string burst = effect;
  const bool isTable = table;
  const bool isBurger = burger;
  owner->tweens()
      .DoScale(*target, 0.0f, 0.0f)
      .OnComplete([owner, target, burst, isTable, isBurger] {
        target->SetActive(true);
        if (!burst.empty()) {
          if (engine::GameObject* b =
                  owner->pools().Spawn(burst, target->position(), engine::kIdentity)) {
            owner->pools().Return(*b, kBurstSeconds);
          }
        }
        // Tables rest at scale 2 and everything else at 1, with the shake strength raised to
        // match.
        const float to = isTable ? 2.0f : 1.0f;
        const float shake = isTable ? 0.5f : 0.3f;
        owner->tweens()
            .DoScale(*target, to, kRevealSeconds)
            .OnComplete([owner, target, shake, isBurger] {
              if (Controller::instance && Controller::instance->uiController &&
                  Controller::instance->uiController->inGamePannelView) {
                // Reached only through Reveal, so unlock rings give stars and upgrade bars do not.
                Controller::instance->uiController->inGamePannelView->InstanStars();
              }
              owner->tweens()
                  .DoShakeScale(*target, shake, 1.0f, 10, 90.0f, true)
                  .OnComplete([isBurger] {
                    if (isBurger && CoockerView::instance != nullptr) {
                      Show(CoockerView::instance->burgerIndicator, true);
                    }
                  });
            });
      });
}

void RedialProgressBar::ShowPoint(engine::GameObject* point) {
  if (point == nullptr) return;
  point->SetActive(true);
  Burst(point->position());
}

// The flags are tested one by one, not as alternatives, so a ring with several set runs each
// matching block in this order. Most blocks show the ring that comes next: table 1 leads to the
// cash counter, that to the burger machine, and later table 2 to hr, upgrade, the drive-thru and
// the second package table. A missing registry, cooker or camera skips only the steps that need
// it.
void RedialProgressBar::DoSpecificOperations() {
  AllLockAndUnlockView* registry = AllLockAndUnlockView::instance;
  CoockerView* cooker = CoockerView::instance;
  CameraController* camera = Camera();
  TableController* tables = Controller::instance ? Controller::instance->tableController : nullptr;
  engine::Scene& s = scene();
  // The burger indicator is not shown here but at the end of Reveal, once the machine has grown
  // and shaken.
  if (burger) {
    AdvanceTutorial(s);
    if (cooker != nullptr) cooker->CoockFirstFoodAndStack();
    if (registry != nullptr) registry->UnlockBurger();
    SetLabel("Pick up burger");
  }
  if (fries) {
    if (cooker != nullptr) cooker->CoockSecondFoodAndStack();
    if (registry != nullptr) {
      registry->UnlockFries();
      ShowPoint(registry->table4UnlockPoint);
    }
  }
  // This block and the `newland` one show the same table 5 ring, so whichever is paid first brings
  // it up.
  if (coke) {
    if (cooker != nullptr) cooker->CoockThirdFoodAndStack();
    if (registry != nullptr) {
      registry->UnlockCoke();
      ShowPoint(registry->table5UnlockPoint);
    }
  }
  if (deliverLand && registry != nullptr) {
    registry->UnlockDeliverLand();
    Show(registry->deliverLandLocked, false);
    ShowPoint(registry->upgradeUnlockPoint);
  }
  if (newland && registry != nullptr) {
    registry->UnlockNewLand();
    Show(registry->newLandLocked, false);
    ShowPoint(registry->table5UnlockPoint);
  }
  if (packtable2) {
    if (registry != nullptr) registry->UnlockPackTable2();
    SetLabel("Pick up burger");
    // The package table shows the burger indicator at once, without waiting for its own reveal to
    // finish.
    if (cooker != nullptr) Show(cooker->burgerIndicator, true);
    AdvanceTutorial(s);
  }
  if (hr) {
    if (registry != nullptr) {
      registry->UnlockHR();
      ShowPoint(registry->upgradeUnlockPoint);
    }
    SetLabel("Open upgrade office!");
    if (camera != nullptr) camera->MoveCameraToUpgradePoint();
    AdvanceTutorial(s);
  }
  if (upgrade) {
    if (registry != nullptr) {
      registry->UnlockUpgrade();
      ShowPoint(registry->driveThrowUnlockBar);
    }
    SetLabel("Create a drive thru!");
    if (camera != nullptr) camera->MoveCameraToDriveThrow();
    AdvanceTutorial(s);
  }
  // Starts a second line of unlocks: the special table leads to table 3, then fries, table 4,
  // coke, table 5 and table 6.
  if (specialTable) {
    // The special customer's own script is not in the game yet; its object is shown.
    if (Controller::instance && Controller::instance->customersController) {
      Show(Controller::instance->customersController->specialCustomer, true);
    }
    if (registry != nullptr) {
      registry->UnlockSpecialTable();
      ShowPoint(registry->table3UnlockPoint);
    }
  }
  if (table1) {
    if (registry != nullptr) registry->UnlockTable1();
    AdvanceTutorial(s);
    if (registry != nullptr) ShowPoint(registry->cashCounterUnlockBar);
    // CameraFollow is switched off before the camera is sent to the counter; the cash counter
    // block does the same, and the other blocks leave it alone.
    FollowOff();
    SetLabel("Create a Counter");
    if (camera != nullptr) camera->MoveCameraToCounterPoint();
  }
  if (table2) {
    if (registry != nullptr) {
      registry->UnlockTable2();
      ShowPoint(registry->hrUnlockPoint);
    }
    SetLabel("Open manager office!");
    if (camera != nullptr) camera->MoveCameraToHRpoint();
    AdvanceTutorial(s);
  }
  // Does what ShowPoint does for the fries ring, but in two parts, with table 3's collider
  // disabled in between. That middle step runs even without a registry.
  if (table3) {
    if (registry != nullptr) {
      registry->UnlockTable3();
      Show(registry->friesUnlockPoint, true);
    }
    if (tables != nullptr) tables->DisableTable3Collider();
    if (registry != nullptr && registry->friesUnlockPoint != nullptr) {
      Burst(registry->friesUnlockPoint->position());
    }
  }
  // Follows the same pattern as table 3, with the coke ring and table 4's collider.
  if (table4) {
    if (registry != nullptr) {
      registry->UnlockTable4();
      Show(registry->cokeUnlockPoint, true);
    }
    if (tables != nullptr) tables->DisableTable4Collider();
    if (registry != nullptr && registry->cokeUnlockPoint != nullptr) {
      Burst(registry->cokeUnlockPoint->position());
    }
  }
  if (table5 && registry != nullptr) {
    registry->UnlockTable5();
    ShowPoint(registry->table6UnlockPoint);
  }
  // Tables 6 and 7 are only recorded as unlocked; neither brings up another ring.
  if (table6 && registry != nullptr) registry->UnlockTable6();
  if (table7 && registry != nullptr) registry->UnlockTable7();
  if (cashCounter) {
    if (registry != nullptr) {
      registry->UnlockCashCounter();
      ShowPoint(registry->burgerUnlockPoint);
    }
    FollowOff();
    SetLabel("Create a Burger Machine");
    if (camera != nullptr) camera->MoveCameraToBurgerPoint();
    AdvanceTutorial(s);
  }
  if (driveThrow) {
    // The registry's mark also starts the drive-thru cars.
    if (registry != nullptr) {
      registry->UnlockDriveThrow();
      ShowPoint(registry->packtable2UnlockPoint);
    }
    SetLabel("Create a package table!");
    if (camera != nullptr) camera->MoveCameraToPackTable();
    AdvanceTutorial(s);
  }
  if (cashCounterUpgradeBar && CashCounterView::instance != nullptr) {
    CashCounterView* counter = CashCounterView::instance;
    // Table 2's ring leaves the scene once paid; only a table still to buy has one to show.
    if (!counter->IsFirstLevelUpdated() && registry != nullptr && !registry->IsTable2Unlocked()) {
      ShowPoint(registry->table2UnlockPoint);
    }
    counter->UnlockCashier();
    // The price was already refreshed when the bar filled, but before this upgrade; it is updated
    // again so that it follows the new level. The three food bars below do the same.
    counter->UpdatePrice(priceText, this);
  }
  if (burgerUpgradeBar && cooker != nullptr) {
    cooker->UpgradeBurgerStall();
    cooker->UpdateBurgerPrice(priceText, this);
    // The bar is still in the scene after paying, so the burst plays at its own place, not at a
    // new ring.
    Burst(gameObject().position());
  }
  if (friesUpgradebar && cooker != nullptr) {
    cooker->UpgradeFriesStall();
    cooker->UpdateFriesPrice(priceText, this);
    Burst(gameObject().position());
  }
  if (cokeUpgradeBar && cooker != nullptr) {
    cooker->UpgradeCokeStall();
    cooker->UpdateCokePrice(priceText, this);
    Burst(gameObject().position());
  }
  if (door) {
    // Ends the hold that OnTriggerEnter began. A door ring gets here once, when it is full.
    HoldCookStill(false);
    if (camera != nullptr) camera->ZoomInToGate();
    if (TutorialController::instance != nullptr) {
      TutorialController::instance->ShowText(false);
      TutorialController::instance->UnlockGate();
    }
  }
}

void RedialProgressBar::Describe(engine::Inspector& out) const {
  out.Field("cash", cash);
  // References are written as object paths, with an empty string for one that is not set.
  out.Field("effectImage", PathOf(effectImage));
  out.Field("moneyIcon", PathOf(moneyIcon));
  out.Field("moneyIconOrgPos", PathOf(moneyIconOrgPos));
  out.Field("fillImage", PathOf(fillImage));
  out.Field("unlockObject", PathOf(unlockObject));
  out.Field("priceText", PathOf(priceText));
  out.Field("effect", effect);
  out.Field("onBar", onBar);
  out.Field("price", price);
  out.Field("increseAmount", increseAmount);
  out.Field("table", table);
  out.Field("burger", burger);
  out.Field("fries", fries);
  out.Field("coke", coke);
  out.Field("table1", table1);
  out.Field("table2", table2);
  out.Field("table3", table3);
  out.Field("table4", table4);
  out.Field("table5", table5);
  out.Field("table6", table6);
  out.Field("table7", table7);
  out.Field("specialTable", specialTable);
  out.Field("hr", hr);
  out.Field("upgrade", upgrade);
  out.Field("cashCounter", cashCounter);
  out.Field("driveThrow", driveThrow);
  out.Field("deliverLand", deliverLand);
  out.Field("packtable2", packtable2);
  out.Field("newland", newland);
  out.Field("door", door);
  out.Field("cashCounterUpgradeBar", cashCounterUpgradeBar);
  out.Field("burgerUpgradeBar", burgerUpgradeBar);
  out.Field("friesUpgradebar", friesUpgradebar);
  out.Field("cokeUpgradeBar", cokeUpgradeBar);
  out.Field("fillSpeed", fillSpeed);
  // Reports the amount read through Fill(), which is the image's value when there is an image, not
  // the stored field.
  out.Field("fill", Fill());
}

}  // namespace game
