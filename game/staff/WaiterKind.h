// What one food kind means to a waiter: its hand stack, its machine's stack and operations, and
// the table and packaging-table stacks it fills.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/staff/WaiterView.h"

namespace game {

class CoockerView;

struct WaiterView::Kind {
  int& onHand;
  std::vector<engine::Ref<engine::GameObject>>& handSlots;
  bool& isGoingFor;
  engine::GameObject* point;
  void (WaiterView::*load)();
  void (WaiterView::*putDown)();
  void (WaiterView::*deliver)(engine::GameObject*);
  // Machine side (null machine: no kitchen in the scene).
  CoockerView* machine;
  int* stored;
  int max;
  std::vector<engine::Ref<engine::GameObject>>* machineSlots;
  bool* isCooking;
  const std::string* prefab;
  void (CoockerView::*stopCooking)();
  void (CoockerView::*cookAndStack)();
  void (*cookAgain)(CoockerView&);
  engine::GameObject* maxLabel;
};

// The table's stack of one kind.
struct TableStack {
  std::vector<engine::Ref<engine::GameObject>>& slots;
  int& count;
  bool& isOnTable;
};
TableStack TableStackOf(TableView& table, int kind);

// The packaging table's stack of one kind.
struct PackStack {
  std::vector<engine::Ref<engine::GameObject>>& slots;
  int& count;
};
PackStack PackStackOf(PackagingView& table, int kind);

}  // namespace game
