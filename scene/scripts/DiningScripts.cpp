// Scene-file registration of the dining-room scripts: tables, customers and their spawner.
#include "engine/nav/NavAgent.h"
#include "engine/path/BezierPath.h"
#include "engine/scene/Animator.h"
#include "game/dining/CustomerDestroyTrigger.h"
#include "game/dining/CustomerView.h"
#include "game/dining/CustomersController.h"
#include "game/dining/SpecialCustomerView.h"
#include "game/dining/TableController.h"
#include "game/dining/TableView.h"
#include "scene/ComponentRegistry.h"

namespace scene {

// Registers the dining types by name, each with a callback that fills the component's public
// fields. Three kinds of reader call recur: Ref and RefList wire links to things in the scene,
// ReadTemplate names one of the templates, and Read takes plain values. The callbacks do no game
// work; they only leave the components wired.
void RegisterDiningScripts(ComponentRegistry& r) {
  using namespace game;

  r.Add<SpecialCustomerView>("SpecialCustomerView", [](SpecialCustomerView& c, FieldReader& f) {
    f.Ref("specialAnimator", c.specialAnimator);
    f.RefList("moneys", c.moneys);
    f.ReadTemplate("foodPrefab", c.foodPrefab);
    f.ReadTemplate("moneyPrefab", c.moneyPrefab);
    f.Ref("moneyInstancePos", c.moneyInstancePos);
    f.Ref("instancePos", c.instancePos);
    f.Ref("endPos", c.endPos);
  });
  r.Add<TableView>("TableView", [](TableView& c, FieldReader& f) {
    f.RefList("chairs", c.chairs);
    f.RefList("trashes", c.trashes);
    // The money is given as a template, while moneyInstancePos is a reference to something in the
    // scene, so the two keys take different kinds of name.
    f.ReadTemplate("moneyPrefab", c.moneyPrefab);
    f.Ref("moneyInstancePos", c.moneyInstancePos);
    f.Ref("foodTransferPos", c.foodTransferPos);
    // The four seats are separate keys with numbered names instead of a list, so a further seat
    // would need a new member and its own line here.
    f.Ref("customerSitPos", c.customerSitPos);
    f.Ref("customerSitPos2", c.customerSitPos2);
    f.Ref("customerSitPos3", c.customerSitPos3);
    f.Ref("customerSitPos4", c.customerSitPos4);
    f.Read("customerCount", c.customerCount);
    // Counts of zero and below are refused, so a table always stands for at least one customer.
    if (c.customerCount < 1) f.Fail("customerCount", "must be 1, or 4 for a group table");
    f.RefList("moneys", c.moneys);
    f.RefList("table1FirstFoodDummy", c.table1FirstFoodDummy);
    f.RefList("table1FriesDummy", c.table1FriesDummy);
    f.RefList("table1CokeDummy", c.table1CokeDummy);
    f.Ref("heartEffect", c.heartEffect);
  });

  r.Add<TableController>("TableController", [](TableController& c, FieldReader& f) {
    f.RefList("tables", c.tables);
    f.Read("effects", c.effects);
  });

  r.Add<CustomersController>("CustomersController", [](CustomersController& c, FieldReader& f) {
    f.Ref<engine::BezierPath>("counterPath", c.counterPath);
    // Links to the special customer as a single scene reference; the ordinary customers below come
    // from a template instead.
    f.Ref("specialCustomer", c.specialCustomer);
    f.ReadTemplate("custmersPrefab", c.custmersPrefab);
    f.Ref("customerInatancePos", c.customerInatancePos);
    f.Ref("destroyPos", c.destroyPos);
  });

  r.Add<CustomerView>("CustomerView", [](CustomerView& c, FieldReader& f) {
    // Both animators and the agent name their engine type outright, which is why the Animator and
    // NavAgent headers are included above.
    f.Ref<engine::Animator>("customerAnimator", c.customerAnimator);
    f.Ref("noSeatText", c.noSeatText);
    f.Ref<engine::Animator>("vipAnimator", c.vipAnimator);
    f.Ref<engine::NavAgent>("agent", c.agent);
    f.Ref("food1Image", c.food1Image);
    f.Ref("food2Image", c.food2Image);
    f.Ref("food3Image", c.food3Image);
    f.Ref("trigger", c.trigger);
    f.Read("foodEatingcapacity", c.foodEatingcapacity);
    // The smallest capacity accepted is 1, so a customer who eats nothing cannot be set up from
    // the scene file.
    if (c.foodEatingcapacity < 1) f.Fail("foodEatingcapacity", "must be 1 or above");
    f.Read("isVipCustomer", c.isVipCustomer);
  });

  // Takes no settings, so both callback parameters stay unnamed; the entry exists to make the type
  // known by name.
  r.Add<CustomerDestroyTrigger>("CustomerDestroyTrigger",
                                [](CustomerDestroyTrigger&, FieldReader&) {});
}

}  // namespace scene
