// The hub: one reference to each scene-wide controller, assigned by the scene, never by code.
#pragma once

#include "engine/scene/Component.h"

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

  PlayerController* playerController = nullptr;
  WaiterController* waiterController = nullptr;
  GameController* gameController = nullptr;
  UiController* uiController = nullptr;
  CustomersController* customersController = nullptr;
  TableController* tableController = nullptr;
  CurrencyController* currencyController = nullptr;
  CameraController* cameraController = nullptr;
  PowerUpsController* powerUpsController = nullptr;
  CarsController* carsController = nullptr;

  void Awake() override { instance = this; }
  ~Controller() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace game
