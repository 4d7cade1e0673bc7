// The rewarded offer.
#include "game/services/RewardedFlow.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/frame/Controller.h"
#include "game/frame/UiController.h"
#include "game/services/AdService.h"
#include "game/services/AnalyticsService.h"

namespace game {

// Reports a rewarded-video request and answers it with either the video or a pop-up. The return
// value says only that a video was requested; the reward outcome goes through `onResult`, which is
// not called when no video is ready.
bool RewardedFlow::Offer(std::string_view placement, std::function<void(bool)> onResult) {
  if (AdService::IsVideoAvailable()) {
    AnalyticsService::VideoAdsAvailable("rewarded", placement, "success");
    AnalyticsService::VideoAdsStarted("rewarded", placement, "start");
    AdService::instance->ShowVideoAd(std::move(onResult));
    engine::Log::Line("VideoAdsShowing");
    return true;
  }
  AnalyticsService::VideoAdsAvailable("rewarded", placement, "not_available");
  // The hub, its HUD and the pop-up may each be null; the refusal is then only reported.
  UiController* hud =
      Controller::instance != nullptr ? Controller::instance->uiController : nullptr;
  if (hud != nullptr && hud->noAdsPopUp != nullptr) hud->noAdsPopUp->SetActive(true);
  return false;
}

void RewardedFlow::Rewarded(std::string_view placement) {
  AnalyticsService::VideoAdsWatched("rewarded", placement, "success");
}

}  // namespace game
