// The unlock registry: which of the restaurant's unlockables are bought, and the start-up restore.
#pragma once

#include <string_view>

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// The one place that knows what is open: answers queries from the saved marks, writes them when a
// ring is paid, holds every unlockable object and ring, and rebuilds the restaurant at start.
class AllLockAndUnlockView : public engine::Component {
 public:
  static inline AllLockAndUnlockView* instance = nullptr;

  int totalObjectToUnlock = 0;  // unlockables feeding the star slider [Limit: >= 0]
  engine::GameObject* burgerCurt = nullptr;
  engine::GameObject* friesCurt = nullptr;
  engine::GameObject* cokeCurt = nullptr;
  engine::GameObject* burgerUnlockPoint = nullptr;
  engine::GameObject* friesUnlockPoint = nullptr;
  engine::GameObject* cokeUnlockPoint = nullptr;
  engine::GameObject* hr = nullptr;
  engine::GameObject* hrUnlockPoint = nullptr;
  engine::GameObject* upgrade = nullptr;
  engine::GameObject* upgradeUnlockPoint = nullptr;
  engine::GameObject* deliverLandLocked = nullptr;
  engine::GameObject* deliverLandUnlocked = nullptr;
  engine::GameObject* packtable2UnlockPoint = nullptr;
  engine::GameObject* table1 = nullptr;
  engine::GameObject* table2 = nullptr;
  engine::GameObject* table3 = nullptr;
  engine::GameObject* table4 = nullptr;
  engine::GameObject* table5 = nullptr;
  engine::GameObject* table6 = nullptr;
  engine::GameObject* table7 = nullptr;
  int totaltableUnlocked = 0;  // tables open at start, fixed during play [Limit: 0..7]
  engine::GameObject* specialTable = nullptr;
  engine::GameObject* packingTable1 = nullptr;
  engine::GameObject* packingTable2 = nullptr;
  engine::GameObject* table1UnlockPoint = nullptr;
  engine::GameObject* table2UnlockPoint = nullptr;
  engine::GameObject* table3UnlockPoint = nullptr;
  engine::GameObject* table4UnlockPoint = nullptr;
  engine::GameObject* table5UnlockPoint = nullptr;
  engine::GameObject* table6UnlockPoint = nullptr;
  engine::GameObject* table7UnlockPoint = nullptr;
  engine::GameObject* doorUnlockPoint = nullptr;
  engine::GameObject* newLandLocked = nullptr;
  engine::GameObject* newLandUnLocked = nullptr;
  engine::GameObject* newLandUnlockPoint = nullptr;
  engine::GameObject* cashCounter = nullptr;
  engine::GameObject* driveThrow = nullptr;
  engine::GameObject* cashCounterUnlockBar = nullptr;
  engine::GameObject* driveThrowUnlockBar = nullptr;
  // Rings of the special table and the delivery land, hidden at start once those are bought.
  engine::GameObject* specialTableUnlockPoint = nullptr;
  engine::GameObject* deliverLandUnlockPoint = nullptr;

  ~AllLockAndUnlockView() override;

  void Awake() override { instance = this; }
  void Start() override;

  bool IsBurgerUnlocked() const;
  bool IsFriesUnlocked() const;
  bool IsCokeUnlocked() const;
  bool IsTable1Unlocked() const;
  bool IsTable2Unlocked() const;
  bool IsTable3Unlocked() const;
  bool IsTable4Unlocked() const;
  bool IsTable5Unlocked() const;
  bool IsTable6Unlocked() const;
  bool IsTable7Unlocked() const;
  bool IsSpecialTableUnlocked() const;
  bool IsHRUnlocked() const;
  bool IsUpgradeUnlocked() const;
  bool IsDeliverLandUnlocked() const;
  bool IsNewLandUnlocked() const;
  bool IsPackTable2Unlocked() const;
  bool IsCashCounterUnlocked() const;
  bool IsDriveThrowUnlocked() const;

  void UnlockBurger();
  void UnlockFries();
  void UnlockCoke();
  void UnlockTable1();
  void UnlockTable2();
  void UnlockTable3();
  void UnlockTable4();
  void UnlockTable5();
  void UnlockTable6();
  void UnlockTable7();
  void UnlockSpecialTable();
  void UnlockHR();
  void UnlockUpgrade();
  void UnlockDeliverLand();
  void UnlockNewLand();
  void UnlockPackTable2();
  void UnlockCashCounter();
  void UnlockDriveThrow();

  // Shows what the saved marks say was bought and hides the rings that were paid.
  void LoadData();
  // Shows the next ring of the purchase chain after the last thing bought.
  void LoadData2();
  // True when `point` is the ring of an unlockable that is already open.
  bool IsPointOpen(const engine::GameObject* point) const;

  void Describe(engine::Inspector& out) const override;

 private:
  bool IsSet(std::string_view key) const;
  void Mark(std::string_view key);
};

}  // namespace game
