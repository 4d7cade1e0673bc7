// The drive-thru window: the counter the cook stacks boxes on, its worker who hands them to the
// car at the window one by one, and the window's money pile.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class CarView;

class DriveThrowView : public engine::Component {
 public:
  static inline DriveThrowView* instance = nullptr;

  static constexpr int kBillsPerBox = 6;
  static constexpr int kCollectFlights = 10;

  engine::Ref<engine::Animator> workerAnim;                 // bool "Pack" while handing over
  std::vector<engine::Ref<engine::GameObject>> dummyBoxes;  // counter slots, bottom first
  std::vector<engine::Ref<engine::GameObject>> moneys;      // bill slots [Limit: size >= 10]
  std::string boxPrefab;                                    // pool template of a flying box
  engine::Ref<engine::GameObject> canvus;  // hint: a car waits and the counter is empty
  int boxStored = 0;                       // [Limit: 0 .. dummyBoxes size - 1]
  int moneyStored = 0;                     // [Limit: 0 .. moneys size]

  ~DriveThrowView() override;
  // Unpublished as soon as the object is destroyed, not only when it is freed.
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void Awake() override { instance = this; }
  void Update() override;
  void Describe(engine::Inspector& out) const override;

  // Hands one box to the car at the window 2 s from now, and chains itself until its order is
  // complete or the counter is empty.
  engine::Routine MoveBoxToCar(CarView* carView);
  void InstanceMoney(int count);
  engine::Routine CollectMoney();

 private:
  void EndHandingOver();

  unsigned chain_ = 0;  // bumped when a car leaves mid-chain, so that chain's next step ends
};

}  // namespace game
