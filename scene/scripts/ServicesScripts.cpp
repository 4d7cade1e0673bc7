// Scene-file registration of the ads and analytics services. Ad unit ids and keys are settings
// of the services file, never of the scene.
#include "engine/ui/UiLabel.h"
#include "game/services/AdService.h"
#include "game/services/AnalyticsService.h"
#include "scene/ComponentRegistry.h"

namespace scene {

void RegisterServicesScripts(ComponentRegistry& r) {
  using namespace game;

  r.Add<AdService>("AdService", [](AdService& c, FieldReader& f) {
    f.Read("enable", c.enable);
    f.Read("debug", c.debug);
    f.Ref<engine::UiLabel>("debugText", c.debugText);
  });
  r.Add<AnalyticsService>("AnalyticsService", [](AnalyticsService&, FieldReader&) {});
}

}  // namespace scene
