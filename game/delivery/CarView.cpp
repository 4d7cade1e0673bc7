// One drive-thru car's life: set up fresh from the pool, stopped in the queue or at the window,
// served and driven off.
#include "game/delivery/CarView.h"

#include <string>

#include "engine/core/Inspector.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Tween.h"
#include "engine/ui/UiLabel.h"
#include "game/delivery/CarsController.h"
#include "game/delivery/DriveThrowView.h"
#include "game/frame/Controller.h"
#include "game/frame/PathFollowMod.h"
#include "game/frame/SlotStack.h"

namespace game {
namespace {

// Runs one car from spawn to its return to the pool. OnEnable resets it for a new trip, StopCar
// and Resume halt and restart it in the queue, and OnTriggerEnter claims the window and starts the
// handing-over chain. A complete order or the Space key leads to OnFinishCollection, which frees
// the window, asks for a refill and then gets the queue moving. The path follower's speed and the
// body collider's enabled flag together carry the car's driving state.
constexpr float kBubbleSeconds = 0.3f;
constexpr float kPoolAfterServed = 6.0f;
constexpr float kDriveOnAfter = 1.0f;

CarsController* Cars() {
  return Controller::instance != nullptr ? Controller::instance->carsController : nullptr;
}

}  // namespace

PathFollowMod* CarView::follower() const {
  return gameObject().GetComponent<PathFollowMod>();
}

engine::Collider* CarView::bodyCollider() const {
  return gameObject().GetComponent<engine::Collider>();
}

void CarView::SetSpeed(float speed) {
  if (PathFollowMod* f = follower()) f->speed = speed;
}

void CarView::OnEnable() {
  if (engine::Collider* body = bodyCollider()) body->SetEnabled(true);
  SetSpeed(orgSpeed);
  if (PathFollowMod* f = follower()) f->distanceTravelled = 0.0f;
  Show(backSide, true);
  orderReceived = false;
  boxCollected = 0;
  if (isScooter) {
    totalOrder = kScooterOrder;
    Show(boxOfTheScooter, false);
  } else {
    totalOrder = isSpecialCar ? kSpecialOrder : kOrdinaryOrder;
  }
  if (engine::UiLabel* text = oredrText) text->SetText(std::to_string(totalOrder));
  if (engine::GameObject* bubble = orderImage) {
    // A tween left from the last use would go on writing the scale, so it is killed before the
    // bubble is set to zero.
    scene().tweens().KillAll(*bubble);
    bubble->SetLocalScale(engine::Vec3{0.0f});
  }
}

void CarView::StopCar() {
  SetSpeed(0.0f);
  if (engine::Collider* body = bodyCollider()) body->SetEnabled(false);
}

void CarView::Resume() {
  SetSpeed(orgSpeed);
  if (engine::Collider* body = bodyCollider()) body->SetEnabled(true);
}

bool CarView::isStanding() const {
  const PathFollowMod* f = follower();
  // A car without a path follower counts as standing, so CarDetector still stops the car behind
  // it.
  return f == nullptr || f->speed <= 0.0f;
}

void CarView::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag != "Stop Collider") return;
  // The car's own rear detector reports here too: a served car driving off with its body
  // switched off passes the stop zone with it, and must not stop there again.
  const engine::Collider* body = bodyCollider();
  if (body == nullptr || !body->enabled()) return;
  CarsController* cars = Cars();
  // The car that already holds the window is ignored, so a repeated trigger does not start a
  // second chain for it.
  if (cars == nullptr || cars->currentCarInCounter.get() == &gameObject()) return;
  cars->currentCarInCounter = &gameObject();
  SetSpeed(0.0f);
  if (engine::GameObject* bubble = orderImage) {
    scene().tweens().DoScale(*bubble, 1.0f, kBubbleSeconds).SetEase(engine::Ease::OutBack);
  }
  if (!cars->isBoxCollecting && DriveThrowView::instance != nullptr) {
    StartCoroutine(DriveThrowView::instance->MoveBoxToCar(this));
  }
}

engine::Routine CarView::OnFinishCollection() {
  CarsController* cars = Cars();
  Show(backSide, false);
  if (engine::GameObject* bubble = orderImage) {
    scene().tweens().KillAll(*bubble);
    scene().tweens().DoScale(*bubble, 0.0f, kBubbleSeconds).SetEase(engine::Ease::InBack);
  }
  if (engine::Collider* body = bodyCollider()) body->SetEnabled(false);
  // The delay counts from here, so after the 1 s wait below the car has about 5 s to drive away.
  scene().pools().Return(gameObject(), kPoolAfterServed);
  if (cars != nullptr) {
    // The car leaves the list before ResumeCars runs, as Resume would switch its body back on. The
    // count drops before the refill check: with 6 cars waiting it falls to 5, which the limit of 5
    // still lets through, and the new car makes 6 again.
    cars->RemoveFromQueue(gameObject());
    --cars->waitingCarCount;
    if (cars->currentCarInCounter.get() == &gameObject()) cars->currentCarInCounter.Reset();
    cars->InstantiateOneCar();
  }
  orderReceived = true;

  co_await engine::Wait{kDriveOnAfter};
  SetSpeed(orgSpeed);
  if (CarsController* stillCars = Cars()) stillCars->ResumeCars();
}

void CarView::Describe(engine::Inspector& out) const {
  out.Field("orgSpeed", orgSpeed);
  out.Field("totalOrder", totalOrder);
  out.Field("boxCollected", boxCollected);
  out.Field("orderReceived", orderReceived);
  out.Field("isScooter", isScooter);
  out.Field("isSpecialCar", isSpecialCar);
}

}  // namespace game
