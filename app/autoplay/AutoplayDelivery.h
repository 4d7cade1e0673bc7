// The autoplay player's drive-thru work: the packaging lesson of the tutorial's last step, then
// food to the packaging table, boxes to the cars whose bubble shows or onto the scooter, and
// the window's and the scooter's money piles.
#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class PackagingView;
}

namespace app {

class AutoplayDelivery {
 public:
  enum class Task { None, Fetch, Drop, TakeBoxes, Window, Scooter, WindowPile, ScooterPile };
  struct Target {
    Task task = Task::None;
    engine::Vec3 where{0.0f};
    float within = 0.3f;
    const game::PackagingView* table = nullptr;  // the packaging table of Drop and TakeBoxes
  };

  explicit AutoplayDelivery(engine::Scene& scene);

  // The step-11 lesson as the label asks for it.
  bool PlanTutorial(std::string_view label, Target& out) const;
  // Boxes in hand to deliver, or a money pile shown.
  bool PlanUrgent(Target& out) const;
  // A packaging round when the dining room needs nothing: food, packing, boxes.
  bool PlanWork(Target& out) const;
  // Whether the task is over; `goalTime` is the seconds since it was chosen.
  bool Done(const Target& target, float goalTime) const;

 private:
  bool IsOpen() const;
  bool CarWaits() const;  // a car at the window shows its bubble and wants more boxes
  bool CounterHasRoom() const;
  bool IsScooterParked() const;
  int Food() const;
  int FoodKind() const;  // the kind in hand, -1 for none
  static bool HasRoomFor(const game::PackagingView& table, int kind);

  engine::Scene& scene_;
  engine::GameObject* driveThru_ = nullptr;
  engine::GameObject* packingTable_ = nullptr;
  engine::GameObject* packingTables_[2] = {nullptr, nullptr};
  engine::GameObject* windowZone_ = nullptr;
  engine::GameObject* windowPile_ = nullptr;
  engine::GameObject* scooter_ = nullptr;
  engine::GameObject* scooterPile_ = nullptr;
  engine::GameObject* grillZone_ = nullptr;
};

}  // namespace app
