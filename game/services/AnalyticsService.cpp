// Analytics events.
#include "game/services/AnalyticsService.h"

#include <algorithm>
#include <cctype>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/sdk/Analytics.h"

namespace game {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

void Send(std::string_view event, int levelNum, const std::string& levelName) {
  if (AnalyticsService::sink == nullptr) return;
  AnalyticsService::sink->Event(event, {{"level_number", engine::AnalyticsValue(levelNum)},
                                        {"level_name", engine::AnalyticsValue(levelName)}});
}

}  // namespace

void AnalyticsService::LevelStart(int levelNum, std::string_view levelName, int loopCount) {
  const std::string name = Lower(levelName);
  engine::Log::Line(fmt::format("levell start{} number {} israndom {}", name, levelNum, loopCount));
  Send("level_start", levelNum, name);
}

void AnalyticsService::LevelFinish(int levelNum, std::string_view levelName, int loopCount) {
  const std::string name = Lower(levelName);
  engine::Log::Line(
      fmt::format("levell finish{} number {} israndom {}", name, levelNum, loopCount));
  Send("level_finish", levelNum, name);
}

}  // namespace game
