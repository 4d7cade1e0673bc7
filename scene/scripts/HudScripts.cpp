// Scene-file registration of the HUD scripts.
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/frame/UiController.h"
#include "scene/ComponentRegistry.h"

namespace scene {

void RegisterHudScripts(ComponentRegistry& r) {
  using namespace game;

  r.Add<UiController>("UiController", [](UiController& c, FieldReader& f) {
    f.Ref("playerMaxText", c.playerMaxText);
    f.Ref("playerMaxText2", c.playerMaxText2);
    f.Ref("playerMaxText3", c.playerMaxText3);
    f.Ref("food1MaxText", c.food1MaxText);
    f.Ref("food2MaxText", c.food2MaxText);
    f.Ref("food3MaxText", c.food3MaxText);
    f.Ref("waiterUpgradePannel", c.waiterUpgradePannel);
    f.Ref("playerUpgradePannel", c.playerUpgradePannel);
    f.Ref("dailyTaskPannel", c.dailyTaskPannel);
    f.Ref("settingsPannel", c.settingsPannel);
    f.RefList("moneyTexts", c.moneyTexts);
    f.Ref("inputPannel", c.inputPannel);
    f.Ref("inputFieldText", c.inputFieldText);
    f.Ref("incomePannel", c.incomePannel);
    f.Ref("incomeText", c.incomeText);
    f.Ref("hapticButton", c.hapticButton);
    f.Ref("hapticOnImage", c.hapticOnImage);
    f.Ref("hapticOffImage", c.hapticOffImage);
    f.Ref("profitBoostIcon", c.profitBoostIcon);
    f.Ref("eatBoostIcon", c.eatBoostIcon);
    f.Ref("speedPowerupsIcon", c.speedPowerupsIcon);
    f.Ref("capacityPowerupsIcon", c.capacityPowerupsIcon);
    f.Ref("noAdsPopUp", c.noAdsPopUp);
  });
}

}  // namespace scene
