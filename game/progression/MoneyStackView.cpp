// Money-stack pickup.
#include "game/progression/MoneyStackView.h"

#include "engine/scene/Scene.h"
#include "engine/ui/UiLabel.h"
#include "game/frame/Controller.h"
#include "game/frame/NumberFormat.h"
#include "game/frame/UiController.h"
#include "game/progression/AllLockAndUnlockView.h"
#include "game/progression/MoneystackPannelview.h"
#include "game/progression/PowerUpOffer.h"

namespace game {
namespace {

// Draws a random amount for the stack, in a band set by how many tables are unlocked, and hands it
// to the offer panel. Start draws first, and later enables draw again. The amount is copied to the
// panel on each draw and once more when the cook stands still in the zone, through Offer. The
// `staying` flag limits this to one offer per stay.
MoneystackPannelview* Panel() {
  const Controller* hub = Controller::instance;
  return hub && hub->uiController ? hub->uiController->moneystackPannelview.get() : nullptr;
}

}  // namespace

void MoneyStackView::OnEnable() {
  staying = false;
  // An enable that comes before Start draws nothing, because Start makes that first draw itself.
  if (started()) DrawAmount();
}

void MoneyStackView::DrawAmount() {
  const int tables =
      AllLockAndUnlockView::instance ? AllLockAndUnlockView::instance->totaltableUnlocked : 0;
  // Takes the first band whose maxTables is not below the count: 4 tables fail 3 and pass 5,
  // giving 1200 up to but not including 1800. Above 7 the loop runs out and the last band stays.
  const Band* band = &kBands[0];
  for (const Band& b : kBands) {
    band = &b;
    if (tables <= b.maxTables) break;
  }
  moneyStored = scene().random().Range(band->minAmount, band->endAmount);
  if (totalMoneyText) totalMoneyText->SetText(NumberFormat(moneyStored));
  if (MoneystackPannelview* panel = Panel()) panel->moneyStored = moneyStored;
}

void MoneyStackView::OnTriggerStay(engine::Collider& other) {
  if (!powerup::ShouldOffer(staying, other)) return;
  if (MoneystackPannelview* panel = Panel()) panel->Offer(*this);
}

void MoneyStackView::OnTriggerExit(engine::Collider& other) {
  powerup::OnLeave(staying, other);
}

void MoneyStackView::Describe(engine::Inspector& out) const {
  out.Field("moneyStored", moneyStored);
  out.Field("staying", staying);
}

}  // namespace game
