// The cook's carrying state, capacity and height correction.
#include "game/player/PLayerView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "game/frame/SaveKeys.h"

namespace game {

// Loads the cook's carrying capacity from the store at start, remembers the original scale of
// skates and gloves, and schedules a repeating reset of the cook's height.
PLayerView::~PLayerView() {
  if (instance == this) instance = nullptr;
}

void PLayerView::Start() {
  engine::Preferences& store = scene().store();
  if (store.HasKey(SaveKeys::kPlayerCapacity)) {
    maxFoodOnHand = store.GetInt(SaveKeys::kPlayerCapacity);
  } else {
    // No saved value yet: the current capacity is written, so later starts find the key.
    store.SetInt(SaveKeys::kPlayerCapacity, maxFoodOnHand);
  }
  // Boxes share the food limit, so a stored capacity of 6 replaces the default of 4 for both.
  maxBoxOnhandCount = maxFoodOnHand;
  if (rightLegSkates != nullptr) skateOrgScale = rightLegSkates->localScale();
  if (rightHandGloves != nullptr) glovesOrgScale = rightHandGloves->localScale();
  InvokeRepeating(&PLayerView::UpdateplayerYpos, 4.0f, 1.0f);
}

void PLayerView::UpdateplayerYpos() {
  // The position is read first so that only the height changes and x and z stay where the cook
  // walked.
  engine::Vec3 p = gameObject().position();
  p.y = kFloorY;
  gameObject().SetPosition(p);
}

void PLayerView::Describe(engine::Inspector& out) const {
  out.Field("maxFoodOnHand", maxFoodOnHand);
  out.Field("firstFoodOnhand", firstFoodOnhand);
  out.Field("secondFoodOnhand", secondFoodOnhand);
  out.Field("thirdFoodOnhand", thirdFoodOnhand);
  out.Field("trashOnHandCount", trashOnHandCount);
  out.Field("boxOnhandCount", boxOnhandCount);
  out.Field("maxBoxOnhandCount", maxBoxOnhandCount);
  out.Field("isTrashOnHand", isTrashOnHand);
  out.Field("onTable", onTable);
  out.Field("onDeliveryTable", onDeliveryTable);
  out.Field("onCurt", onCurt);
  out.Field("isCookCalled", isCookCalled);
}

}  // namespace game
