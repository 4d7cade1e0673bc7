// The drive-thru window's handing-over chain, its money pile and the Space shortcut that sends
// the waiting car away.
#include "game/delivery/DriveThrowView.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Inspector.h"
#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "game/delivery/CarView.h"
#include "game/delivery/CarsController.h"
#include "game/frame/Controller.h"
#include "game/frame/CurrencyController.h"
#include "game/frame/GameController.h"
#include "game/frame/SlotStack.h"
#include "game/frame/SoundManager.h"
#include "game/frame/UiController.h"
#include "game/player/PLayerView.h"

namespace game {
namespace {

// Passes boxes from the counter to the car at the window, lays out bills for a complete order and
// pays them out. MoveBoxToCar handles one box per run and starts itself again until the order is
// complete, then calls CarView::OnFinishCollection and InstanceMoney. The controller's
// isBoxCollecting tells arriving cars that a chain is running, and chain_ lets Update cut one
// short during its wait. CollectMoney pays the whole pile at once and then shows a few flying
// bills.
constexpr float kBoxGap = 2.0f;
constexpr float kBoxJumpPower = 5.0f;
constexpr float kBoxJumpSeconds = 0.4f;
constexpr engine::Vec3 kBillScale{3.0f, 5.0f, 3.0f};
constexpr float kBillJumpPower = 6.0f;
constexpr float kBillJumpSeconds = 0.3f;

CarsController* Cars() {
  return Controller::instance != nullptr ? Controller::instance->carsController : nullptr;
}

}  // namespace

DriveThrowView::~DriveThrowView() {
  if (instance == this) instance = nullptr;
}

void DriveThrowView::EndHandingOver() {
  if (engine::Animator* worker = workerAnim) worker->SetBool("Pack", false);
  // Clearing the flag is what lets CarView::OnTriggerEnter start a chain for the next car.
  if (CarsController* cars = Cars()) cars->isBoxCollecting = false;
}

engine::Routine DriveThrowView::MoveBoxToCar(CarView* carView) {
  CarsController* cars = Cars();
  if (cars == nullptr || cars->CurrentCar() == nullptr || carView == nullptr) co_return;
  const engine::Ref<CarView> car = carView;
  // Each step remembers the chain number it began with. If that was 3 and Space raised chain_ to 4
  // during the wait, the step leaves without EndHandingOver, which would clear the flag of a chain
  // begun since.
  const unsigned chain = chain_;
  cars->isBoxCollecting = true;
  co_await engine::Wait{kBoxGap};

  // A car sent away with Space ended this chain already; the window may serve another since.
  if (chain != chain_) co_return;
  cars = Cars();
  if (cars == nullptr || car == nullptr || cars->CurrentCar() != car.get()) {
    EndHandingOver();
    co_return;
  }
  if (engine::Animator* worker = workerAnim) worker->SetBool("Pack", true);
  // With an empty counter the chain ends but the car stays, and boxCollected keeps its value, so a
  // later chain goes on with the rest of the order.
  if (boxStored <= 0) {
    Show(canvus, true);
    EndHandingOver();
    co_return;
  }

  // With 3 boxes stored the top one is in slot 2, so the slot is looked up before the count drops.
  engine::GameObject* top = SlotAt(dummyBoxes, boxStored - 1);
  const engine::Vec3 from = top != nullptr ? top->position() : gameObject().position();
  engine::GameObject* box = scene().pools().Spawn(boxPrefab, from, engine::kIdentity);
  if (box != nullptr) {
    engine::Scene* world = &scene();
    const engine::Ref<engine::GameObject> scooterBox = car->boxOfTheScooter;
    engine::Vec3 to = from;
    if (car->isScooter) {
      if (engine::GameObject* pos = car->boxMovePosInScooter) to = pos->position();
    } else if (engine::GameObject* pos = cars->boxMovePos) {
      to = pos->position();
    }
    const bool isScooter = car->isScooter;
    // The callback captures the scene, the box and a Ref to the scooter's box, so it needs neither
    // this view nor the car when the box lands.
    world->tweens()
        .DoJump(*box, to, kBoxJumpPower, 1, kBoxJumpSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([world, box, scooterBox, isScooter] {
          world->pools().Return(*box);
          if (isScooter) Show(scooterBox, true);
        });
  }
  --boxStored;
  Show(top, false);
  ++car->boxCollected;

  if (car->boxCollected < car->totalOrder) {
    StartCoroutine(MoveBoxToCar(car));
    co_return;
  }
  EndHandingOver();
  car->StartCoroutine(car->OnFinishCollection());
  // An ordinary order of 2 boxes gives 12 bills, a special one of 5 gives 30.
  InstanceMoney(car->totalOrder * kBillsPerBox);
}

void DriveThrowView::InstanceMoney(int count) {
  // Bills beyond the free slots are dropped: with 35 of 40 slots filled, a call for 12 shows 5.
  for (int i = 0; i < count && moneyStored < static_cast<int>(moneys.size()); ++i) {
    Show(SlotAt(moneys, moneyStored), true);
    ++moneyStored;
  }
}

engine::Routine DriveThrowView::CollectMoney() {
  if (moneyStored <= 0) co_return;
  const Controller* hub = Controller::instance;
  CurrencyController* money = hub != nullptr ? hub->currencyController : nullptr;
  if (money != nullptr) money->AddMoney(moneyStored * money->perBundelMoney);
  if (hub != nullptr && hub->uiController != nullptr) hub->uiController->UpdateMoneyTexts();
  // Zeroed before the first frame passes, so another call cannot pay the same bills twice, and
  // bills laid out during the flights fill the slots from 0 again.
  moneyStored = 0;
  for (int i = 0; i < kCollectFlights; ++i) {
    if (SoundManager::instance != nullptr) {
      SoundManager::instance->PlaySound(SoundManager::instance->cash);
    }
    if (hub != nullptr && hub->gameController != nullptr) hub->gameController->PlayHaptic();
    engine::GameObject* slot = SlotAt(moneys, i);
    if (slot != nullptr && money != nullptr) {
      if (engine::GameObject* bill =
              scene().pools().Spawn(money->moneyPrefab, slot->position(), slot->rotation())) {
        bill->SetLocalScale(kBillScale);
        const PLayerView* cook = PLayerView::instance;
        const engine::Vec3 to = cook != nullptr && cook->moneyMovePos
                                    ? cook->moneyMovePos->position()
                                    : bill->position();
        engine::Scene* world = &scene();
        world->tweens()
            .DoJump(*bill, to, kBillJumpPower, 1, kBillJumpSeconds)
            .SetEase(engine::Ease::Linear)
            .OnComplete([world, bill] { world->pools().Return(*bill); });
      }
    }
    // A slot filled again during the flights lies below moneyStored and stays visible.
    if (i >= moneyStored) Show(slot, false);
    co_await engine::NextFrame{};
  }
  // Bills that landed while the flights ran are paid with the next visit.
  for (int i = 0; i < static_cast<int>(moneys.size()); ++i) {
    if (i >= moneyStored) Show(SlotAt(moneys, i), false);
  }
}

void DriveThrowView::Update() {
  if (!scene().input().GetKeyDown(engine::Key::Space)) return;
  CarsController* cars = Cars();
  CarView* car = cars != nullptr ? cars->CurrentCar() : nullptr;
  if (car == nullptr) return;
  // The chain handing boxes to this car ends with it, so the next car starts its own.
  if (cars->isBoxCollecting) {
    ++chain_;
    EndHandingOver();
  }
  // A car sent off this way brings no bills, as InstanceMoney is called only at the end of a
  // complete order.
  car->StartCoroutine(car->OnFinishCollection());
}

void DriveThrowView::Describe(engine::Inspector& out) const {
  out.Field("dummyBoxes", static_cast<int>(dummyBoxes.size()));
  out.Field("moneys", static_cast<int>(moneys.size()));
  out.Field("boxPrefab", boxPrefab);
  out.Field("boxStored", boxStored);
  out.Field("moneyStored", moneyStored);
  out.Field("isPacking", workerAnim ? workerAnim->GetBool("Pack") : false);
}

}  // namespace game
