// The drive-thru queue: first fill, refills with a special car now and then, and the queue
// moving up front first.
#include "game/delivery/CarsController.h"

#include <algorithm>

#include "engine/core/Inspector.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "game/delivery/CarView.h"
#include "game/frame/PathFollowMod.h"
#include "game/progression/AllLockAndUnlockView.h"

namespace game {

// Fills the queue, refills it and sets it moving again. Start makes the first car if the
// drive-thru is unlocked, and InstantiateCar then repeats itself until enough cars wait. Later
// cars come from InstantiateOneCar, at most one for each finished car. Both ways lead through
// MakeCar, which adds at the back of carsWaiting, while ResumeCars works from the front.
void CarsController::Start() {
  carsWaiting.reserve(kRefillLimit + 2);
  if (AllLockAndUnlockView::instance != nullptr &&
      AllLockAndUnlockView::instance->IsDriveThrowUnlocked()) {
    InstantiateCar();
  }
}

int CarsController::RandomOrdinaryIndex() {
  // The last template is never a random pick.
  const int choices = static_cast<int>(carsPrefab.size()) - 1;
  // With one template or none the answer is 0; MakeCar turns that down when the list is empty.
  if (choices <= 0) return 0;
  return scene().random().Range(0, choices);
}

void CarsController::MakeCar(int templateIndex) {
  if (templateIndex < 0 || templateIndex >= static_cast<int>(carsPrefab.size())) return;
  const engine::GameObject* at = instanPos;
  engine::GameObject* car =
      scene().pools().Spawn(carsPrefab[static_cast<std::size_t>(templateIndex)],
                            at != nullptr ? at->position() : engine::Vec3{0.0f}, engine::kIdentity);
  if (car == nullptr) return;
  if (PathFollowMod* follower = car->GetComponent<PathFollowMod>()) {
    follower->pathCreator = path;
    follower->Place();
  }
  // Count and list grow together, and only once a car was spawned; CarView::OnFinishCollection
  // takes the car out of both.
  ++waitingCarCount;
  carsWaiting.emplace_back(car);
}

void CarsController::InstantiateCar() {
  MakeCar(RandomOrdinaryIndex());
  // With a capacity of 4 the cars come at 0, 2, 4 and 6 s if none leaves meanwhile. A failed spawn
  // leaves the count as it was, so the call repeats.
  if (waitingCarCount < maxCarCapacity) Invoke(&CarsController::InstantiateCar, kFirstFillGap);
}

void CarsController::InstantiateOneCar() {
  if (waitingCarCount > kRefillLimit) return;
  int index = 0;
  // carCount starts at 0, so the first six refills are ordinary and the seventh is special. The
  // special one itself counts as 1, so five ordinary refills follow before the next.
  if (carCount >= kRefillsPerSpecial) {
    index = kSpecialCarIndex;
    carCount = 1;
  } else {
    index = RandomOrdinaryIndex();
    ++carCount;
  }
  MakeCar(index);
}

void CarsController::ResumeCars() {
  StartCoroutine(WaitAndCall());
}

engine::Routine CarsController::WaitAndCall() {
  // The list may change while this waits, so the count is read again every step.
  for (std::size_t i = 0; i < carsWaiting.size(); ++i) {
    if (engine::GameObject* object = carsWaiting[i]) {
      if (CarView* car = object->GetComponent<CarView>()) {
        // Front first, half a second apart: CarDetector would stop a car again while the one ahead
        // still stands.
        car->Resume();
      }
    }
    co_await engine::Wait{kResumeGap};
  }
}

void CarsController::RemoveFromQueue(const engine::GameObject& car) {
  const auto it =
      std::find_if(carsWaiting.begin(), carsWaiting.end(),
                   [&car](const engine::Ref<engine::GameObject>& r) { return r.get() == &car; });
  if (it != carsWaiting.end()) carsWaiting.erase(it);
}

CarView* CarsController::CurrentCar() const {
  engine::GameObject* car = currentCarInCounter;
  return car != nullptr && car->activeInHierarchy() ? car->GetComponent<CarView>() : nullptr;
}

void CarsController::Describe(engine::Inspector& out) const {
  out.Field("carsWaiting", static_cast<int>(carsWaiting.size()));
  out.Field("currentCarInCounter", currentCarInCounter ? currentCarInCounter->Path() : "");
  out.Field("maxCarCapacity", maxCarCapacity);
  out.Field("waitingCarCount", waitingCarCount);
  out.Field("isBoxCollecting", isBoxCollecting);
  out.Field("carCount", carCount);
}

}  // namespace game
