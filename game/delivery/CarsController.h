// The drive-thru queue: makes the cars, keeps them in order from the road's start to the window,
// and lets the queue move up when a served car leaves.
#pragma once

#include <string>
#include <vector>

#include "engine/path/BezierPath.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class CarView;

class CarsController : public engine::Component {
 public:
  static constexpr int kSpecialCarIndex = 4;
  static constexpr int kRefillLimit = 5;  // no refill while more cars than this wait
  static constexpr int kRefillsPerSpecial = 6;
  static constexpr float kFirstFillGap = 2.0f;
  static constexpr float kResumeGap = 0.5f;

  std::vector<std::string> carsPrefab;  // pool templates; kSpecialCarIndex is the special car
  std::vector<engine::Ref<engine::GameObject>> carsWaiting;  // front first
  engine::Ref<engine::GameObject> currentCarInCounter;       // the car at the window, or none
  int maxCarCapacity = 4;                                    // cars of the first fill [Limit: >= 1]
  int waitingCarCount = 0;                                   // [Limit: 0 .. kRefillLimit + 1]
  engine::Ref<engine::GameObject> instanPos;
  engine::Ref<engine::GameObject> boxMovePos;
  engine::Ref<engine::BezierPath> path;
  bool isBoxCollecting = false;  // the window is handing boxes to a car
  int carCount = 0;              // refills since the last special car

  void Start() override;
  void Describe(engine::Inspector& out) const override;

  // First fill: one car now and one every 2 s up to maxCarCapacity.
  void InstantiateCar();
  // One refill car after a served car left, unless the queue is long.
  void InstantiateOneCar();
  void ResumeCars();
  engine::Routine WaitAndCall();

  // Removes a car from the queue (it was served or sent away).
  void RemoveFromQueue(const engine::GameObject& car);
  CarView* CurrentCar() const;

 private:
  void MakeCar(int templateIndex);
  int RandomOrdinaryIndex();
};

}  // namespace game
