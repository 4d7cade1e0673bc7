// The staff's run totals for the headless report: waiter servings and trash runs, and the
// customers the counter line sent to tables.
#pragma once

namespace engine {
class Scene;
}

namespace app {

struct StaffTotals {
  int waiterServings = 0;
  int waiterTrashRuns = 0;
  int lineCustomersCalled = 0;
};

StaffTotals CountStaff(const engine::Scene& scene);

}  // namespace app
