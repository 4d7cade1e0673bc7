// Test fixture: the shipped restaurant with the SDK stand-ins wired to the game's services, a
// memory analytics sink, and frames that let the SDKs answer between them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/Analytics.h"
#include "engine/sdk/ServicesSettings.h"
#include "engine/sdk/SimulatedAdNetwork.h"
#include "engine/sdk/SimulatedSocial.h"
#include "engine/sdk/StandInQueue.h"
#include "game/frame/SaveKeys.h"
#include "game/services/AdService.h"
#include "game/services/AnalyticsService.h"
#include "tests/game/RealScene.h"

namespace game::testing {

class ServicesScene : public RealScene {
 protected:
  // Builds the stand-ins from `settings` (placeholders with tweaks by default) and the scene.
  void LoadWith(const engine::ServicesSettings& s, bool isTutorialComplete = true) {
    settings = s;
    queue.emplace();
    log.emplace(*queue);
    network.emplace(settings, *queue, *log);
    social.emplace(settings.standIn, *queue, *log);
    reachability.emplace(settings.standIn.isReachable);
    social->SetSink(&analytics);
    AnalyticsService::sink = &analytics;
    AnalyticsService::social = &*social;
    AnalyticsService::reachability = &*reachability;
    AdService::mediation = &*network;
    AdService::settings = &settings;
    if (isTutorialComplete) store.SetString(SaveKeys::kIsTutorialComplete, SaveKeys::kTrue);
    Load();
  }
  void TearDown() override {
    RealScene::TearDown();
    AnalyticsService::sink = nullptr;
    AnalyticsService::social = nullptr;
    AnalyticsService::reachability = nullptr;
    AdService::mediation = nullptr;
    AdService::settings = nullptr;
  }
  static engine::ServicesSettings Defaults() {
    engine::ServicesSettings s = engine::ServicesSettings::Placeholders();
    s.standIn.bannerReloadSeconds = 1000.0f;  // quiet unless a test wants reloads
    return s;
  }
  // One frame, then the SDKs' answers, as the game session runs them.
  void Frame() {
    queue->MoveTime(0.02f);
    scene->Tick(0.02f);
    queue->DeliverDue();
    CheckInvariants();
  }
  void Play(float seconds) {
    const int frames = static_cast<int>(seconds / 0.02f + 0.5f);
    for (int i = 0; i < frames; ++i) Frame();
  }
  void Click(const char* button) {
    scene->input().Click(button);
    Frame();
  }
  // The events of one name, as "param=value" lists joined by commas.
  std::vector<std::string> Sent(std::string_view name) const {
    std::vector<std::string> out;
    for (const auto& e : analytics.events()) {
      if (e.name == name) out.push_back(Describe(e.params));
    }
    return out;
  }
  // Every video event in order, as "event ad_type placement result".
  std::vector<std::string> VideoEvents() const {
    std::vector<std::string> out;
    for (const auto& e : analytics.events()) {
      if (e.name.rfind("video_ads_", 0) != 0) continue;
      out.push_back(e.name + " " + std::get<std::string>(e.params[0].second) + " " +
                    std::get<std::string>(e.params[1].second) + " " +
                    std::get<std::string>(e.params[2].second));
    }
    return out;
  }
  // Call-log lines without their times.
  std::vector<std::string> Calls(std::string_view prefix = "") const {
    std::vector<std::string> out;
    for (const std::string& line : log->lines()) {
      const std::string text = line.substr(line.find(' ') + 1);
      if (text.rfind(prefix, 0) == 0) out.push_back(text);
    }
    return out;
  }
  static std::string Describe(const engine::AnalyticsParams& params) {
    std::string text;
    for (const auto& [key, value] : params) {
      if (!text.empty()) text += ",";
      text += key + "=";
      if (const auto* s = std::get_if<std::string>(&value)) text += *s;
      if (const auto* b = std::get_if<bool>(&value)) text += *b ? "true" : "false";
      if (const auto* i = std::get_if<int>(&value)) text += std::to_string(*i);
    }
    return text;
  }

  engine::ServicesSettings settings;
  std::optional<engine::StandInQueue> queue;
  std::optional<engine::CallLog> log;
  std::optional<engine::SimulatedAdNetwork> network;
  std::optional<engine::SimulatedSocial> social;
  std::optional<engine::FixedReachability> reachability;
  engine::MemoryAnalytics analytics;
};

}  // namespace game::testing
