// The game's single reporting point: turns game moments into analytics events with their wire
// names, parameter names and order. Every operation is static so any script can report.
#pragma once

#include <string_view>

namespace engine {
class AnalyticsSink;
}

namespace game {

class AnalyticsService {
 public:
  // Where events go; the application provides it (null: events are dropped).
  static inline engine::AnalyticsSink* sink = nullptr;

  static void LevelStart(int levelNum, std::string_view levelName, int loopCount);
  static void LevelFinish(int levelNum, std::string_view levelName, int loopCount);
  static void VideoAdsAvailable(std::string_view adType, std::string_view placement,
                                std::string_view result);
  static void VideoAdsStarted(std::string_view adType, std::string_view placement,
                              std::string_view result);
  static void VideoAdsWatched(std::string_view adType, std::string_view placement,
                              std::string_view result);
};

}  // namespace game
