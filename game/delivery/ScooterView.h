// The delivery scooter: the cook loads boxes onto it, it rides off paying by load, comes back
// empty and parks again; its money pile waits for the cook.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class ScooterView : public engine::Component {
 public:
  static inline ScooterView* instance = nullptr;

  static constexpr int kMoneyPerBill = 5;  // fixed, whatever the bill upgrade
  static constexpr float kLoadedWait = 0.5f;

  std::vector<engine::Ref<engine::GameObject>> dummyBoxes;  // box slots, bottom first
  std::vector<engine::Ref<engine::GameObject>> moneys;      // bill slots of the pile
  int boxStoredInScooty = 0;                                // [Limit: 0 .. dummyBoxes size]
  engine::Ref<engine::GameObject> scoterEndPos;
  engine::Ref<engine::GameObject> scoterStartPos;
  engine::Vec3 originalPos{0.0f};  // parking position
  int moneyStored = 0;             // [Limit: 0 .. moneys size]

  ~ScooterView() override;
  // Unpublished as soon as the object is destroyed, not only when it is freed.
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void Awake() override { instance = this; }
  void Describe(engine::Inspector& out) const override;

  engine::Routine MoveScooterOut(float waitTime);
  void MoveScooterIn();
  void InstanceMoney();
  void CollectMoney();

  // Bills a trip of `boxes` pays.
  static int BillsFor(int boxes);
  // Parked with its loading zone on.
  bool isParked() const;

 private:
  void SetCollider(bool isOn);

  bool called = false;  // this trip has paid
};

}  // namespace game
