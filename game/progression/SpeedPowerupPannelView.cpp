// The speed offer panel.
#include "game/progression/SpeedPowerupPannelView.h"

#include "game/player/PlayerMovement.h"

namespace game {

void SpeedPowerupPannelView::Grant() {
  if (PlayerMovement::instance) PlayerMovement::instance->OnSpeedPowerUpStart();
}

}  // namespace game
