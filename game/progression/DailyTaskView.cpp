// Daily-task counters.
#include "game/progression/DailyTaskView.h"

#include <string_view>

#include "engine/core/SafeNumber.h"
#include "engine/scene/Scene.h"
#include "engine/store/Preferences.h"
#include "game/frame/SaveKeys.h"

namespace game {
namespace {
void Add(engine::Preferences& store, std::string_view key, int count) {
  store.SetInt(key, engine::SafeNumber::Add(store.GetInt(key), count));
}
}  // namespace

DailyTaskView::~DailyTaskView() {
  if (instance == this) instance = nullptr;
}

void DailyTaskView::CustomerServedCount(int count) {
  Add(scene().store(), SaveKeys::kCustomerServed, count);
}
void DailyTaskView::BurgerServedCount(int count) {
  Add(scene().store(), SaveKeys::kBurgerServed, count);
}
void DailyTaskView::FrieServedCount(int count) {
  Add(scene().store(), SaveKeys::kFrieServed, count);
}
void DailyTaskView::ColaServedCount(int count) {
  Add(scene().store(), SaveKeys::kColaServed, count);
}

void DailyTaskView::ResetValues() {
  engine::Preferences& store = scene().store();
  for (std::string_view key : {SaveKeys::kFrieServed, SaveKeys::kColaServed,
                               SaveKeys::kBurgerServed, SaveKeys::kCustomerServed}) {
    store.SetInt(key, 0);
  }
}

void DailyTaskView::SetWaveValues() {
  engine::Preferences& store = scene().store();
  const int wave = store.GetInt(SaveKeys::kWaveRunning, 1);
  if (wave < 1 || wave > 4) return;
  store.SetInt(SaveKeys::kWaveRunning, wave % 4 + 1);
}

}  // namespace game
