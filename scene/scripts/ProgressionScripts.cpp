// Scene-file registration of the progression scripts: unlock registry and rings, daily tasks.
#include <string>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/progression/AllLockAndUnlockView.h"
#include "game/progression/CapacityPowerupPannelView.h"
#include "game/progression/CapacityPowerupView.h"
#include "game/progression/DailyTaskView.h"
#include "game/progression/MoneyStackView.h"
#include "game/progression/MoneystackPannelview.h"
#include "game/progression/PowerUpsController.h"
#include "game/progression/RedialProgressBar.h"
#include "game/progression/SpeedPowerupPannelView.h"
#include "game/progression/SpeedpowerupView.h"
#include "scene/ComponentRegistry.h"

namespace scene {

// Ties scene-file names to component types: each Add pairs a type name with a function that fills
// that component's members from a FieldReader. Plain values go through Read, links to other scene
// items through Ref, and cash, effects and power-ups through ReadTemplate. Range checks sit in the
// same function after the read they depend on, since they test the member and not the file text.
// The quoted keys form the contract with scene files, so they keep their spelling even when it is
// odd, and renaming a C++ member does not call for a new key.
void RegisterProgressionScripts(ComponentRegistry& r) {
  using namespace game;

  // The names from table to cokeUpgradeBar are read here as plain values that belong to one bar.
  // AllLockAndUnlockView uses some of the same names, such as table1 and hr, for links, so the
  // same key needs a different kind of entry under each component.
  r.Add<RedialProgressBar>("RedialProgressBar", [](RedialProgressBar& c, FieldReader& f) {
    f.ReadTemplate("cash", c.cash);
    f.Ref("effectImage", c.effectImage);
    f.Ref("moneyIcon", c.moneyIcon);
    f.Ref("moneyIconOrgPos", c.moneyIconOrgPos);
    f.Ref("fillImage", c.fillImage);
    f.Ref("unlockObject", c.unlockObject);
    f.Ref("priceText", c.priceText);
    f.ReadTemplate("effect", c.effect);
    f.Read("onBar", c.onBar);
    f.Read("price", c.price);
    // Zero passes, so a bar may cost nothing; -1 is reported under the price key.
    if (c.price < 0) f.Fail("price", "must be 0 or above");
    f.Read("table", c.table);
    f.Read("burger", c.burger);
    f.Read("fries", c.fries);
    f.Read("coke", c.coke);
    f.Read("table1", c.table1);
    f.Read("table2", c.table2);
    f.Read("table3", c.table3);
    f.Read("table4", c.table4);
    f.Read("table5", c.table5);
    f.Read("table6", c.table6);
    f.Read("table7", c.table7);
    f.Read("specialTable", c.specialTable);
    f.Read("hr", c.hr);
    f.Read("upgrade", c.upgrade);
    f.Read("cashCounter", c.cashCounter);
    f.Read("driveThrow", c.driveThrow);
    f.Read("deliverLand", c.deliverLand);
    f.Read("packtable2", c.packtable2);
    f.Read("newland", c.newland);
    f.Read("door", c.door);
    f.Read("cashCounterUpgradeBar", c.cashCounterUpgradeBar);
    f.Read("burgerUpgradeBar", c.burgerUpgradeBar);
    f.Read("friesUpgradebar", c.friesUpgradebar);
    f.Read("cokeUpgradeBar", c.cokeUpgradeBar);
    f.Read("fillSpeed", c.fillSpeed);
    // The smallest accepted speed is 1, so zero and negative values are reported here.
    if (c.fillSpeed < 1) f.Fail("fillSpeed", "must be at least 1");
  });
  // Most entries come in pairs: the thing that is unlocked and the point or bar where it is
  // bought. The two lands take three links instead, for the locked look, the unlocked look and the
  // point.
  r.Add<AllLockAndUnlockView>("AllLockAndUnlockView", [](AllLockAndUnlockView& c, FieldReader& f) {
    f.Read("totalObjectToUnlock", c.totalObjectToUnlock);
    if (c.totalObjectToUnlock < 0) f.Fail("totalObjectToUnlock", "must be 0 or above");
    f.Ref("burgerCurt", c.burgerCurt);
    f.Ref("friesCurt", c.friesCurt);
    f.Ref("cokeCurt", c.cokeCurt);
    // A paid ring removes its own object during play, after which the link to it reads as null.
    // Code that uses an unlock point from this registry must therefore test it first, even when
    // the scene file filled it.
    f.Ref("burgerUnlockPoint", c.burgerUnlockPoint);
    f.Ref("friesUnlockPoint", c.friesUnlockPoint);
    f.Ref("cokeUnlockPoint", c.cokeUnlockPoint);
    f.Ref("hr", c.hr);
    f.Ref("hrUnlockPoint", c.hrUnlockPoint);
    f.Ref("upgrade", c.upgrade);
    f.Ref("upgradeUnlockPoint", c.upgradeUnlockPoint);
    f.Ref("deliverLandLocked", c.deliverLandLocked);
    f.Ref("deliverLandUnlocked", c.deliverLandUnlocked);
    f.Ref("packtable2UnlockPoint", c.packtable2UnlockPoint);
    f.Ref("table1", c.table1);
    f.Ref("table2", c.table2);
    f.Ref("table3", c.table3);
    f.Ref("table4", c.table4);
    f.Ref("table5", c.table5);
    f.Ref("table6", c.table6);
    f.Ref("table7", c.table7);
    f.Ref("specialTable", c.specialTable);
    f.Ref("packingTable1", c.packingTable1);
    f.Ref("packingTable2", c.packingTable2);
    f.Ref("table1UnlockPoint", c.table1UnlockPoint);
    f.Ref("table2UnlockPoint", c.table2UnlockPoint);
    f.Ref("table3UnlockPoint", c.table3UnlockPoint);
    f.Ref("table4UnlockPoint", c.table4UnlockPoint);
    f.Ref("table5UnlockPoint", c.table5UnlockPoint);
    f.Ref("table6UnlockPoint", c.table6UnlockPoint);
    f.Ref("table7UnlockPoint", c.table7UnlockPoint);
    f.Ref("doorUnlockPoint", c.doorUnlockPoint);
    f.Ref("newLandLocked", c.newLandLocked);
    f.Ref("newLandUnLocked", c.newLandUnLocked);
    f.Ref("newLandUnlockPoint", c.newLandUnlockPoint);
    f.Ref("cashCounter", c.cashCounter);
    f.Ref("driveThrow", c.driveThrow);
    f.Ref("cashCounterUnlockBar", c.cashCounterUnlockBar);
    f.Ref("driveThrowUnlockBar", c.driveThrowUnlockBar);
    f.Ref("specialTableUnlockPoint", c.specialTableUnlockPoint);
    f.Ref("deliverLandUnlockPoint", c.deliverLandUnlockPoint);
    f.Read("totaltableUnlocked", c.totaltableUnlocked);
  });
  r.Add<PowerUpsController>("PowerUpsController", [](PowerUpsController& c, FieldReader& f) {
    f.ReadTemplate("moneyStack", c.moneyStack);
    f.ReadTemplate("capacityPowerUp", c.capacityPowerUp);
    f.ReadTemplate("speedPowerUp", c.speedPowerUp);
    f.Read("startInterval", c.startInterval);
    f.Read("breakInterval", c.breakInterval);
    f.Read("despawnTime", c.despawnTime);
    // The three times are tested one by one so that a report names the key at fault. Zero is
    // accepted for each of them.
    if (c.startInterval < 0) f.Fail("startInterval", "must be 0 or above");
    if (c.breakInterval < 0) f.Fail("breakInterval", "must be 0 or above");
    if (c.despawnTime < 0) f.Fail("despawnTime", "must be 0 or above");
  });
  r.Add<MoneyStackView>("MoneyStackView", [](MoneyStackView& c, FieldReader& f) {
    f.Ref("totalMoneyText", c.totalMoneyText);
  });
  // This component and the next take no values from the scene, so their functions are empty. The
  // Add calls still matter, because they make the type names known to the registry.
  r.Add<CapacityPowerupView>("CapacityPowerupView", [](CapacityPowerupView&, FieldReader&) {});
  r.Add<SpeedpowerupView>("SpeedpowerupView", [](SpeedpowerupView&, FieldReader&) {});
  // Of the three power-up panels only this one also takes a money label; the other two bind just
  // their close and free buttons.
  r.Add<MoneystackPannelview>("MoneystackPannelview", [](MoneystackPannelview& c, FieldReader& f) {
    f.Ref("closeButton", c.closeButton);
    f.Ref("freeButton", c.freeButton);
    f.Ref("totalMoneyText", c.totalMoneyText);
  });
  r.Add<CapacityPowerupPannelView>("CapacityPowerupPannelView",
                                   [](CapacityPowerupPannelView& c, FieldReader& f) {
                                     f.Ref("closeButton", c.closeButton);
                                     f.Ref("freeButton", c.freeButton);
                                   });
  r.Add<SpeedPowerupPannelView>("SpeedPowerupPannelView",
                                [](SpeedPowerupPannelView& c, FieldReader& f) {
                                  f.Ref("closeButton", c.closeButton);
                                  f.Ref("freeButton", c.freeButton);
                                });
  r.Add<DailyTaskView>("DailyTaskView", [](DailyTaskView& c, FieldReader& f) {
    // The four wave keys do not share one pattern of capitals or spelling, so they are written out
    // by hand, unlike the task keys below, which are built in a loop.
    f.Ref("firstWave", c.firstWave);
    f.Ref("SecondWave", c.SecondWave);
    f.Ref("ThirdWave", c.ThirdWave);
    f.Ref("FourthdWave", c.FourthdWave);
    // Walks the whole tasks grid, waves outside and tasks inside, so raising kWaves or kTasks
    // makes the loop look for more keys in the scene file.
    for (int w = 0; w < DailyTaskView::kWaves; ++w) {
      for (int t = 0; t < DailyTaskView::kTasks; ++t) {
        // Keys count from 1 while the array counts from 0. With w = 1 and t = 0 the name is
        // "wave2task1", and its "wave2task1ProgressText" fills tasks[1][0].
        const std::string name = "wave" + std::to_string(w + 1) + "task" + std::to_string(t + 1);
        // Must stay a reference: a copy would take the three links and be dropped at the end of
        // the pass, leaving the component's grid unfilled.
        DailyTaskView::TaskUi& ui = c.tasks[w][t];
        f.Ref(name + "ProgressText", ui.progressText);
        f.Ref(name + "ProgressPannel", ui.progressPannel);
        f.Ref(name + "ClaimButton", ui.claimButton);
      }
    }
  });
}

}  // namespace scene
