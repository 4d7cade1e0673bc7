// The hub: one reference to each scene-wide controller, assigned by the scene, never by code.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class PlayerController;
class WaiterController;
class GameController;
class UiController;
class CustomersController;
class TableController;
class CurrencyController;
class CameraController;
class PowerUpsController;
class CarsController;

class Controller : public engine::Component {
 public:
  static inline Controller* instance = nullptr;

  engine::Ref<PlayerController> playerController;
  engine::Ref<WaiterController> waiterController;
  engine::Ref<GameController> gameController;
  engine::Ref<UiController> uiController;
  engine::Ref<CustomersController> customersController;
  engine::Ref<TableController> tableController;
  engine::Ref<CurrencyController> currencyController;
  engine::Ref<CameraController> cameraController;
  engine::Ref<PowerUpsController> powerUpsController;
  engine::Ref<CarsController> carsController;

  void Awake() override { instance = this; }
  // Unpublished as soon as the object is destroyed, not only when it is freed.
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  ~Controller() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace game
