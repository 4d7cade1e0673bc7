// The autoplay player's visits to the two offices: after the tutorial it walks to an office whose
// panel shows an affordable price and clicks the purchases there, capacity first.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Scene;
class UiButton;
class UiLabel;
}  // namespace engine

namespace app {

class AutoplayStaff {
 public:
  explicit AutoplayStaff(engine::Scene& scene);

  // The zone of an open office with something affordable on its panel; false when none (or
  // while the tutorial runs).
  bool OfficeToVisit(long long balance, engine::Vec3& zone) const;
  // With an office panel shown, clicks its first affordable purchase; false when there is none.
  bool ClickPurchase(long long balance);
  bool IsPanelShown() const;
  int clicks() const { return clicks_; }

 private:
  struct Office {
    engine::Ref<engine::GameObject> office;
    engine::Ref<engine::GameObject> zone;
    engine::Ref<engine::GameObject> panel;
    const char* buttons[3] = {};
    const char* tracks[3] = {};  // the panel's row of each button, holding its price label
    // Each row's button and price label, found on the first look and kept.
    mutable engine::Ref<engine::UiButton> buttonOf[3];
    mutable engine::Ref<engine::UiLabel> priceOf[3];
  };
  // The first purchase on `office`'s panel the balance pays for, or null.
  const char* Affordable(const Office& office, long long balance) const;
  // Fills row `i`'s button and price label from the panel when not known yet.
  static void Resolve(const Office& office, int i);

  engine::Scene& scene_;
  Office offices_[2];
  int clicks_ = 0;
};

}  // namespace app
