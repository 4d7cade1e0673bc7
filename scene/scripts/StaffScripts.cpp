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
  // The size is unsigned, so the constant is cast to the same type before the two are compared.
  if (out.size() != static_cast<std::size_t>(game::kTrackSteps)) {
    f.Fail(key, "expected four values");
  }
  // Starts at 1 because each value is compared with the one before it; a list of one or none has
  // no pair to test.
  for (std::size_t i = 1; i < out.size(); ++i) {
    // Equal neighbours fail too: 2, 3, 3, 5 is reported at i = 2. Written as a negated "less
    // than", the test would also catch a NaN, which a plain ">=" would let through.
    if (!(out[i - 1] < out[i])) f.Fail(key, "values must be strictly increasing");
  }
}

// Looser than ReadSteps: prices may repeat or fall, so 0, 50, 50, 40 passes, while a negative
// price or a list of the wrong length is reported.
void ReadPrices(FieldReader& f, std::string_view key, std::vector<int>& out) {
  f.Read(key, out);
  if (out.size() != static_cast<std::size_t>(game::kTrackSteps)) {
    f.Fail(key, "expected four prices");
  }
  for (int price : out) {
    if (price < 0) f.Fail(key, "prices must be 0 or above");
  }
}

// One track's two buttons, price label, prices and red marks, under "<name>PurchaseButton",
// "<name>FreeButton", "<name>PriceText", "<name>Prices" and "<name>ProgressBars".
struct TrackFields {
  // These are references to the panel's own members, so ReadTrack fills the component directly and
  // the struct need only live for that call. Callers fill it by position, and purchase and free
  // have the same type, so swapping them would compile and bind the wrong buttons.
  engine::Ref<engine::UiButton>& purchase;
  engine::Ref<engine::UiButton>& free;
  engine::Ref<engine::UiLabel>& priceText;
  std::vector<int>& prices;
  std::vector<engine::Ref<engine::UiImage>>& marks;
};

// Every key starts with the track's name: "speed" gives "speedPurchaseButton" and "speedPrices".
// The values a track steps through are not read here, because the count track has none; callers
// with such a list add a ReadSteps call.
void ReadTrack(FieldReader& f, const std::string& name, const TrackFields& track) {
  f.Ref<engine::UiButton>(name + "PurchaseButton", track.purchase);
  f.Ref<engine::UiButton>(name + "FreeButton", track.free);
  f.Ref<engine::UiLabel>(name + "PriceText", track.priceText);
  ReadPrices(f, name + "Prices", track.prices);
  f.RefList<engine::UiImage>(name + "ProgressBars", track.marks);
}

}  // namespace

// Registers the counter, the waiters and their controller with checks of their own, then the two
// upgrade panels, which share ReadTrack and ReadSteps so that both follow the same key pattern and
// limits.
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
    // Needs both members read first. With maxLevel 3, two prices are reported and three pass, one
    // each for levels 0, 1 and 2; a longer list passes as well.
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
    // The list may be left out, but if present it needs nine entries. Has comes first so that Raw
    // is dereferenced only for a key that exists. Position carries meaning: indexes 0-3 are tables
    // 1-4, 4 and 5 are packaging, and 6-8 are tables 5-7, so table 5 sits at index 6.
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
        ReadTrack(f, "speed",
                  {c.speedPurchaseButton, c.speedFreeButton, c.speedPriceText, c.speedPrices,
                   c.speedProgressBars});
        // "speeds" holds the values the track steps through, while "speedPrices", read just above,
        // holds what the steps cost.
        ReadSteps(f, "speeds", c.speeds);
        ReadTrack(f, "capacity",
                  {c.capacityPurchaseButton, c.capacityFreeButton, c.capacityPriceText,
                   c.capacityPrices, c.capacityProgressBars});
        ReadSteps(f, "capacities", c.capacities);
        // This track has buttons, prices and marks but no list of step values, so no ReadSteps
        // call follows it.
        ReadTrack(f, "count",
                  {c.countPurchaseButton, c.countFreeButton, c.countPriceText, c.countPrices,
                   c.countProgressBars});
      });

  r.Add<PlayerUpgradePannel>("PlayerUpgradePannel", [](PlayerUpgradePannel& c, FieldReader& f) {
    f.Ref<engine::UiButton>("waiterPannelButton", c.waiterPannelButton);
    f.Ref("waiterPannel", c.waiterPannel);
    ReadTrack(f, "speed",
              {c.speedPurchaseButton, c.speedFreeButton, c.speedPriceText, c.speedPrices,
               c.speedProgressBars});
    ReadSteps(f, "speeds", c.speeds);
    ReadTrack(f, "capacity",
              {c.capacityPurchaseButton, c.capacityFreeButton, c.capacityPriceText,
               c.capacityPrices, c.capacityProgressBars});
    ReadSteps(f, "capacities", c.capacities);
    ReadTrack(f, "price",
              {c.pricePurchaseButton, c.priceFreeButton, c.pricePriceText, c.pricePrices,
               c.priceProgressBars});
    // Here "prices" are the values of the price track, and "pricePrices" are what its steps cost.
    // They go through ReadSteps, so a repeated value is reported, which ReadPrices would accept.
    ReadSteps(f, "prices", c.prices);
  });
}

}  // namespace scene
