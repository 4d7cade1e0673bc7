// The unlock registry's saved marks and the start-up restore of every bought area.
#include "game/progression/AllLockAndUnlockView.h"

#include "engine/core/Inspector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "game/delivery/CarsController.h"
#include "game/frame/Controller.h"
#include "game/frame/SaveKeys.h"

namespace game {

namespace {

// The tutorial step from which the chain may offer table 3: before it, the tutorial still leads
// the cook to the drive-thru window and shows table 3 itself.
constexpr int kTable3FromTutorialState = 12;

// Accepts null, as Hide does, so the restore code can pass unset references, and the table 3 rule
// can pass nullptr to offer nothing.
void Show(engine::GameObject* o) {
  if (o != nullptr) o->SetActive(true);
}
void Hide(engine::GameObject* o) {
  if (o != nullptr) o->SetActive(false);
}
// An unset reference gives empty text, so Describe can list it without a check.
std::string PathOf(const engine::GameObject* o) {
  return o ? o->Path() : "";
}

}  // namespace

// Clears the shared pointer only while it still names this object, so another registry's entry
// survives.
AllLockAndUnlockView::~AllLockAndUnlockView() {
  if (instance == this) instance = nullptr;
}

// Only text equal to kTrue counts as bought; any other stored value reads as locked. Nothing is
// cached, so the queries below see a new mark at their next call.
bool AllLockAndUnlockView::IsSet(std::string_view key) const {
  return scene().store().GetString(key) == SaveKeys::kTrue;
}

// Writes the saved mark and nothing else: no object is shown or hidden and totaltableUnlocked
// stays as it was. Marking twice stores the same text, and no method here takes a mark back.
void AllLockAndUnlockView::Mark(std::string_view key) {
  scene().store().SetString(key, SaveKeys::kTrue);
}

bool AllLockAndUnlockView::IsBurgerUnlocked() const {
  return IsSet(SaveKeys::kBurgerUnlocked);
}
bool AllLockAndUnlockView::IsFriesUnlocked() const {
  return IsSet(SaveKeys::kFriesUnlocked);
}
bool AllLockAndUnlockView::IsCokeUnlocked() const {
  return IsSet(SaveKeys::kCokeUnlocked);
}
// The key array counts from 0 and the tables from 1, so table 1 uses index 0 and table 7 index 6.
// The Unlock methods must use the same index as their query.
bool AllLockAndUnlockView::IsTable1Unlocked() const {
  return IsSet(SaveKeys::kTableUnlocked[0]);
}
bool AllLockAndUnlockView::IsTable2Unlocked() const {
  return IsSet(SaveKeys::kTableUnlocked[1]);
}
bool AllLockAndUnlockView::IsTable3Unlocked() const {
  return IsSet(SaveKeys::kTableUnlocked[2]);
}
bool AllLockAndUnlockView::IsTable4Unlocked() const {
  return IsSet(SaveKeys::kTableUnlocked[3]);
}
bool AllLockAndUnlockView::IsTable5Unlocked() const {
  return IsSet(SaveKeys::kTableUnlocked[4]);
}
bool AllLockAndUnlockView::IsTable6Unlocked() const {
  return IsSet(SaveKeys::kTableUnlocked[5]);
}
bool AllLockAndUnlockView::IsTable7Unlocked() const {
  return IsSet(SaveKeys::kTableUnlocked[6]);
}
// Has a key of its own outside kTableUnlocked, and LoadData does not add it to totaltableUnlocked.
bool AllLockAndUnlockView::IsSpecialTableUnlocked() const {
  return IsSet(SaveKeys::kSpecialTableUnlocked);
}
bool AllLockAndUnlockView::IsHRUnlocked() const {
  return IsSet(SaveKeys::kHRUnlocked);
}
bool AllLockAndUnlockView::IsUpgradeUnlocked() const {
  return IsSet(SaveKeys::kUpgradeUnlocked);
}
bool AllLockAndUnlockView::IsDeliverLandUnlocked() const {
  return IsSet(SaveKeys::kDeliverLandUnlocked);
}
bool AllLockAndUnlockView::IsNewLandUnlocked() const {
  return IsSet(SaveKeys::kNewLandUnlocked);
}
// The pack table is stored under the kDeliverTable2Unlocked key; UnlockPackTable2 writes the same
// one.
bool AllLockAndUnlockView::IsPackTable2Unlocked() const {
  return IsSet(SaveKeys::kDeliverTable2Unlocked);
}
bool AllLockAndUnlockView::IsCashCounterUnlocked() const {
  return IsSet(SaveKeys::kCashCounterUnlocked);
}
bool AllLockAndUnlockView::IsDriveThrowUnlocked() const {
  return IsSet(SaveKeys::kDriveThrowUnlocked);
}

void AllLockAndUnlockView::UnlockBurger() {
  Mark(SaveKeys::kBurgerUnlocked);
}
void AllLockAndUnlockView::UnlockFries() {
  Mark(SaveKeys::kFriesUnlocked);
}
void AllLockAndUnlockView::UnlockCoke() {
  Mark(SaveKeys::kCokeUnlocked);
}
void AllLockAndUnlockView::UnlockTable1() {
  Mark(SaveKeys::kTableUnlocked[0]);
}
void AllLockAndUnlockView::UnlockTable2() {
  Mark(SaveKeys::kTableUnlocked[1]);
}
void AllLockAndUnlockView::UnlockTable3() {
  Mark(SaveKeys::kTableUnlocked[2]);
}
void AllLockAndUnlockView::UnlockTable4() {
  Mark(SaveKeys::kTableUnlocked[3]);
}
void AllLockAndUnlockView::UnlockTable5() {
  Mark(SaveKeys::kTableUnlocked[4]);
}
void AllLockAndUnlockView::UnlockTable6() {
  Mark(SaveKeys::kTableUnlocked[5]);
}
void AllLockAndUnlockView::UnlockTable7() {
  Mark(SaveKeys::kTableUnlocked[6]);
}
void AllLockAndUnlockView::UnlockSpecialTable() {
  Mark(SaveKeys::kSpecialTableUnlocked);
}
void AllLockAndUnlockView::UnlockHR() {
  Mark(SaveKeys::kHRUnlocked);
}
void AllLockAndUnlockView::UnlockUpgrade() {
  Mark(SaveKeys::kUpgradeUnlocked);
}
void AllLockAndUnlockView::UnlockDeliverLand() {
  Mark(SaveKeys::kDeliverLandUnlocked);
}
void AllLockAndUnlockView::UnlockNewLand() {
  Mark(SaveKeys::kNewLandUnlocked);
}
void AllLockAndUnlockView::UnlockPackTable2() {
  Mark(SaveKeys::kDeliverTable2Unlocked);
}
void AllLockAndUnlockView::UnlockCashCounter() {
  Mark(SaveKeys::kCashCounterUnlocked);
}
// The one unlock that does more than write its mark: it also asks for a car. The mark comes first,
// so the drive-thru already reads as unlocked while InstantiateCar runs. Without a Controller or
// carsController the mark is still written.
void AllLockAndUnlockView::UnlockDriveThrow() {
  Mark(SaveKeys::kDriveThrowUnlocked);
  if (Controller::instance != nullptr && Controller::instance->carsController != nullptr) {
    Controller::instance->carsController->InstantiateCar();
  }
}

// LoadData brings back what was bought, then LoadData2 works out which unlock ring to offer next.
// Both read the saved marks, so neither depends on what the scene shows.
void AllLockAndUnlockView::Start() {
  LoadData();
  LoadData2();
}

void AllLockAndUnlockView::LoadData() {
  // Counted anew from the marks, so running the restore again does not count a table twice.
  totaltableUnlocked = 0;
  if (IsBurgerUnlocked()) Show(burgerCurt);
  if (IsFriesUnlocked()) Show(friesCurt);
  if (IsCokeUnlocked()) Show(cokeCurt);
  if (IsTable1Unlocked()) {
    Show(table1);
    // Hidden here as well because the table 1 rule in LoadData2 does nothing once the burger is
    // bought too.
    Hide(table1UnlockPoint);
    ++totaltableUnlocked;
  }
  // The order has to match the keys: entry i belongs to kTableUnlocked[i + 1], so table2 pairs
  // with index 1 and table6 with index 5. Tables 1 and 7 stay outside the loop because they also
  // hide a ring.
  engine::GameObject* const middleTables[5] = {table2, table3, table4, table5, table6};
  for (int i = 0; i < 5; ++i) {
    if (!IsSet(SaveKeys::kTableUnlocked[i + 1])) continue;
    Show(middleTables[i]);
    ++totaltableUnlocked;
  }
  if (IsTable7Unlocked()) {
    Show(table7);
    // No rule in LoadData2 touches this ring, so this is where the restore hides it.
    Hide(table7UnlockPoint);
    ++totaltableUnlocked;
  }
  // The special customer sits at this table; CustomersController shows it once that exists. The
  // special table's and the delivery land's rings are hidden here like table 7's, so a restored
  // game never offers an area that was already bought.
  if (IsSpecialTableUnlocked()) {
    Show(specialTable);
    Hide(specialTableUnlockPoint);
  }
  if (IsHRUnlocked()) Show(hr);
  if (IsUpgradeUnlocked()) Show(upgrade);
  if (IsDeliverLandUnlocked()) {
    // The locked and unlocked looks are separate objects and must be switched together, or both
    // would show at once. The new land below works the same way.
    Hide(deliverLandLocked);
    Show(deliverLandUnlocked);
    Hide(deliverLandUnlockPoint);
  }
  if (IsNewLandUnlocked()) {
    Hide(newLandLocked);
    Show(newLandUnLocked);
    Hide(newLandUnlockPoint);
  }
  if (IsPackTable2Unlocked()) {
    Show(packingTable2);
    // The chain hides this ring only while table 3 is still locked; this line covers a save in
    // which table 3 is bought as well.
    Hide(packtable2UnlockPoint);
  }
  if (IsCashCounterUnlocked()) Show(cashCounter);
  if (IsDriveThrowUnlocked()) Show(driveThrow);
}

// A ring is hidden only when its area is bought and shown only when its area is not, so no two
// rules pull one ring both ways and their order does not affect the result.
void AllLockAndUnlockView::LoadData2() {
  // Each rule: the last thing bought hides its own ring and offers the next one.
  auto step = [](bool isOpen, bool isNextOpen, engine::GameObject* hide, engine::GameObject* show) {
    // Acts only at a gap in the chain. With the burger bought and table 2 not, the burger's ring
    // goes and table 2's appears; with both bought, or the burger still locked, that rule changes
    // nothing.
    if (!isOpen || isNextOpen) return;
    Hide(hide);
    Show(show);
  };
  // Each rule's second area is the first area of the next rule, so a new area has to be linked in
  // by changing both neighbours.
  step(IsTable1Unlocked(), IsBurgerUnlocked(), table1UnlockPoint, burgerUnlockPoint);
  step(IsBurgerUnlocked(), IsTable2Unlocked(), burgerUnlockPoint, table2UnlockPoint);
  step(IsTable2Unlocked(), IsHRUnlocked(), table2UnlockPoint, hrUnlockPoint);
  step(IsHRUnlocked(), IsUpgradeUnlocked(), hrUnlockPoint, upgradeUnlockPoint);
  step(IsUpgradeUnlocked(), IsDriveThrowUnlocked(), upgradeUnlockPoint, driveThrowUnlockBar);
  step(IsDriveThrowUnlocked(), IsPackTable2Unlocked(), driveThrowUnlockBar, packtable2UnlockPoint);
  // At tutorial state 11 the pack table's ring is hidden but nothing takes its place; from state
  // 12 on, table 3's ring is shown.
  const bool isTable3Offered =
      scene().store().GetInt(SaveKeys::kTutorialState) >= kTable3FromTutorialState;
  step(IsPackTable2Unlocked(), IsTable3Unlocked(), packtable2UnlockPoint,
       isTable3Offered ? table3UnlockPoint : nullptr);
  step(IsTable3Unlocked(), IsFriesUnlocked(), table3UnlockPoint, friesUnlockPoint);
  step(IsFriesUnlocked(), IsTable4Unlocked(), friesUnlockPoint, table4UnlockPoint);
  step(IsTable4Unlocked(), IsCokeUnlocked(), table4UnlockPoint, cokeUnlockPoint);
  step(IsCokeUnlocked(), IsTable5Unlocked(), cokeUnlockPoint, table5UnlockPoint);
  // The chain ends with table 6. Table 7, the special table, both lands and the cash counter have
  // no rule here.
  step(IsTable5Unlocked(), IsTable6Unlocked(), table5UnlockPoint, table6UnlockPoint);
}

// Lists objects by scene path, so an empty entry means an unset reference. Whether an object is
// active and which marks are saved does not appear; totaltableUnlocked is the count from the last
// LoadData.
void AllLockAndUnlockView::Describe(engine::Inspector& out) const {
  out.Field("totalObjectToUnlock", totalObjectToUnlock);
  out.Field("burgerCurt", PathOf(burgerCurt));
  out.Field("friesCurt", PathOf(friesCurt));
  out.Field("cokeCurt", PathOf(cokeCurt));
  out.Field("burgerUnlockPoint", PathOf(burgerUnlockPoint));
  out.Field("friesUnlockPoint", PathOf(friesUnlockPoint));
  out.Field("cokeUnlockPoint", PathOf(cokeUnlockPoint));
  out.Field("hr", PathOf(hr));
  out.Field("hrUnlockPoint", PathOf(hrUnlockPoint));
  out.Field("upgrade", PathOf(upgrade));
  out.Field("upgradeUnlockPoint", PathOf(upgradeUnlockPoint));
  out.Field("deliverLandLocked", PathOf(deliverLandLocked));
  out.Field("deliverLandUnlocked", PathOf(deliverLandUnlocked));
  out.Field("packtable2UnlockPoint", PathOf(packtable2UnlockPoint));
  out.Field("table1", PathOf(table1));
  out.Field("table2", PathOf(table2));
  out.Field("table3", PathOf(table3));
  out.Field("table4", PathOf(table4));
  out.Field("table5", PathOf(table5));
  out.Field("table6", PathOf(table6));
  out.Field("table7", PathOf(table7));
  out.Field("totaltableUnlocked", totaltableUnlocked);
  out.Field("specialTable", PathOf(specialTable));
  out.Field("packingTable1", PathOf(packingTable1));
  out.Field("packingTable2", PathOf(packingTable2));
  out.Field("table1UnlockPoint", PathOf(table1UnlockPoint));
  out.Field("table2UnlockPoint", PathOf(table2UnlockPoint));
  out.Field("table3UnlockPoint", PathOf(table3UnlockPoint));
  out.Field("table4UnlockPoint", PathOf(table4UnlockPoint));
  out.Field("table5UnlockPoint", PathOf(table5UnlockPoint));
  out.Field("table6UnlockPoint", PathOf(table6UnlockPoint));
  out.Field("table7UnlockPoint", PathOf(table7UnlockPoint));
  out.Field("doorUnlockPoint", PathOf(doorUnlockPoint));
  out.Field("newLandLocked", PathOf(newLandLocked));
  out.Field("newLandUnLocked", PathOf(newLandUnLocked));
  out.Field("newLandUnlockPoint", PathOf(newLandUnlockPoint));
  out.Field("cashCounter", PathOf(cashCounter));
  out.Field("driveThrow", PathOf(driveThrow));
  out.Field("cashCounterUnlockBar", PathOf(cashCounterUnlockBar));
  out.Field("driveThrowUnlockBar", PathOf(driveThrowUnlockBar));
  out.Field("specialTableUnlockPoint", PathOf(specialTableUnlockPoint));
  out.Field("deliverLandUnlockPoint", PathOf(deliverLandUnlockPoint));
}

}  // namespace game
