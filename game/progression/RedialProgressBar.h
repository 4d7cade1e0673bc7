// An unlock ring on the floor: its price, fill speed, what it opens and the parts it animates.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class UiImage;
class UiLabel;
}  // namespace engine

namespace game {

// The settings and state of one unlock ring as the scene gives them. Paying in, the reveal and
// what each kind opens are not part of this class yet; it only carries the fields.
class RedialProgressBar : public engine::Component {
 public:
  std::string cash;                               // template of the note flying into the ring
  engine::GameObject* effectImage = nullptr;      // the pulsing ring image
  engine::GameObject* moneyIcon = nullptr;        // money icon beside the price label
  engine::GameObject* moneyIconOrgPos = nullptr;  // where the label moves at an upgrade's top level
  engine::UiImage* fillImage = nullptr;           // radial fill [Limit: fill 0..1]
  engine::GameObject* unlockObject = nullptr;     // what the ring reveals when full
  engine::UiLabel* priceText = nullptr;           // the price label
  std::string effect;                             // template of the burst at a reveal
  bool onBar = false;                             // the cook stands in the ring
  int price = 0;                                  // [Limit: >= 0]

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

  void Describe(engine::Inspector& out) const override;

 private:
  float increseAmount = 0.0f;  // fill added per paying tick, computed when the ring starts
};

}  // namespace game
