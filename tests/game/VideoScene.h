// Test fixture: the shipped restaurant with an ad service on a network whose readiness the test
// sets and whose video ends when the test says so, a memory analytics sink, and HUD clicks.
#pragma once

#include <functional>
#include <utility>

#include "engine/sdk/Analytics.h"
#include "engine/ui/UiButton.h"
#include "game/services/AdService.h"
#include "game/services/AnalyticsService.h"
#include "tests/game/RealScene.h"

namespace game::testing {

class ScriptedNetwork : public AdNetwork {
 public:
  bool isReady = true;
  std::function<void(bool)> playing;

  bool IsRewardedReady() const override { return isReady; }
  void ShowRewarded(std::function<void(bool)> onClosed) override { playing = std::move(onClosed); }
  void Finish(bool isEarned) { std::exchange(playing, nullptr)(isEarned); }
};

class VideoScene : public RealScene {
 protected:
  void SetUp() override { AnalyticsService::sink = &analytics; }
  void TearDown() override {
    AnalyticsService::sink = nullptr;
    RealScene::TearDown();
  }
  // Loads the saved progress in `store`; the ad service arrives right after the scene starts.
  void LoadAndAttachAds() {
    Load();
    ads = &scene->CreateObject("Ads").AddComponent<AdService>();
    ads->SetNetwork(&network);
  }
  void Click(const char* button) {
    scene->input().Click(button);
    scene->Tick(0.02f);
  }

  engine::MemoryAnalytics analytics;
  ScriptedNetwork network;
  AdService* ads = nullptr;
};

}  // namespace game::testing
