// Office visits of the autoplay player: hires and upgrades bought through the panels' buttons.
#include "app/autoplay/AutoplayStaff.h"

#include <string>

#include "app/autoplay/AutoplayPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "game/frame/SaveKeys.h"

namespace app {
namespace {

// Finds upgrades the balance can pay for on the two office panels and clicks them. OfficeToVisit
// says where to walk, and ClickPurchase acts once a panel is shown; both rely on Affordable, which
// reads prices from the panel's own labels. Offices are tried in array order, so the manager's
// office comes before the upgrade office.
bool Shown(const engine::GameObject* o) {
  return o != nullptr && o->activeInHierarchy();
}

}  // namespace

AutoplayStaff::AutoplayStaff(engine::Scene& scene) : scene_(scene) {
  Office& manager = offices_[0];
  manager.office = scene.Find("Offices/ManagerOffice");
  manager.zone = scene.Find("Offices/ManagerOffice/PanelZone");
  manager.panel = scene.Find("HUD/WaiterUpgradePannel");
  // `buttons` and `tracks` are paired by index, and the index is also the buying priority, so
  // reordering rows changes what is bought first.
  manager.buttons[0] = "WaiterCapacityBuy";
  manager.tracks[0] = "Capacity";
  manager.buttons[1] = "WaiterCountBuy";
  manager.tracks[1] = "Count";
  manager.buttons[2] = "WaiterSpeedBuy";
  manager.tracks[2] = "Speed";
  Office& upgrades = offices_[1];
  upgrades.office = scene.Find("Offices/UpgradeOffice");
  upgrades.zone = scene.Find("Offices/UpgradeOffice/PanelZone");
  upgrades.panel = scene.Find("HUD/PlayerUpgradePannel");
  upgrades.buttons[0] = "PlayerCapacityBuy";
  upgrades.tracks[0] = "Capacity";
  upgrades.buttons[1] = "PlayerSpeedBuy";
  upgrades.tracks[1] = "Speed";
  upgrades.buttons[2] = "PlayerPriceBuy";
  upgrades.tracks[2] = "Price";
}

// Needs a non-null panel, which Affordable checks first. If either reference is empty, both are
// looked up again, for example as "Capacity/WaiterCapacityBuy" and "Capacity/PriceText".
void AutoplayStaff::Resolve(const Office& office, int i) {
  if (office.buttonOf[i] && office.priceOf[i]) return;
  const std::string track = office.tracks[i];
  const engine::GameObject* button = office.panel->FindChild(track + "/" + office.buttons[i]);
  const engine::GameObject* label = office.panel->FindChild(track + "/PriceText");
  office.buttonOf[i] = button ? button->GetComponent<engine::UiButton>() : nullptr;
  office.priceOf[i] = label ? label->GetComponent<engine::UiLabel>() : nullptr;
}

// Returns the first row that fits, not the cheapest: with a balance of 500 and prices 600, 450 and
// 100, the second row wins. The panel need not be shown, which lets OfficeToVisit ask before the
// cook walks there.
const char* AutoplayStaff::Affordable(const Office& office, long long balance) const {
  if (!office.panel) return nullptr;
  for (int i = 0; i < 3; ++i) {
    Resolve(office, i);
    const engine::UiButton* b = office.buttonOf[i];
    const engine::UiLabel* l = office.priceOf[i];
    if (b == nullptr || l == nullptr || !b->interactable) continue;
    const long long price = AutoplayPlayer::ParseShownAmount(l->text);
    // A price equal to the balance is accepted, while a label that parses to zero or less is
    // skipped.
    if (price > 0 && price <= balance) return office.buttons[i];
  }
  return nullptr;
}

bool AutoplayStaff::OfficeToVisit(long long balance, engine::Vec3& zone) const {
  // Any stored value other than kTrue counts as the tutorial still running.
  if (scene_.store().GetString(game::SaveKeys::kIsTutorialComplete) != game::SaveKeys::kTrue) {
    return false;
  }
  for (const Office& office : offices_) {
    if (!Shown(office.office) || !office.zone) continue;
    if (Affordable(office, balance) == nullptr) continue;
    zone = office.zone->position();
    return true;
  }
  return false;
}

bool AutoplayStaff::IsPanelShown() const {
  for (const Office& office : offices_) {
    if (Shown(office.panel)) return true;
  }
  return false;
}

bool AutoplayStaff::ClickPurchase(long long balance) {
  for (const Office& office : offices_) {
    if (!Shown(office.panel)) continue;
    const char* button = Affordable(office, balance);
    // Only the first shown panel is considered; if it has nothing affordable, the other office is
    // not tried.
    if (button == nullptr) return false;
    scene_.input().Click(button);
    // Counts clicks sent, at most one per call, whether or not the purchase goes through.
    ++clicks_;
    return true;
  }
  return false;
}

}  // namespace app
