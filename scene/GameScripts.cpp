// The game scripts the scene file may name: each subsystem registers its own.
#include "scene/ComponentRegistry.h"

namespace scene {

void RegisterGameScripts(ComponentRegistry& r) {
  RegisterFrameScripts(r);
  RegisterPlayerScripts(r);
  RegisterKitchenScripts(r);
  RegisterDiningScripts(r);
  RegisterProgressionScripts(r);
  RegisterHudScripts(r);
  RegisterDeliveryScripts(r);
  RegisterTutorialScripts(r);
  RegisterStaffScripts(r);
  RegisterServicesScripts(r);
}

}  // namespace scene
