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

void SendVideo(std::string_view event, std::string_view adType, std::string_view placement,
               std::string_view result) {
  if (AnalyticsService::sink == nullptr) return;
  AnalyticsService::sink->Event(event, {{"ad_type", engine::AnalyticsValue(std::string(adType))},
                                        {"placement", engine::AnalyticsValue(Lower(placement))},
                                        {"result", engine::AnalyticsValue(std::string(result))}});
}

}  // namespace

void AnalyticsService::VideoAdsAvailable(std::string_view adType, std::string_view placement,
                                         std::string_view result) {
  SendVideo("video_ads_available", adType, placement, result);
}

void AnalyticsService::VideoAdsStarted(std::string_view adType, std::string_view placement,
                                       std::string_view result) {
  SendVideo("video_ads_started", adType, placement, result);
}

void AnalyticsService::VideoAdsWatched(std::string_view adType, std::string_view placement,
                                       std::string_view result) {
  SendVideo("video_ads_watch", adType, placement, result);
}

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
