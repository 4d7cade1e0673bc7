// Test fixture for the dining room on the real scene: unlock what a case needs, load, and wait
// for a table's first group to sit down.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/nav/NavAgent.h"
#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"
#include "game/dining/CustomerView.h"
#include "game/dining/CustomersController.h"
#include "game/dining/TableController.h"
#include "game/dining/TableView.h"
#include "game/frame/Controller.h"
#include "game/frame/SaveKeys.h"
#include "tests/game/RealScene.h"

namespace game::testing {

class DiningScene : public RealScene {
 protected:
  void Unlock(std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) store.SetString(key, SaveKeys::kTrue);
  }
  TableView& Table(int n) {
    const std::string path = "Dining/Table" + std::to_string(n);
    return *Object(path.c_str()).GetComponent<TableView>();
  }
  TableController& tables() { return *Controller::instance->tableController; }
  CustomersController& customers() { return *Controller::instance->customersController; }
  // Runs until `done` holds, one frame at a time; false after `timeout` simulated seconds.
  template <class F>
  bool RunUntil(F&& done, float timeout) {
    for (float t = 0.0f; t < timeout; t += 0.02f) {
      if (done()) return true;
      scene->Tick(0.02f);
    }
    return done();
  }
  static bool IsSeated(const CustomerView* c) {
    return c != nullptr && c->agent != nullptr && !c->agent->enabled();
  }
  // Waits until the table's whole group sat down and their one-second eat checks ran.
  bool WaitForGuest(TableView& table) {
    const auto seated = [&] {
      return table.isTableBooked && (table.customerCount == 1 || table.customersInTable == 4);
    };
    if (!RunUntil(seated, 40.0f)) return false;
    Run(1.1f);
    return true;
  }
  // Puts `count` items of the lead customer's kind on the table as the cook's unloading does.
  void PutBurgers(TableView& table, int count) {
    for (int i = 0; i < count; ++i) table.table1FirstFoodDummy[i]->SetActive(true);
    table.firstFoodOnFirstTableCount = count;
    table.isBurgerOnTable = true;
  }
  int BillsInUse() { return scene->pools().InUseCount("MoneyBill"); }
};

}  // namespace game::testing
