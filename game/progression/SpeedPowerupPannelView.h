// The speed offer panel: its free button makes the cook walks faster for a while.
#pragma once

#include "game/progression/PowerupOfferPannel.h"

namespace game {

class SpeedPowerupPannelView : public PowerupOfferPannel {
 public:
  SpeedPowerupPannelView() : PowerupOfferPannel(PowerUpsController::kSpeed) {}

 protected:
  void Grant() override;
};

}  // namespace game
