// Counts what the drive-thru did in a run, from the outside: cars served with their whole
// order, boxes packed onto the packaging tables' stacks and scooter trips.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "game/delivery/CarView.h"
#include "game/delivery/PackagingView.h"

namespace app {

class DeliveryWatch {
 public:
  // Call after Scene::Begin(): it finds the packaging tables once.
  void Attach(engine::Scene& scene);
  // Call after every frame.
  void Poll();

  long carsServed() const { return carsServed_; }    // [Limit: >= 0]
  long boxesPacked() const { return boxesPacked_; }  // [Limit: >= 0]
  long scooterTrips() const { return scooterTrips_; }

 private:
  std::vector<engine::Ref<game::PackagingView>> tables_;
  std::vector<int> lastBoxes_;
  engine::Ref<game::CarView> carAtWindow_;
  bool wasScooterParked_ = true;
  long carsServed_ = 0;
  long boxesPacked_ = 0;
  long scooterTrips_ = 0;
};

}  // namespace app
