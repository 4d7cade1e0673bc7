// Scene-file registration of the HUD scripts.
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/frame/SimplePopUp.h"
#include "game/frame/Timer.h"
#include "game/frame/UiButtons.h"
#include "game/frame/UiController.h"
#include "game/presentation/SliderView.h"
#include "game/progression/InGamePannelView.h"
#include "scene/ComponentRegistry.h"

namespace scene {

// Registers the HUD types, whose callbacks are mainly long runs of references from a controller to
// its texts, buttons and panels. Each line pairs a key with the member of the same name, and a
// mismatch between two members of one type would compile without complaint, so new lines need
// care.
void RegisterHudScripts(ComponentRegistry& r) {
  using namespace game;

  r.Add<UiController>("UiController", [](UiController& c, FieldReader& f) {
    f.Ref("inGamePannelView", c.inGamePannelView);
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
    // The money display is a list, so one scene can link several texts to the same controller,
    // while the other texts here are single links.
    f.RefList("moneyTexts", c.moneyTexts);
    f.Ref("inputPannel", c.inputPannel);
    f.Ref("inputFieldText", c.inputFieldText);
    f.Ref("incomePannel", c.incomePannel);
    f.Ref("incomeText", c.incomeText);
    // UiButtons below has hapticButton and soundButton keys too. They are fields of a separate
    // component, so wiring them here does not wire them there.
    f.Ref("hapticButton", c.hapticButton);
    f.Ref("hapticOnImage", c.hapticOnImage);
    f.Ref("hapticOffImage", c.hapticOffImage);
    f.Ref("soundButton", c.soundButton);
    f.Ref("soundOnImage", c.soundOnImage);
    f.Ref("soundOffImage", c.soundOffImage);
    // Boost and power-up icons are linked one by one, each under its own key, so adding another
    // kind means a new member and a new line.
    f.Ref("profitBoostIcon", c.profitBoostIcon);
    f.Ref("eatBoostIcon", c.eatBoostIcon);
    f.Ref("speedPowerupsIcon", c.speedPowerupsIcon);
    f.Ref("capacityPowerupsIcon", c.capacityPowerupsIcon);
    f.Ref("noAdsPopUp", c.noAdsPopUp);
    f.Ref("moneystackPannelview", c.moneystackPannelview);
    f.Ref("capacityPowerupPannelView", c.capacityPowerupPannelView);
    f.Ref("speedPowerupPannelView", c.speedPowerupPannelView);
  });

  r.Add<UiButtons>("UiButtons", [](UiButtons& c, FieldReader& f) {
    // These are the buttons themselves, held apart from UiController, which holds the panels and
    // texts.
    f.Ref("settingsButton", c.settingsButton);
    f.Ref("hapticButton", c.hapticButton);
    f.Ref("soundButton", c.soundButton);
    f.Ref("inputFieldOkButton", c.inputFieldOkButton);
    f.Ref("incomePannelOkButton", c.incomePannelOkButton);
    f.Ref("incomePannelAddButton", c.incomePannelAddButton);
    f.Ref("dailyTaskButton", c.dailyTaskButton);
    f.Ref("dailyTaskCloseButton", c.dailyTaskCloseButton);
  });

  r.Add<SimplePopUp>("SimplePopUp",
                     [](SimplePopUp& c, FieldReader& f) { f.Ref("closeButton", c.closeButton); });

  r.Add<Timer>("Timer", [](Timer& c, FieldReader& f) {
    f.Read("timeRemaining", c.timeRemaining);
    // Written as a negated comparison so that NaN is refused too: NaN > 0 is false, whereas a test
    // for <= 0 would let it through. Zero is refused, so a timer cannot start already run out.
    if (!(c.timeRemaining > 0.0f)) f.Fail("timeRemaining", "must be above 0");
    f.Ref("timeText", c.timeText);
  });

  r.Add<InGamePannelView>("InGamePannelView", [](InGamePannelView& c, FieldReader& f) {
    f.Read("boostIntervalTime", c.boostIntervalTime);
    f.Read("boostActiveTime", c.boostActiveTime);
    // Both times may be zero, unlike the timer and slider durations, which must be above it.
    if (c.boostIntervalTime < 0.0f) f.Fail("boostIntervalTime", "must be 0 or above");
    if (c.boostActiveTime < 0.0f) f.Fail("boostActiveTime", "must be 0 or above");
    f.Ref("eatSpeedUpButton", c.eatSpeedUpButton);
    f.Ref("profitSpeedUpButton", c.profitSpeedUpButton);
    f.Ref("profitText", c.profitText);
    f.Ref("eatText", c.eatText);
    f.Ref("slider", c.slider);
    // The star is a template, while the slider and the position it goes with are references to
    // things already in the scene.
    f.ReadTemplate("starUi", c.starUi);
    f.Ref("starSlider", c.starSlider);
    f.Ref("starMovePos", c.starMovePos);
    f.Ref("tutorialText", c.tutorialText);
  });

  r.Add<SliderView>("SliderView", [](SliderView& c, FieldReader& f) {
    // The picture and the icon are two separate images, and both are asked for by engine type.
    f.Ref<engine::UiImage>("image", c.image);
    f.Ref<engine::UiImage>("icon", c.icon);
    f.Read("duration", c.duration);
    // Uses the same negated form as the timer, so zero, negative values and NaN are all refused.
    if (!(c.duration > 0.0f)) f.Fail("duration", "must be above 0");
  });
}

}  // namespace scene
