// An unlock ring on the floor: its price, fill speed, what it opens and the parts it animates.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class GameObject;
class UiImage;
class UiLabel;
}  // namespace engine

namespace game {

// One unlock ring: while the cook stands in it, money is drawn in fixed amounts until the fill
// is full; then it opens its kind (and removes itself) or, as an upgrade bar, buys one level.
class RedialProgressBar : public engine::Component {
 public:
  static constexpr float kFirstTickDelay = 0.05f;  // seconds from entering to the first tick
  static constexpr float kTickInterval = 0.07f;    // seconds between paying ticks
  static constexpr float kPulseScale = 1.3f;
  static constexpr float kPulseSeconds = 0.3f;
  static constexpr float kPulsePause = 0.1f;
  static constexpr float kBillScale = 3.5f;
  static constexpr float kBillJumpPower = 5.0f;
  static constexpr float kBillFlightSeconds = 0.15f;
  static constexpr float kRevealSeconds = 0.1f;
  static constexpr float kBurstSeconds = 1.0f;  // how long a burst stays before going back

  std::string cash;                             // template of the note flying into the ring
  engine::Ref<engine::GameObject> effectImage;  // the pulsing ring image
  engine::Ref<engine::GameObject> moneyIcon;    // money icon beside the price label
  engine::Ref<engine::GameObject>
      moneyIconOrgPos;                           // where the label moves at an upgrade's top level
  engine::Ref<engine::UiImage> fillImage;        // radial fill [Limit: fill 0..1]
  engine::Ref<engine::GameObject> unlockObject;  // what the ring reveals when full
  engine::Ref<engine::UiLabel> priceText;        // the price label
  std::string effect;                            // template of the burst at a reveal
  bool onBar = false;                            // the cook stands in the ring
  int price = 0;                                 // [Limit: >= 0]

  // What the ring opens (normally exactly one kind is set).
  bool table = false;  // the revealed object pops to scale 2 and shakes longer
  bool burger = false;
  bool fries = false;
  bool coke = false;
  bool table1 = false;
  bool table2 = false;
  bool table3 = false;
  bool table4 = false;
  bool table5 = false;
  bool table6 = false;
  bool table7 = false;
  bool specialTable = false;
  bool hr = false;
  bool upgrade = false;
  bool cashCounter = false;
  bool driveThrow = false;
  bool deliverLand = false;
  bool packtable2 = false;
  bool newland = false;
  bool door = false;
  bool cashCounterUpgradeBar = false;
  bool burgerUpgradeBar = false;
  bool friesUpgradebar = false;
  bool cokeUpgradeBar = false;

  int fillSpeed = 1;  // money drawn per paying tick [Limit: >= 1]

  // Top level of an upgrade bar: the money icon goes and the price label takes its place.
  void SetMaxText();

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // One paying tick; reached by the delayed call.
  void InstanceMoneyAndMove();
  // The two halves of the endless ring pulse.
  void EffectStart();
  void EffectEnd();
  // What the ring's kind does once it is full.
  void DoSpecificOperations();

  // The fill, 0..1 (kept in the fill image when the ring has one).
  float Fill() const;
  float FillStep() const { return increseAmount; }
  bool IsUpgradeBar() const;

  void Describe(engine::Inspector& out) const override;

 private:
  void SetFill(float amount);
  void PayOwnerPrice();
  void Reveal();
  void LaunchBill();
  void ShowPoint(engine::GameObject* point);
  void Burst(engine::Vec3 at) const;

  float increseAmount = 0.0f;  // fill added per paying tick, computed when the ring starts
  float fill = 0.0f;           // the fill when the ring has no fill image [Limit: 0..1]
};

}  // namespace game
