// Scene-file registration of the kitchen scripts: the food machines.
#include "scene/ComponentRegistry.h"

namespace scene {

void RegisterKitchenScripts(ComponentRegistry& r) {
  (void)r;
}

}  // namespace scene
