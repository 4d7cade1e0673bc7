// Shared run-time flags.
#include "game/frame/GlobalData.h"

namespace game {

// Reports the shared flags to the inspector under their own names; it only reads them, so
// inspecting changes no state.
void GlobalData::Describe(engine::Inspector& out) const {
  out.Field("isRunning", isRunning);
  out.Field("isFoodOnHand", isFoodOnHand);
  out.Field("isBoxOnHand", isBoxOnHand);
  out.Field("isHandFull", isHandFull);
  out.Field("isFoodMovingToTable", isFoodMovingToTable);
  out.Field("isCameraShowingTutorial", isCameraShowingTutorial);
}

}  // namespace game
