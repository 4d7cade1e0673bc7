// The power-up rotation: one pickup at a time near the cook (money stack, capacity, speed, and
// round again), each out for a lifetime, then shrunk away and the next placed after a pause.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace game {

class PowerUpsController : public engine::Component {
 public:
  // The kinds, in the order the rotation places them.
  enum Kind { kMoneyStack = 0, kCapacity = 1, kSpeed = 2, kKinds = 3 };
  static constexpr float kSpreadUnits = 7.0f;  // placed within this much of the cook on x and z
  static constexpr float kGrowSeconds = 0.7f;
  static constexpr float kShrinkSeconds = 0.5f;
  static constexpr int kPlacementTries = 16;
  static constexpr float kRingClearance = 2.8f;  // kept this far from a shown unlock ring

  std::string moneyStack;  // templates
  std::string capacityPowerUp;
  std::string speedPowerUp;
  int startInterval = 60;  // seconds from start to the first pause [Limit: >= 0]
  int breakInterval = 30;  // pause before each pickup [Limit: >= 0]
  int despawnTime = 20;    // lifetime of a pickup [Limit: >= 0]

  // Pickups taken through an offer's free button, per kind (reports and dumps).
  std::array<int, kKinds> takenCount{};

  void Start() override;
  void Describe(engine::Inspector& out) const override;

  void StartPowerUps();
  void InstaceMoneyStack() { Spawn(kMoneyStack); }
  void InstanceCapacityPowerUp() { Spawn(kCapacity); }
  void InstanceSpeedPowerUp() { Spawn(kSpeed); }
  engine::Routine DespawnMoneyStack(engine::ObjectRef pickup) {
    return Despawn(kMoneyStack, pickup);
  }
  engine::Routine DespawnCapacityPowerUp(engine::ObjectRef pickup) {
    return Despawn(kCapacity, pickup);
  }
  engine::Routine DespawnSpeedPowerUp(engine::ObjectRef pickup) { return Despawn(kSpeed, pickup); }
  // Drops the pending spawns and starts the rotation again after `startInterval`.
  void ResetToDefault();

  // An offer's free button was pressed: every pending call is dropped; when that leaves the
  // rotation with nothing out and nothing coming, it starts again after `startInterval`.
  void OnPowerUpTaken(Kind kind);
  // Returns the pickup to its pool if `pickup` is still that life of it.
  void ReturnPickup(engine::ObjectRef pickup);

  // The pickup out now, or a null handle.
  engine::ObjectRef currentPickup() const { return current_; }
  bool isPickupOut() const { return isPickupOut_; }

 private:
  void Spawn(Kind kind);
  engine::Routine Despawn(Kind kind, engine::ObjectRef pickup);
  void ScheduleSpawn(Kind kind, float delay);
  engine::Vec3 PickPlace(engine::Vec3 around);
  // Floor on the nav mesh, clear of the shown rings in ringSpots_ (gathered once per placement).
  bool IsFreeFloor(engine::Vec3 point);
  void GatherRingSpots();
  const std::string& TemplateOf(Kind kind) const;

  engine::ObjectRef current_;
  bool isPickupOut_ = false;  // from a spawn until its lifetime ends
  // Where the shown rings stand during one PickPlace: no object moves between its draws, so one
  // look at the scene serves them all. Positions only, never kept past the placement.
  std::vector<engine::Vec3> ringSpots_;
  bool isRingSpotsGathered_ = false;
};

}  // namespace game
