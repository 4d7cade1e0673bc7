// The capacity offer panel: its free button makes the cook carries more for a while.
#pragma once

#include "game/progression/PowerupOfferPannel.h"

namespace game {

class CapacityPowerupPannelView : public PowerupOfferPannel {
 public:
  CapacityPowerupPannelView() : PowerupOfferPannel(PowerUpsController::kCapacity) {}

 protected:
  void Grant() override;
};

}  // namespace game
