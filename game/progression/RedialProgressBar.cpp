// An unlock ring's top-level display and what it reports about itself in state dumps.
#include "game/progression/RedialProgressBar.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"

namespace game {

namespace {

std::string PathOf(const engine::Component* c) {
  return c ? c->gameObject().Path() : "";
}
std::string PathOf(const engine::GameObject* o) {
  return o ? o->Path() : "";
}

}  // namespace

void RedialProgressBar::SetMaxText() {
  if (moneyIcon != nullptr) moneyIcon->SetActive(false);
  if (priceText == nullptr || moneyIconOrgPos == nullptr) return;
  priceText->gameObject().SetPosition(moneyIconOrgPos->position());
  // On a HUD element the place also carries the rect's offset from its object.
  engine::UiRect* labelRect = priceText->rect();
  const engine::UiRect* placeRect = moneyIconOrgPos->GetComponent<engine::UiRect>();
  if (labelRect != nullptr && placeRect != nullptr) {
    labelRect->anchoredPosition = placeRect->anchoredPosition;
  }
}

void RedialProgressBar::Describe(engine::Inspector& out) const {
  out.Field("cash", cash);
  out.Field("effectImage", PathOf(effectImage));
  out.Field("moneyIcon", PathOf(moneyIcon));
  out.Field("moneyIconOrgPos", PathOf(moneyIconOrgPos));
  out.Field("fillImage", PathOf(fillImage));
  out.Field("unlockObject", PathOf(unlockObject));
  out.Field("priceText", PathOf(priceText));
  out.Field("effect", effect);
  out.Field("onBar", onBar);
  out.Field("price", price);
  out.Field("increseAmount", increseAmount);
  out.Field("table", table);
  out.Field("burger", burger);
  out.Field("fries", fries);
  out.Field("coke", coke);
  out.Field("table1", table1);
  out.Field("table2", table2);
  out.Field("table3", table3);
  out.Field("table4", table4);
  out.Field("table5", table5);
  out.Field("table6", table6);
  out.Field("table7", table7);
  out.Field("specialTable", specialTable);
  out.Field("hr", hr);
  out.Field("upgrade", upgrade);
  out.Field("cashCounter", cashCounter);
  out.Field("driveThrow", driveThrow);
  out.Field("deliverLand", deliverLand);
  out.Field("packtable2", packtable2);
  out.Field("newland", newland);
  out.Field("door", door);
  out.Field("cashCounterUpgradeBar", cashCounterUpgradeBar);
  out.Field("burgerUpgradeBar", burgerUpgradeBar);
  out.Field("friesUpgradebar", friesUpgradebar);
  out.Field("cokeUpgradeBar", cokeUpgradeBar);
  out.Field("fillSpeed", fillSpeed);
}

}  // namespace game
