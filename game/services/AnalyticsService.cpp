// Analytics events: the catalogue of names and parameters, and the rules of the video events.
#include "game/services/AnalyticsService.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/SocialSdk.h"
#include "engine/store/Preferences.h"
#include "game/frame/SaveKeys.h"

namespace game {
namespace {

using engine::AnalyticsValue;

// Turns game events into named parameter lists and sends them through two outlets: AnalyticsReport
// hands them to the sink, while SocialReport logs bare names with the social SDK once that is
// initialized. Video events first pass shared rules: the placement is lowercased, and the static
// flags isClickedOnAd and isWatchingFullScreenAd decide whether a watched event is renamed, held
// back or sent as it is. Awake picks up the scene's store and starts the social SDK, whose
// callback sends the remaining launch events. Sink, store, reachability and social may each be
// null; the event is then dropped or a default assumed.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Lower() into one reused buffer: the video events come every few seconds of a long run.
const std::string& LowerReused(std::string_view text) {
  // The returned reference points at this one buffer, so the next call overwrites the text.
  // Callers must finish with it first and must not run on several threads at once.
  static std::string out;
  out.assign(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

void SetText(AnalyticsValue& value, std::string_view text) {
  // A value that already holds a string is overwritten in place and can reuse its capacity; one of
  // another type is replaced by a new string.
  if (std::string* kept = std::get_if<std::string>(&value)) {
    kept->assign(text);
  } else {
    value = std::string(text);
  }
}

// A console line formatted on the stack.
template <class... Args>
void LogLine(fmt::format_string<Args...> format, Args&&... args) {
  // Short lines fit the buffer's inline storage; longer ones move to the heap and still come out
  // whole.
  fmt::memory_buffer line;
  fmt::format_to(std::back_inserter(line), format, std::forward<Args>(args)...);
  engine::Log::Line(std::string_view(line.data(), line.size()));
}

bool IsConnected() {
  // With no reachability source the game counts as connected.
  return AnalyticsService::reachability == nullptr || AnalyticsService::reachability->IsReachable();
}

bool IsFirstStart() {
  // A missing store counts as a first start, just like a store without the key.
  return AnalyticsService::store == nullptr ||
         !AnalyticsService::store->HasKey(SaveKeys::kFirstTime);
}

void SendVideo(std::string_view event, std::string_view adType, const std::string& placement,
               std::string_view result) {
  // Refilled in place, so the strings keep their room from one event to the next.
  static engine::AnalyticsParams params = {{"ad_type", AnalyticsValue(std::string())},
                                           {"placement", AnalyticsValue(std::string())},
                                           {"result", AnalyticsValue(std::string())},
                                           {"connection", AnalyticsValue(false)}};
  // These indexes follow the order of the list above, so reordering its entries means changing
  // them too.
  SetText(params[0].second, adType);
  SetText(params[1].second, placement);
  SetText(params[2].second, result);
  params[3].second = IsConnected();
  AnalyticsService::AnalyticsReport(event, params);
}

void ClearClickOnRewarded(std::string_view adType) {
  // Only a rewarded event drops the remembered click here; interstitial and banner events leave it
  // pending.
  if (AnalyticsService::isClickedOnAd && adType == "rewarded") {
    AnalyticsService::isClickedOnAd = false;
  }
}

}  // namespace

// Clears the shared store only while it is still the one this object set in Awake, so a store put
// there since by another service stays.
AnalyticsService::~AnalyticsService() {
  // The flags belong to the running scene; a scene built later starts clean.
  if (store == ownStore_) store = nullptr;
  isClickedOnAd = false;
  isWatchingFullScreenAd = false;
}

void AnalyticsService::Awake() {
  if (scene().hasStore()) store = ownStore_ = &scene().store();
  if (social != nullptr && social->IsInitialized()) {
    // An SDK that is already up only needs activating; returning here skips the initializing step
    // and the game_start event tied to the callback.
    social->ActivateApp();
    return;
  }
  Technical("fb_initializing");
  if (social != nullptr) social->Init(&AnalyticsService::OnSocialInitialized, [](bool) {});
}

void AnalyticsService::Start() {
  Technical("appsflyer_loading");
}

void AnalyticsService::OnSocialInitialized() {
  // The callback alone does not prove success, so the state is asked again before any event
  // reports it.
  if (social == nullptr || !social->IsInitialized()) {
    engine::Log::Line("Social SDK failed to initialise");
    return;
  }
  Technical("fb_initialized");
  social->ActivateApp();
  SocialReport("game_start");
}

void AnalyticsService::Technical(std::string_view stepName) {
  AnalyticsReport("technical", {{"step_name", AnalyticsValue(std::string(stepName))},
                                {"first_start", AnalyticsValue(IsFirstStart())}});
}

// Sends the same event as Technical but without a step name, and takes the caller's word instead
// of looking in the store.
void AnalyticsService::TechnicalFirst(bool isFirst) {
  AnalyticsReport("technical", {{"first_start", AnalyticsValue(isFirst)}});
}

void AnalyticsService::LevelStart(int levelNum, std::string_view levelName, int loopCount) {
  // A new level ends any full-screen mark left over, so banner impressions count again.
  isWatchingFullScreenAd = false;
  const std::string name = Lower(levelName);
  engine::Log::Line(fmt::format("levell start{} number {} israndom {}", name, levelNum, loopCount));
  // The event carries number and name; loopCount goes only to the console line.
  AnalyticsReport("level_start", {{"level_number", AnalyticsValue(levelNum)},
                                  {"level_name", AnalyticsValue(name)}});
}

void AnalyticsService::LevelFinish(int levelNum, std::string_view levelName, int loopCount) {
  const std::string name = Lower(levelName);
  engine::Log::Line(
      fmt::format("levell finish{} number {} israndom {}", name, levelNum, loopCount));
  AnalyticsReport("level_finish", {{"level_number", AnalyticsValue(levelNum)},
                                   {"level_name", AnalyticsValue(name)}});
}

void AnalyticsService::VideoAdsAvailable(std::string_view adType, std::string_view placement,
                                         std::string_view result) {
  const std::string& lowered = LowerReused(placement);
  ClearClickOnRewarded(adType);
  // Lowered until VideoAdsStarted raises it: an ad that is merely available covers nothing yet.
  isWatchingFullScreenAd = false;
  SendVideo("video_ads_available", adType, lowered, result);
}

void AnalyticsService::VideoAdsStarted(std::string_view adType, std::string_view placement,
                                       std::string_view result) {
  const std::string& lowered = LowerReused(placement);
  ClearClickOnRewarded(adType);
  // From here on VideoAdsWatched holds back banner impressions.
  isWatchingFullScreenAd = true;
  LogLine("Adservice : video_ads_started {} {} {}", adType, lowered, result);
  SendVideo("video_ads_started", adType, lowered, result);
}

void AnalyticsService::VideoAdsWatched(std::string_view adType, std::string_view placement,
                                       std::string_view result) {
  const std::string& lowered = LowerReused(placement);
  std::string_view sent = result;
  // A rewarded click is not sent on its own but remembered until the video is reported as watched.
  // Clicked followed by watched sends one event with the result clicked; watched alone is sent as
  // watched.
  if (adType == "rewarded" && result == "clicked") {
    isClickedOnAd = true;
    return;
  }
  if (adType == "rewarded" && result == "watched" && isClickedOnAd) {
    // Used up by this event, so the next rewarded video reports watched unless it is clicked as
    // well.
    isClickedOnAd = false;
    sent = "clicked";
  }
  // A banner that refreshes while a full-screen ad is marked as running is neither logged nor
  // sent.
  if (isWatchingFullScreenAd && adType == "banner") return;
  LogLine("Adservice : video_ads_watch {} {} {}", adType, lowered, sent);
  SendVideo("video_ads_watch", adType, lowered, sent);
}

void AnalyticsService::PaymentSucceed(std::string_view ID, std::string_view currencyType,
                                      std::string_view price, std::string_view currency) {
  // Keeps ASCII letters, digits, underscore, point and comma: "$ 4.99" becomes "4.99" and "USD
  // 1,99" becomes "USD1,99". A price with none of these is sent as an empty string.
  std::string cleanPrice;
  for (const char c : price) {
    const bool isKept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '.' || c == ',';
    if (isKept) cleanPrice.push_back(c);
  }
  // Soft currency is reported as Virtual whatever currency was passed; other types keep the
  // caller's.
  const std::string shownCurrency(currencyType == "soft" ? std::string_view("Virtual") : currency);
  AnalyticsReport("payment_succeed", {{"inapp_id", AnalyticsValue(std::string(ID))},
                                      {"currency", AnalyticsValue(shownCurrency)},
                                      {"price", AnalyticsValue(cleanPrice)},
                                      {"inapp_type", AnalyticsValue(std::string(currencyType))}});
}

void AnalyticsService::SkinUnlock(std::string_view skin_name, std::string_view skin_type,
                                  std::string_view skin_rarity, std::string_view unlock_type) {
  AnalyticsReport("skin_unlock", {{"skin_name", AnalyticsValue(std::string(skin_name))},
                                  {"skin_type", AnalyticsValue(std::string(skin_type))},
                                  {"skin_rarity", AnalyticsValue(std::string(skin_rarity))},
                                  {"unlock_type", AnalyticsValue(std::string(unlock_type))}});
  engine::Log::Line(
      fmt::format("Skin Unlock: skin_name {} skin_type {} skin_rarity {} unlock_type {}", skin_name,
                  skin_type, skin_rarity, unlock_type));
}

void AnalyticsService::RateUs(std::string_view reason, int rateResult) {
  AnalyticsReport("rate_us", {{"show_reason", AnalyticsValue(std::string(reason))},
                              {"rate_result", AnalyticsValue(rateResult)}});
}

void AnalyticsService::SocialReport(std::string_view eventName) {
  // Events raised before the SDK is initialized are dropped, not queued.
  if (social != nullptr && social->IsInitialized()) social->LogAppEvent(eventName);
}

void AnalyticsService::Report(std::string_view sceneName) {
  // The scene name itself becomes the event name, and it goes to the social SDK only, not to the
  // sink.
  SocialReport(sceneName);
}

void AnalyticsService::ReportEvent(std::string_view eventName) {
  (void)eventName;
}

void AnalyticsService::AnalyticsReport(std::string_view eventName,
                                       const engine::AnalyticsParams& params) {
  // Without a sink the event is lost; nothing is kept for later.
  if (sink == nullptr) return;
  sink->Event(eventName, params);
  // Flushed after each event instead of letting several gather first.
  sink->Flush();
}

}  // namespace game
