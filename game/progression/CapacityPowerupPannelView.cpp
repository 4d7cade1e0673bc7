// The capacity offer panel.
#include "game/progression/CapacityPowerupPannelView.h"

#include "game/player/PLayerView.h"

namespace game {

void CapacityPowerupPannelView::Grant() {
  if (PLayerView::instance) PLayerView::instance->OnCapacityPowerUpStart();
}

}  // namespace game
