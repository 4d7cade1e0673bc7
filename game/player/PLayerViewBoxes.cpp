// The cook's packed boxes: taken from a packaging table's stack at its box point, loaded onto
// the scooter or stacked on the drive-thru counter, and the money piles of both.
#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "game/delivery/CarsController.h"
#include "game/delivery/DriveThrowView.h"
#include "game/delivery/PackagingView.h"
#include "game/delivery/ScooterView.h"
#include "game/frame/Controller.h"
#include "game/frame/GlobalData.h"
#include "game/frame/SlotStack.h"
#include "game/frame/SoundManager.h"
#include "game/player/PLayerView.h"
#include "game/progression/AllLockAndUnlockView.h"
#include "game/tutorial/TutorialController.h"

namespace game {
namespace {

// Moves packed boxes one at a time over two legs: from a packaging table's stack into the hands,
// and from the hands onto the scooter or the drive-thru counter. Entering a zone starts a chain;
// each move hides the source slot, flies a pooled box, and its landing callback shows the target
// slot and schedules the next move. Source counts fall at take-off and target counts rise at
// landing, so a box in the air belongs to neither.
constexpr float kHandJumpPower = 6.0f;
constexpr float kHandJumpSeconds = 0.15f;
constexpr float kNextBoxToHand = 0.01f;
constexpr float kCallBoxToHand = 0.07f;
constexpr float kScooterMoveSeconds = 0.1f;
constexpr float kNextBoxOut = 0.1f;
constexpr float kTextLifeSeconds = 5.0f;
constexpr int kTutorialPackagingStep = 11;

void PlayFoodCollecting() {
  if (SoundManager::instance != nullptr) {
    SoundManager::instance->PlaySound(SoundManager::instance->foodCollecting);
  }
}

const std::string& BoxTemplate() {
  // The static fallback keeps the returned reference valid after the call when there is no
  // PackagingView.
  static const std::string none;
  return PackagingView::instance != nullptr ? PackagingView::instance->boxPrefab : none;
}

engine::Routine DestroyLater(engine::Ref<engine::GameObject> object, float seconds) {
  co_await engine::Wait{seconds};
  // Checked after the wait, since the object may have gone in the meantime.
  if (engine::GameObject* o = object) o->scene().Destroy(*o);
}

}  // namespace

bool PLayerView::IsFoodOnHand() const {
  return GlobalData::instance != nullptr && GlobalData::instance->isFoodOnHand;
}

PackagingView* PLayerView::BoxTable() const {
  engine::GameObject* table = DeliveryTableNo;
  return table != nullptr ? table->GetComponent<PackagingView>() : nullptr;
}

// The result tells whether the tag was a box zone, not whether a box moved: a recognised zone
// returns true even when nothing starts.
bool PLayerView::EnterBoxZone(engine::GameObject& zone) {
  const std::string& tag = zone.tag;
  if (tag == "BoxCollectPoint") {
    onBoxPoint = true;
    DeliveryTableNo = zone.parent();
    // Food and boxes are not picked up together, and isCalledBox lets one visit start the pickup
    // once; leaving the point clears it.
    if (IsFoodOnHand() || isCalledBox) return true;
    isCalledBox = true;
    MoveBoxToHand();
  } else if (tag == "Scotty") {
    onScootrePoint = true;
    MoveBoxToScooter();
  } else if (tag == "DriveThrow") {
    // The flag is tested before it is set, so entering again while it still stands starts no
    // second unloading chain.
    if (!onDriveThrowPoint) MoveBoxToDriveThrow();
    onDriveThrowPoint = true;
    TutorialAtWindow();
  } else if (tag == "ScottyMoney") {
    if (ScooterView::instance != nullptr) ScooterView::instance->CollectMoney();
  } else {
    return false;
  }
  return true;
}

bool PLayerView::LeaveBoxZone(engine::GameObject& zone) {
  const std::string& tag = zone.tag;
  if (tag == "BoxCollectPoint") {
    // MoveBoxToHand and its landing both check this flag, so stepping off ends the pickup once the
    // box in the air has landed.
    onBoxPoint = false;
    DeliveryTableNo = zone.parent();
    if (PackagingView* table = BoxTable();
        table != nullptr && table->HasFood() && !table->isPacking) {
      table->InstantiateBoxUpdate();
    }
    isCalledBox = false;
  } else if (tag == "DriveThrow") {
    onDriveThrowPoint = false;
  } else {
    return false;
  }
  return true;
}

void PLayerView::TutorialBoxTaken() {
  TutorialController* tutorial = TutorialController::instance;
  // Called for each box MoveBoxToHand takes, but outside the packaging step it changes nothing.
  if (tutorial == nullptr || tutorial->GetTutorialCurrentState() != kTutorialPackagingStep) return;
  Show(tutorial->packTableIndicator2, false);
  Show(tutorial->drivethrouIndicator, true);
  tutorial->SetText("Put it on the counter");
}

void PLayerView::TutorialAtWindow() {
  TutorialController* tutorial = TutorialController::instance;
  AllLockAndUnlockView* registry = AllLockAndUnlockView::instance;
  if (tutorial == nullptr || registry == nullptr) return;
  if (tutorial->GetTutorialCurrentState() != kTutorialPackagingStep) return;
  // The step number alone is not enough: without this check, reaching the window before pack table
  // 2 is unlocked would already advance the tutorial.
  if (!registry->IsPackTable2Unlocked()) return;
  Show(tutorial->drivethrouIndicator, false);
  tutorial->SetText("Sell food!");
  tutorial->UpdateTutorialCurrentState();
  Show(registry->table3UnlockPoint, true);
  // No purchase row reaches the special table's ring: it comes with table 3's.
  if (!registry->IsSpecialTableUnlocked()) Show(registry->specialTableUnlockPoint, true);
  StartCoroutine(DestroyLater(tutorial->tutorialText, kTextLifeSeconds));
}

void PLayerView::CallMoveBoxToHand() {
  Invoke(&PLayerView::MoveBoxToHand, kCallBoxToHand);
}

void PLayerView::OnBoxStacked(PackagingView& table) {
  // Standing on the point while the box is packed: the pickup starts without stepping off.
  if (!onBoxPoint || BoxTable() != &table || IsFoodOnHand() || isBoxComingToHand_) return;
  // CallMoveBoxToHand schedules a pickup without raising isBoxComingToHand_, so a pending call has
  // to be looked up separately. Otherwise two chains would draw from the same stack.
  if (IsInvoking(&PLayerView::MoveBoxToHand)) return;
  isCalledBox = true;
  MoveBoxToHand();
}

void PLayerView::MoveBoxToHand() {
  // This call may be the scheduled one the flag announced, so it is cleared first. The early
  // returns below then leave no pickup marked as running, and it rises again only when a box is
  // really taken.
  isBoxComingToHand_ = false;
  if (onScootrePoint) return;
  PackagingView* table = BoxTable();
  if (table == nullptr || table->boxOnTableCount < 1 || boxOnhandCount >= maxBoxOnhandCount ||
      !onBoxPoint) {
    return;
  }
  // The top box goes first: with 3 on the table, slot 2 is emptied and the count drops to 2. The
  // hand fills upward, so its count is the free slot.
  engine::GameObject* from = SlotAt(table->dummyBoxes, table->boxOnTableCount - 1);
  engine::GameObject* to = SlotAt(boxDummys, boxOnhandCount);
  if (from == nullptr || to == nullptr) return;
  from->SetActive(false);
  engine::GameObject* box =
      scene().pools().Spawn(BoxTemplate(), from->position(), from->rotation());
  if (GlobalData::instance != nullptr) GlobalData::instance->isBoxOnHand = true;
  table->boxOnTableCount -= 1;
  isBoxComingToHand_ = true;
  TutorialBoxTaken();

  // The landing works on the table the box came from, not on DeliveryTableNo, which may name
  // another by then. Its PackagingView is looked up again because the table may have gone during
  // the jump.
  const engine::Ref<engine::GameObject> tableRef = &table->gameObject();
  auto land = [this, tableRef, to, box] {
    PlayFoodCollecting();
    to->SetActive(true);
    Vibrate();
    boxOnhandCount += 1;
    isBoxComingToHand_ = false;
    engine::GameObject* tableObject = tableRef;
    PackagingView* p =
        tableObject != nullptr ? tableObject->GetComponent<PackagingView>() : nullptr;
    if (p != nullptr) {
      if (p->boxOnTableCount > 0 && boxOnhandCount < maxBoxOnhandCount && onBoxPoint) {
        // Raised again for the short wait before the next pickup, so OnBoxStacked does not start a
        // second chain in the gap.
        isBoxComingToHand_ = true;
        Invoke(&PLayerView::MoveBoxToHand, kNextBoxToHand);
      }
      if (p->HasFood() && !p->isPacking) p->InstantiateBoxUpdate();
    }
    isBoxMoving = false;
    if (box != nullptr) scene().pools().Return(*box);
  };
  // Without a pooled box the landing runs at once. The table's count has already dropped, so
  // skipping it would lose the box.
  if (box == nullptr) {
    land();
    return;
  }
  scene()
      .tweens()
      .DoJump(*box, to->position(), kHandJumpPower, 1, kHandJumpSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete(land);
}

void PLayerView::MoveBoxToScooter() {
  if (isBoxMoving || isBoxFlyingToScooter_) return;
  ScooterView* scooter = ScooterView::instance;
  if (boxOnhandCount <= 0 || scooter == nullptr) {
    onScootrePoint = false;
    return;
  }
  engine::GameObject* hand = SlotAt(boxDummys, boxOnhandCount - 1);
  engine::GameObject* aim = SlotAt(scooter->dummyBoxes, scooter->boxStoredInScooty);
  if (hand == nullptr) return;
  if (aim == nullptr) {
    // The scooter is full: it leaves with what it has and the cook keeps the rest.
    onScootrePoint = false;
    if (scooter->isParked()) {
      scooter->StartCoroutine(scooter->MoveScooterOut(ScooterView::kLoadedWait));
    }
    return;
  }
  engine::GameObject* box =
      scene().pools().Spawn(BoxTemplate(), hand->position(), hand->rotation());
  hand->SetActive(false);
  // Lowered at take-off, so the count again matches the slots still shown in the hand while the
  // box flies.
  boxOnhandCount -= 1;
  isBoxFlyingToScooter_ = true;
  auto land = [this, aim, box] {
    isBoxFlyingToScooter_ = false;
    ScooterView* scooter = ScooterView::instance;
    if (GlobalData::instance != nullptr) GlobalData::instance->isFoodMovingToTable = false;
    aim->SetActive(true);
    Vibrate();
    if (scooter != nullptr) scooter->boxStoredInScooty += 1;
    if (box != nullptr) scene().pools().Return(*box);
    if (boxOnhandCount > 0) {
      Invoke(&PLayerView::MoveBoxToScooter, kNextBoxOut);
      return;
    }
    // Reached only with empty hands: the scooter is sent off even if it has free slots left.
    onScootrePoint = false;
    if (GlobalData::instance != nullptr) GlobalData::instance->isBoxOnHand = false;
    if (scooter != nullptr) {
      scooter->StartCoroutine(scooter->MoveScooterOut(ScooterView::kLoadedWait));
    }
  };
  // The hand has already given up its box, so the landing must still run to credit the scooter.
  if (box == nullptr) {
    land();
    return;
  }
  scene()
      .tweens()
      .DoMove(*box, aim->position(), kScooterMoveSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete(land);
}

void PLayerView::MoveBoxToDriveThrow() {
  DriveThrowView* window = DriveThrowView::instance;
  if (isBoxMoving || window == nullptr) return;
  // Unloading stops one short of the slot list: with 6 slots the limit is 5, so the cook fills
  // slots 0 to 4 and leaves the last one empty.
  const int keep = static_cast<int>(window->dummyBoxes.size()) - 1;
  if (window->boxStored >= keep) {
    // A full counter still serves the waiting car.
    CarsController* cars = Controller::instance ? Controller::instance->carsController : nullptr;
    if (cars != nullptr && !cars->isBoxCollecting) {
      if (CarView* car = cars->CurrentCar()) window->StartCoroutine(window->MoveBoxToCar(car));
    }
    return;
  }
  if (boxOnhandCount <= 0) {
    onDriveThrowPoint = false;
    return;
  }
  engine::GameObject* hand = SlotAt(boxDummys, boxOnhandCount - 1);
  engine::GameObject* aim = SlotAt(window->dummyBoxes, window->boxStored);
  if (hand == nullptr || aim == nullptr) return;
  Show(window->canvus, false);
  engine::GameObject* box =
      scene().pools().Spawn(BoxTemplate(), hand->position(), hand->rotation());
  hand->SetActive(false);
  boxOnhandCount -= 1;
  auto land = [this, box] {
    DriveThrowView* window = DriveThrowView::instance;
    PlayFoodCollecting();
    Vibrate();
    // Returned before the window check, so the box goes back to its pool even if the window has
    // gone.
    if (box != nullptr) scene().pools().Return(*box);
    if (window == nullptr) return;
    // The worker may have taken a box meanwhile: this one fills the slot free now.
    Show(SlotAt(window->dummyBoxes, window->boxStored), true);
    window->boxStored += 1;
    // Compared after the count has risen: with 6 slots, the landing that makes it 5 ends the chain
    // even if the cook still holds boxes.
    const int keep = static_cast<int>(window->dummyBoxes.size()) - 1;
    if (boxOnhandCount > 0 && window->boxStored < keep) {
      Invoke(&PLayerView::MoveBoxToDriveThrow, kNextBoxOut);
      return;
    }
    // When the counter filled up first, both flags stay as they are, because the cook is still
    // carrying boxes.
    if (boxOnhandCount <= 0) {
      onDriveThrowPoint = false;
      if (GlobalData::instance != nullptr) GlobalData::instance->isBoxOnHand = false;
    }
    // Unloading ended (hands empty or counter full): the car at the window gets its boxes.
    CarsController* cars = Controller::instance ? Controller::instance->carsController : nullptr;
    if (cars != nullptr && !cars->isBoxCollecting) {
      if (CarView* car = cars->CurrentCar()) window->StartCoroutine(window->MoveBoxToCar(car));
    }
  };
  // With nothing to animate, the box is credited to the counter immediately, which keeps the
  // counts balanced.
  if (box == nullptr) {
    land();
    return;
  }
  scene()
      .tweens()
      .DoJump(*box, aim->position(), kHandJumpPower, 1, kHandJumpSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete(land);
}

}  // namespace game
