// Play-time reports and haptics.
#include "game/frame/GameController.h"

#include "engine/scene/Scene.h"
#include "engine/sdk/Haptics.h"
#include "engine/store/Preferences.h"
#include "game/frame/SaveKeys.h"
#include "game/services/AnalyticsService.h"

namespace game {

void GameController::Start() {
  startTime = scene().clock().sinceStartup;
}

// The handler does not look at whether the game is entering or leaving the background: both
// report the whole time since the scene started.
void GameController::OnApplicationPause(bool paused) {
  (void)paused;
  ReportPlayTime();
}

void GameController::OnApplicationQuit() {
  ReportPlayTime();
}

void GameController::ReportPlayTime() {
  endTime = scene().clock().sinceStartup;
  const int elapsed = static_cast<int>(endTime - startTime);  // truncates toward zero
  AnalyticsService::LevelFinish(elapsed, "TotalPlayTime", 0);
}

void GameController::PlayHaptic() {
  const std::string value = scene().store().GetString(SaveKeys::kHapticOn);
  const bool on = value == SaveKeys::kTrue || !scene().store().HasKey(SaveKeys::kHapticOn);
  if (on && haptics != nullptr) haptics->Tick();
}

void GameController::Describe(engine::Inspector& out) const {
  out.Field("startTime", startTime);
  out.Field("endTime", endTime);
}

}  // namespace game
