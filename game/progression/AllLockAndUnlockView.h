// The unlock registry: which of the restaurant's unlockables are bought, and the start-up restore.
#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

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
  engine::Ref<engine::GameObject> burgerCurt;
  engine::Ref<engine::GameObject> friesCurt;
  engine::Ref<engine::GameObject> cokeCurt;
  engine::Ref<engine::GameObject> burgerUnlockPoint;
  engine::Ref<engine::GameObject> friesUnlockPoint;
  engine::Ref<engine::GameObject> cokeUnlockPoint;
  engine::Ref<engine::GameObject> hr;
  engine::Ref<engine::GameObject> hrUnlockPoint;
  engine::Ref<engine::GameObject> upgrade;
  engine::Ref<engine::GameObject> upgradeUnlockPoint;
  engine::Ref<engine::GameObject> deliverLandLocked;
  engine::Ref<engine::GameObject> deliverLandUnlocked;
  engine::Ref<engine::GameObject> packtable2UnlockPoint;
  engine::Ref<engine::GameObject> table1;
  engine::Ref<engine::GameObject> table2;
  engine::Ref<engine::GameObject> table3;
  engine::Ref<engine::GameObject> table4;
  engine::Ref<engine::GameObject> table5;
  engine::Ref<engine::GameObject> table6;
  engine::Ref<engine::GameObject> table7;
  int totaltableUnlocked = 0;  // tables open at start, fixed during play [Limit: 0..7]
  engine::Ref<engine::GameObject> specialTable;
  engine::Ref<engine::GameObject> packingTable1;
  engine::Ref<engine::GameObject> packingTable2;
  engine::Ref<engine::GameObject> table1UnlockPoint;
  engine::Ref<engine::GameObject> table2UnlockPoint;
  engine::Ref<engine::GameObject> table3UnlockPoint;
  engine::Ref<engine::GameObject> table4UnlockPoint;
  engine::Ref<engine::GameObject> table5UnlockPoint;
  engine::Ref<engine::GameObject> table6UnlockPoint;
  engine::Ref<engine::GameObject> table7UnlockPoint;
  engine::Ref<engine::GameObject> doorUnlockPoint;
  engine::Ref<engine::GameObject> newLandLocked;
  engine::Ref<engine::GameObject> newLandUnLocked;
  engine::Ref<engine::GameObject> newLandUnlockPoint;
  engine::Ref<engine::GameObject> cashCounter;
  engine::Ref<engine::GameObject> driveThrow;
  engine::Ref<engine::GameObject> cashCounterUnlockBar;
  engine::Ref<engine::GameObject> driveThrowUnlockBar;
  // Rings of the special table and the delivery land, hidden at start once those are bought.
  engine::Ref<engine::GameObject> specialTableUnlockPoint;
  engine::Ref<engine::GameObject> deliverLandUnlockPoint;

  ~AllLockAndUnlockView() override;

  void Awake() override { instance = this; }
  // Unpublished as soon as the object is destroyed, not only when it is freed.
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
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

  void Describe(engine::Inspector& out) const override;

 private:
  bool IsSet(std::string_view key) const;
  void Mark(std::string_view key);
};

}  // namespace game
