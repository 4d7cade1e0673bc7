// Scene-file registration of the staff scripts (waiters, their roster, the two office panels)
// and of the cash counter's line.
#include <string>
#include <vector>

#include "engine/nav/NavAgent.h"
#include "engine/scene/Animator.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/dining/CashCounterView.h"
#include "game/staff/PlayerUpgradePannel.h"
#include "game/staff/UpgradeTrack.h"
#include "game/staff/WaiterController.h"
#include "game/staff/WaiterUpgradePannelView.h"
#include "game/staff/WaiterView.h"
#include "scene/ComponentRegistry.h"

namespace scene {
namespace {

// A track's four values must grow step by step, or its levels cannot be told apart.
template <class T>
void ReadSteps(FieldReader& f, std::string_view key, std::vector<T>& out) {
  f.Read(key, out);
  if (out.size() != static_cast<std::size_t>(game::kTrackSteps)) {
    f.Fail(key, "expected four values");
  }
  for (std::size_t i = 1; i < out.size(); ++i) {
    if (!(out[i - 1] < out[i])) f.Fail(key, "values must be strictly increasing");
  }
}

void ReadPrices(FieldReader& f, std::string_view key, std::vector<int>& out) {
  f.Read(key, out);
  if (out.size() != static_cast<std::size_t>(game::kTrackSteps)) {
    f.Fail(key, "expected four prices");
  }
  for (int price : out) {
    if (price < 0) f.Fail(key, "prices must be 0 or above");
  }
}

}  // namespace

void RegisterStaffScripts(ComponentRegistry& r) {
  using namespace game;

  r.Add<CashCounterView>("CashCounterView", [](CashCounterView& c, FieldReader& f) {
    f.Read("maxWaitingCustomer", c.maxWaitingCustomer);
    if (c.maxWaitingCustomer < 5) {
      f.Fail("maxWaitingCustomer", "must be 5 or above: a group call takes four and leaves one");
    }
    f.ReadTemplate("customerPrefab", c.customerPrefab);
    f.ReadTemplate("vipCustomerPrefab", c.vipCustomerPrefab);
    f.Ref("worker", c.worker);
    f.Read("maxLevel", c.maxLevel);
    f.Read("prices", c.prices);
    if (static_cast<int>(c.prices.size()) < c.maxLevel) {
      f.Fail("prices", "needs one price for every level below maxLevel");
    }
    f.Ref("upgradeBar", c.upgradeBar);
  });

  r.Add<WaiterView>("WaiterView", [](WaiterView& c, FieldReader& f) {
    f.Read("maxFoodOnHandCount", c.maxFoodOnHandCount);
    if (c.maxFoodOnHandCount < 1) f.Fail("maxFoodOnHandCount", "must be 1 or above");
    f.RefList("dummyBurgers", c.dummyBurgers);
    f.RefList("dummyFries", c.dummyFries);
    f.RefList("dummyCoke", c.dummyCoke);
    f.RefList("dummyTrashes", c.dummyTrashes);
    f.Ref("burgerPoint", c.burgerPoint);
    f.Ref("friesPoint", c.friesPoint);
    f.Ref("cokePoint", c.cokePoint);
    f.Ref("table1Point", c.table1Point);
    f.Ref("table2Point", c.table2Point);
    f.Ref("table3Point", c.table3Point);
    f.Ref("table4Point", c.table4Point);
    f.Ref("packagingTablePoint", c.packagingTablePoint);
    f.RefList("tablePoints", c.tablePoints);
    if (f.Has("tablePoints") && f.Raw("tablePoints")->size() != 9) {
      f.Fail("tablePoints", "expected nine points: tables 1-4, packaging 1 and 2, tables 5-7");
    }
    f.RefList("onlyTablePoints", c.onlyTablePoints);
    f.Ref<engine::Animator>("animator", c.animator);
    f.Ref<engine::NavAgent>("agent", c.agent);
  });

  r.Add<WaiterController>("WaiterController", [](WaiterController& c, FieldReader& f) {
    f.Ref("waiter1", c.waiter1);
    f.Ref("waiter2", c.waiter2);
    f.Ref("waiter3", c.waiter3);
    f.Ref("waiter4", c.waiter4);
    f.RefList("tablePoints", c.tablePoints);
  });

  r.Add<WaiterUpgradePannelView>(
      "WaiterUpgradePannelView", [](WaiterUpgradePannelView& c, FieldReader& f) {
        f.Ref("finger", c.finger);
        f.Ref<engine::UiButton>("playerPannelButton", c.playerPannelButton);
        f.Ref("playerPannel", c.playerPannel);
        f.Ref<engine::UiButton>("speedPurchaseButton", c.speedPurchaseButton);
        f.Ref<engine::UiButton>("speedFreeButton", c.speedFreeButton);
        f.Ref<engine::UiLabel>("speedPriceText", c.speedPriceText);
        ReadPrices(f, "speedPrices", c.speedPrices);
        ReadSteps(f, "speeds", c.speeds);
        f.RefList<engine::UiImage>("speedProgressBars", c.speedProgressBars);
        f.Ref<engine::UiButton>("capacityPurchaseButton", c.capacityPurchaseButton);
        f.Ref<engine::UiButton>("capacityFreeButton", c.capacityFreeButton);
        f.Ref<engine::UiLabel>("capacityPriceText", c.capacityPriceText);
        ReadPrices(f, "capacityPrices", c.capacityPrices);
        ReadSteps(f, "capacities", c.capacities);
        f.RefList<engine::UiImage>("capacityProgressBars", c.capacityProgressBars);
        f.Ref<engine::UiButton>("countPurchaseButton", c.countPurchaseButton);
        f.Ref<engine::UiButton>("countFreeButton", c.countFreeButton);
        f.Ref<engine::UiLabel>("countPriceText", c.countPriceText);
        ReadPrices(f, "countPrices", c.countPrices);
        f.RefList<engine::UiImage>("countProgressBars", c.countProgressBars);
      });

  r.Add<PlayerUpgradePannel>("PlayerUpgradePannel", [](PlayerUpgradePannel& c, FieldReader& f) {
    f.Ref<engine::UiButton>("waiterPannelButton", c.waiterPannelButton);
    f.Ref("waiterPannel", c.waiterPannel);
    f.Ref<engine::UiButton>("speedPurchaseButton", c.speedPurchaseButton);
    f.Ref<engine::UiButton>("speedFreeButton", c.speedFreeButton);
    f.Ref<engine::UiLabel>("speedPriceText", c.speedPriceText);
    ReadPrices(f, "speedPrices", c.speedPrices);
    ReadSteps(f, "speeds", c.speeds);
    f.RefList<engine::UiImage>("speedProgressBars", c.speedProgressBars);
    f.Ref<engine::UiButton>("capacityPurchaseButton", c.capacityPurchaseButton);
    f.Ref<engine::UiButton>("capacityFreeButton", c.capacityFreeButton);
    f.Ref<engine::UiLabel>("capacityPriceText", c.capacityPriceText);
    ReadPrices(f, "capacityPrices", c.capacityPrices);
    ReadSteps(f, "capacities", c.capacities);
    f.RefList<engine::UiImage>("capacityProgressBars", c.capacityProgressBars);
    f.Ref<engine::UiButton>("pricePurchaseButton", c.pricePurchaseButton);
    f.Ref<engine::UiButton>("priceFreeButton", c.priceFreeButton);
    f.Ref<engine::UiLabel>("pricePriceText", c.pricePriceText);
    ReadPrices(f, "pricePrices", c.pricePrices);
    ReadSteps(f, "prices", c.prices);
    f.RefList<engine::UiImage>("priceProgressBars", c.priceProgressBars);
  });
}

}  // namespace scene
