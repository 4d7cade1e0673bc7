// Shared steps of the food and box flights.
#include "game/kitchen/FlightSteps.h"

#include <glm/geometric.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "game/delivery/PackagingView.h"
#include "game/frame/Controller.h"
#include "game/frame/GameController.h"
#include "game/frame/GlobalData.h"
#include "game/frame/SlotStack.h"
#include "game/frame/UiController.h"
#include "game/kitchen/CoockerView.h"
#include "game/player/PLayerView.h"

namespace game {
namespace {

// Runs a flight's stages on behalf of the flight components: the per-frame move toward a hand
// slot, the landing that updates the cook's counters, slot visuals and global flags, and the exit
// that strips the flight component and retires the object. Both landings finish in EndFlight, so a
// caller must treat its flight as over when they return, and must itself prevent a second landing
// because nothing here detects one. A counter doubles as the next slot index: a stack of n items
// fills slots 0 to n-1.
constexpr float kEffectSeconds = 2.0f;

void Vibrate() {
  if (Controller::instance != nullptr && Controller::instance->gameController != nullptr) {
    Controller::instance->gameController->PlayHaptic();
  }
}

engine::GameObject* MaxSign(int kind) {
  const UiController* ui = Controller::instance ? Controller::instance->uiController : nullptr;
  if (ui == nullptr) return nullptr;
  return kind == 0 ? ui->playerMaxText : kind == 1 ? ui->playerMaxText2 : ui->playerMaxText3;
}

}  // namespace

void FlightSteps::FlyToward(engine::GameObject& self, const engine::GameObject* target, float speed,
                            float deltaTime) {
  if (target == nullptr) return;
  const engine::Vec3 from = self.position();
  const engine::Vec3 to = target->position();
  const engine::Vec3 d = to - from;
  const float distance = glm::length(d);
  const float step = speed * deltaTime;
  // The clamp stops a long frame from overshooting the slot and swinging round it. At speed 35 and
  // a 0.02 s frame the step is 0.7: from 1.4 away the object covers half the gap, from 0.5 away it
  // lands exactly. A distance of zero takes the same branch, so the division never sees it.
  self.SetPosition(distance <= step || distance <= 0.0f ? to : from + d * (step / distance));
}

engine::GameObject* FlightSteps::HandSlot(const PLayerView& cook, int kind, int index) {
  if (kind == 0) return SlotAt(cook.firstFoodDummys, index);
  if (kind == 1) return SlotAt(cook.secondFoodDummys, index);
  return SlotAt(cook.thirdFoodDummys, index);
}

int& FlightSteps::OnHand(PLayerView& cook, int kind) {
  return kind == 0   ? cook.firstFoodOnhand
         : kind == 1 ? cook.secondFoodOnhand
                     : cook.thirdFoodOnhand;
}

void FlightSteps::LandFood(engine::Component& flight, PLayerView& cook, int kind, int targetBox,
                           bool isDirect) {
  // A reference, so the increment below writes the cook's own counter.
  int& onHand = OnHand(cook, kind);
  if (onHand < cook.maxFoodOnHand) {
    engine::Scene& scene = flight.scene();
    if (!isDirect && !cook.onHandEffect.empty()) {
      // The sparkle uses the slot chosen when the flight began, while the item itself appears at
      // the current count; the two differ if another item landed in between.
      if (const engine::GameObject* slot = HandSlot(cook, kind, targetBox)) {
        if (engine::GameObject* effect =
                scene.pools().Spawn(cook.onHandEffect, slot->position(), engine::kIdentity)) {
          scene.pools().Return(*effect, kEffectSeconds);
        }
      }
    }
    // Shown before the count grows: with 2 carried, slots 0 and 1 are taken, so this item fills
    // slot 2 and the count becomes 3.
    Show(HandSlot(cook, kind, onHand), true);
    onHand += 1;
    // Food in hand, whoever brought it: the carrying rules read this flag.
    if (GlobalData::instance != nullptr) GlobalData::instance->isFoodOnHand = true;
    Vibrate();
    if (onHand < cook.maxFoodOnHand && !isDirect) {
      if (kind == 0) cook.MoveFirstFoodToHand();
      if (kind == 1) cook.MoveFriesToHand();
      if (kind == 2) cook.MoveCockeToHand();
    }
    // The guard above admits only counts below the limit, so equality is met just on the landing
    // that fills the stack.
    if (onHand == cook.maxFoodOnHand) {
      Show(MaxSign(kind), true);
      if (GlobalData::instance != nullptr) GlobalData::instance->isHandFull = true;
      // A direct flight too restarts only an idle machine: a second cook chain would double
      // the machine's pace.
      if (CoockerView* machines = CoockerView::instance) {
        // Bound by reference so that setting it below marks this kind's machine as busy.
        bool& isCooking = kind == 0   ? machines->isBurgerCooking
                          : kind == 1 ? machines->isFriesCooking
                                      : machines->isCokeCooking;
        if (!isCooking) {
          if (kind == 0) machines->CoockFirstFoodAndStack();
          if (kind == 1) machines->CoockSecondFoodAndStack();
          if (kind == 2) machines->CoockThirdFoodAndStack();
          isCooking = true;
        }
      }
    }
  }
  // Also reached when the hand was full: the item is not counted, but it still leaves the scene.
  EndFlight(flight);
}

void FlightSteps::LandBox(engine::Component& flight, PLayerView& cook) {
  Show(SlotAt(cook.boxDummys, cook.boxOnhandCount), true);
  cook.boxOnhandCount += 1;
  if (GlobalData::instance != nullptr) GlobalData::instance->isBoxOnHand = true;
  Vibrate();
  engine::GameObject* tableObject = cook.DeliveryTableNo;
  if (PackagingView* table =
          tableObject != nullptr ? tableObject->GetComponent<PackagingView>() : nullptr) {
    // The count has already risen, so with room for 4 the landing of the fourth box requests no
    // fifth.
    if (table->boxOnTableCount > 0 && cook.boxOnhandCount < cook.maxBoxOnhandCount &&
        cook.onBoxPoint) {
      cook.CallMoveBoxToHand();
    }
    if (table->HasFood() && !table->isPacking) table->InstantiateBoxUpdate();
  }
  // MovingBox raises this flag when enabled; while it is set, MoveBoxToScooter and
  // MoveBoxToDriveThrow return at once.
  cook.isBoxMoving = false;
  EndFlight(flight);
}

void FlightSteps::EndFlight(engine::Component& flight) {
  // Scene and object are fetched before the component is removed, because the flight must not be
  // relied on afterwards.
  engine::Scene& scene = flight.scene();
  engine::GameObject& object = flight.gameObject();
  scene.RemoveComponent(flight);
  if (scene.pools().IsPooled(object)) {
    scene.pools().Return(object);
  } else {
    object.SetActive(false);
  }
}

}  // namespace game
