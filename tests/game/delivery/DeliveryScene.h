// Test fixture for the drive-thru, the scooter and the boxes: the real restaurant with the
// drive-thru and both packaging tables bought, played through the stick.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/Steering.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiLabel.h"
#include "game/delivery/CarView.h"
#include "game/delivery/CarsController.h"
#include "game/delivery/DriveThrowView.h"
#include "game/delivery/PackagingView.h"
#include "game/delivery/ScooterView.h"
#include "game/frame/Controller.h"
#include "game/frame/GlobalData.h"
#include "game/frame/PathFollowMod.h"
#include "game/frame/SaveKeys.h"
#include "game/player/PLayerView.h"
#include "tests/game/RealScene.h"

namespace game::testing {

class DeliveryScene : public RealScene {
 protected:
  // A store that has bought everything up to the second packaging table, at `step`.
  // `cars` replaces the drive-thru's car templates before the scene starts.
  void LoadStore(int step = 12, int money = 0, std::vector<std::string> carTemplates = {}) {
    for (std::string_view key :
         {SaveKeys::kBurgerUnlocked, SaveKeys::kCashCounterUnlocked, SaveKeys::kHRUnlocked,
          SaveKeys::kUpgradeUnlocked, SaveKeys::kDriveThrowUnlocked,
          SaveKeys::kDeliverTable2Unlocked, SaveKeys::kTableUnlocked[0],
          SaveKeys::kTableUnlocked[1], SaveKeys::kIsTutorialComplete,
          SaveKeys::kFirstTimeFoodCollect, SaveKeys::kFirstTimeCleaning}) {
      store.SetString(key, SaveKeys::kTrue);
    }
    store.SetString(SaveKeys::kFirsTimeServing, SaveKeys::kFalse);
    store.SetInt(SaveKeys::kTutorialState, step);
    store.SetInt(SaveKeys::kVirtualCurrency, money);
    engine::Log::SetMuted(true);
    scene = std::make_unique<engine::Scene>(1);
    scene->SetStore(&store);
    const scene::BuildResult r =
        scene::SceneBuilder::BuildFile(scene::SceneBuilder::DefaultScenePath(), *scene);
    ASSERT_TRUE(r.ok) << r.message;
    if (!carTemplates.empty()) {
      Object("GameManager").GetComponent<CarsController>()->carsPrefab = carTemplates;
    }
    scene->Begin();
    checker = app::InvariantChecker();
    reportedViolations = 0;
    checker.Attach(*scene);
  }
  PLayerView& cook() { return *PLayerView::instance; }
  CarsController& cars() { return *Controller::instance->carsController; }
  DriveThrowView& window() { return *DriveThrowView::instance; }
  ScooterView& scooter() { return *ScooterView::instance; }
  PackagingView& Packing(const char* path = "DriveThru/PackingTable1") {
    return *Object(path).GetComponent<PackagingView>();
  }
  CarView* AtWindow() { return cars().CurrentCar(); }
  std::string Text() {
    const engine::GameObject* o = scene->Find("HUD/InGamePannel/TutorialText");
    return o != nullptr ? o->GetComponent<engine::UiLabel>()->text : std::string("(gone)");
  }
  bool Shown(const char* path) {
    const engine::GameObject* o = scene->Find(path);
    return o != nullptr && o->activeInHierarchy();
  }
  template <class Done>
  bool RunUntil(Done done, float timeout) {
    for (float t = 0.0f; t < timeout; t += 0.02f) {
      if (done()) return true;
      scene->Tick(0.02f);
      CheckInvariants();
    }
    return done();
  }
  // Walks around whatever stands in the way to `target`, as a player with the stick would.
  bool Go(engine::Vec3 target, float within = 0.3f, float timeout = 30.0f) {
    app::Steering steer(*scene);
    steer.SetTarget(target, within);
    engine::GameObject& body = cook().gameObject();
    for (float t = 0.0f; t < timeout; t += 0.02f) {
      const engine::Vec2 axes = steer.Axes(body.position());
      if (steer.arrived()) break;
      scene->input().SetAxes(axes.x, axes.y);
      scene->Tick(0.02f);
      CheckInvariants();
    }
    scene->input().SetAxes(0.0f, 0.0f);
    return steer.arrived();
  }
  bool Go(const char* path, float within = 0.3f) { return Go(Object(path).position(), within); }
  // Puts `n` packed boxes on a packaging table's stack, as its worker would have.
  void StackBoxes(PackagingView& table, int n) {
    table.boxOnTableCount = n;
    for (int i = 0; i < static_cast<int>(table.dummyBoxes.size()); ++i) {
      table.dummyBoxes[i]->SetActive(i < n);
    }
  }
  void GiveBoxes(int n) {
    cook().boxOnhandCount = n;
    for (int i = 0; i < static_cast<int>(cook().boxDummys.size()); ++i) {
      cook().boxDummys[i]->SetActive(i < n);
    }
    GlobalData::instance->isBoxOnHand = n > 0;
  }
  // Keeps the cars where they are, so none reaches the window.
  void HoldCars() {
    cars().CancelInvoke();
    for (const engine::Ref<engine::GameObject>& car : cars().carsWaiting) {
      car->GetComponent<CarView>()->follower()->speed = 0.0f;
    }
  }
  void CounterBoxes(int n) {
    window().boxStored = n;
    for (int i = 0; i < static_cast<int>(window().dummyBoxes.size()); ++i) {
      window().dummyBoxes[i]->SetActive(i < n);
    }
  }
};

}  // namespace game::testing
