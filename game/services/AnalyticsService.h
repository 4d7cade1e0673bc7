// The game's single reporting point: turns game and advertising moments into analytics events
// with their wire names, parameter names and order, and hands a few bare names to the social
// SDK once it is initialised. Every operation is static so any script can report.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/sdk/Analytics.h"

namespace engine {
class SocialSdk;
class Reachability;
class Preferences;
}  // namespace engine

namespace game {

class AnalyticsService : public engine::Component {
 public:
  // The outside services; the application provides them (null: events are dropped, the social
  // SDK counts as not initialised, the network as reachable).
  static inline engine::AnalyticsSink* sink = nullptr;
  static inline engine::SocialSdk* social = nullptr;
  static inline const engine::Reachability* reachability = nullptr;
  // Read for "first_start"; the waking service points it at the scene's store.
  static inline engine::Preferences* store = nullptr;

  // A rewarded click was reported and its watched event is still due.
  static inline bool isClickedOnAd = false;
  // A full-screen ad started and no availability or level start was reported since.
  static inline bool isWatchingFullScreenAd = false;

  // The install-attribution SDK's settings; nothing calls that SDK, so they are only carried.
  static inline std::string attributionDevKey;
  static inline std::string storeId;

  ~AnalyticsService() override;
  void Awake() override;
  void Start() override;

  static void Technical(std::string_view stepName);
  static void TechnicalFirst(bool isFirst);
  static void LevelStart(int levelNum, std::string_view levelName, int loopCount);
  static void LevelFinish(int levelNum, std::string_view levelName, int loopCount);
  static void VideoAdsAvailable(std::string_view adType, std::string_view placement,
                                std::string_view result);
  static void VideoAdsStarted(std::string_view adType, std::string_view placement,
                              std::string_view result);
  static void VideoAdsWatched(std::string_view adType, std::string_view placement,
                              std::string_view result);
  static void PaymentSucceed(std::string_view ID, std::string_view currencyType,
                             std::string_view price, std::string_view currency);
  static void SkinUnlock(std::string_view skin_name, std::string_view skin_type,
                         std::string_view skin_rarity, std::string_view unlock_type);
  static void RateUs(std::string_view reason, int rateResult);
  // A bare name to the social SDK, dropped (not queued) until it is initialised.
  static void SocialReport(std::string_view eventName);
  static void Report(std::string_view sceneName);
  // Kept for callers of the second report operation; it sends nothing.
  static void ReportEvent(std::string_view eventName);
  // The event to the analytics SDK, then a flush of its buffer.
  static void AnalyticsReport(std::string_view eventName, const engine::AnalyticsParams& params);

  // A full-screen ad ended (hidden or failed to show): banner impressions count again.
  static void OnFullScreenAdClosed() { isWatchingFullScreenAd = false; }

 private:
  static void OnSocialInitialized();
  engine::Preferences* ownStore_ = nullptr;
};

}  // namespace game
