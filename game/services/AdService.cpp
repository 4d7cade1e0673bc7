// Ads through the mediation SDK: start-up, load retries, the banner, the timed interstitial and
// rewarded videos.
#include "game/services/AdService.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/ServicesSettings.h"
#include "engine/ui/UiLabel.h"
#include "game/services/AnalyticsService.h"

namespace game {

// Runs interstitials, rewarded videos and the banner from SDK events. Awake publishes the first
// instance and copies the settings, Start waits a few frames, and Init then starts the SDK,
// attaches the handlers, requests each format and starts the repeating interstitial call. Load
// results come back through the handlers, which reset a failure count or raise it and schedule
// another load. A rewarded request parks its callback in isRewarded until Answer takes it out.
// Interstitials and rewarded videos restart the same timer, which CheckToShowFullScreenAd
// consults.
void NoVideoNetwork::ShowRewarded(std::function<void(bool)> onClosed) {
  // Answers at once with false, so the requester is not left waiting.
  if (onClosed) onClosed(false);
}

AdService::~AdService() {
  // A duplicate's end must not unpublish the instance in use, so only the holder of the slot
  // clears it.
  if (instance == this) {
    instance = nullptr;
    timeCounterForInterstitial = 0.0f;
  }
}

void AdService::Awake() {
  if (instance != nullptr) return;  // a later duplicate stays but is not used
  instance = this;
  if (settings != nullptr) {
    androidInterstitialId = settings->androidInterstitialId;
    androidRewardedId = settings->androidRewardedId;
    androidBannerId = settings->androidBannerId;
    iosInterstialId = settings->iosInterstialId;
    iosRewardedId = settings->iosRewardedId;
    iosBannerId = settings->iosBannerId;
    // Settings can switch the service off but not on, and debugging on but not off: enable true
    // here with false in the settings gives false, while debug true on either side gives true.
    enable = enable && settings->enable;
    debug = debug || settings->debug;
  }
}

void AdService::Start() {
  if (debug && debugText) debugText->gameObject().SetActive(true);
  StartCoroutine(InitAfterFrames());
}

engine::Routine AdService::InitAfterFrames() {
  // Each pass gives control back until the next frame, so Init runs only after kFramesBeforeInit
  // such waits.
  for (int i = 0; i < kFramesBeforeInit; ++i) co_await engine::NextFrame{};
  Init();
}

void AdService::Init() {
  if (!enable) return;
  // The ids must be set before the loads below, because each loader returns quietly on an empty
  // id.
  interstitialAdUnitId = androidInterstitialId;
  rewardedAdUnitId = androidRewardedId;
  bannerAdUnitId = androidBannerId;
  AnalyticsService::Technical("max_sdk_loaded");
  if (mediation != nullptr) {
    mediation->SetSdkKey(settings != nullptr ? std::string_view(settings->sdkKey) : "");
    mediation->InitializeSdk();
    if (debug) mediation->ShowMediationDebugger();
    // Attached before the first loads, so that a quick result still reaches its handler and a
    // failed load gets its retry.
    RegisterCallbacks();
  }
  timeCounterForInterstitial = 0.0f;
  InitInterstitial();
  InitRewardedAd();
  InitBanner();
  // Marks the banner as wanted before its load has finished; OnBannerAdLoaded relies on that mark
  // to show it.
  ShowBanner();
  InvokeRepeating(&AdService::ShowInterstitialAd, kFirstInterstitialSeconds, kInterstitialPeriod);
}

void AdService::RegisterCallbacks() {
  engine::AdMediation& sdk = *mediation;
  const std::weak_ptr<AdService*> weak = self_;
  // Each handler reaches the service only while it exists.
  auto on = [weak](auto handler) {
    // Events carry different arguments, so the wrapper forwards whatever arrives and puts the
    // service in front. A handler's parameters must match those of its event.
    return [weak, handler](const auto&... args) {
      if (const auto self = weak.lock()) handler(**self, args...);
    };
  };
  using Id = const std::string&;
  using Code = int;
  // A good load ends the streak, so the next failure waits 2 seconds again instead of continuing
  // the old back-off.
  sdk.onInterstitialLoaded.Add(on([](AdService& s, Id) { s.interRetryAttempt = 0; }));
  sdk.onInterstitialLoadFailed.Add(on([](AdService& s, Id, Code) {
    // Raised before the delay is computed: the first failure waits 2 seconds, the second 4.
    ++s.interRetryAttempt;
    s.Invoke(&AdService::InitInterstitial, LoadBackOffSeconds(s.interRetryAttempt));
  }));
  sdk.onInterstitialFailedToDisplay.Add(on([](AdService& s, Id, Code) {
    // False because no displayed event counted this ad, so the number of ads on screen must not
    // drop.
    s.FullScreenAdEnded(false);
    s.InitInterstitial();
  }));
  sdk.onInterstitialHidden.Add(on([](AdService& s, Id) {
    s.FullScreenAdEnded(true);
    // A shown interstitial is spent, so the next is requested as soon as this one closes.
    s.InitInterstitial();
  }));
  sdk.onInterstitialDisplayed.Add(on([](AdService& s, Id) {
    // Raised on display and lowered on hiding, for interstitials and rewarded videos alike, so
    // FullScreenAdEnded can tell whether one is still up.
    ++s.fullScreenAdsUp_;
    s.OnInterstitialDisplayedEvent();
  }));
  // The second failed-to-display handler does nothing; the first already reloads.
  sdk.onInterstitialFailedToDisplay.Add(on([](AdService&, Id, Code) {}));
  sdk.onRewardedLoaded.Add(on([](AdService& s, Id) { s.rewardedRetryAttempt = 0; }));
  sdk.onRewardedLoadFailed.Add(on([](AdService& s, Id, Code) {
    ++s.rewardedRetryAttempt;
    s.Invoke(&AdService::InitRewardedAd, LoadBackOffSeconds(s.rewardedRetryAttempt));
  }));
  sdk.onRewardedFailedToDisplay.Add(
      on([](AdService& s, Id, Code) { s.OnRewardedAdFailedToDisplayEvent(); }));
  sdk.onRewardedDisplayed.Add(on([](AdService& s, Id) { ++s.fullScreenAdsUp_; }));
  sdk.onRewardedClicked.Add(on([](AdService&, Id) {}));
  sdk.onRewardedHidden.Add(on([](AdService& s, Id) {
    s.FullScreenAdEnded(true);
    s.InitRewardedAd();
  }));
  // The reward is an event of its own, apart from hiding; among the mediation events it alone
  // answers the requester with true.
  sdk.onRewardedReceivedReward.Add(
      on([](AdService& s, Id, const std::string&, int) { s.OnRewardedAdFinished(); }));
  sdk.onBannerLoaded.Add(on([](AdService& s, Id) { s.OnBannerAdLoaded(); }));
  sdk.onBannerLoadFailed.Add(
      on([](AdService& s, Id, Code) { s.StartCoroutine(s.RequestBannerAdAgain()); }));
  sdk.onBannerClicked.Add(on([](AdService&, Id) {}));
}

// Doubles with each failure in a row: 1 gives 2 seconds, 3 gives 8 and 6 gives 64. The clamp holds
// later failures at 64 and turns a zero or negative count into 1 second.
float AdService::LoadBackOffSeconds(int failures) {
  return std::pow(2.0f, static_cast<float>(std::clamp(failures, 0, 6)));
}

void AdService::InitInterstitial() {
  if (mediation != nullptr && !interstitialAdUnitId.empty()) {
    mediation->LoadInterstitial(interstitialAdUnitId);
  }
}

void AdService::InitRewardedAd() {
  if (mediation != nullptr && !rewardedAdUnitId.empty()) {
    mediation->LoadRewardedAd(rewardedAdUnitId);
  }
}

void AdService::InitBanner() {
  if (mediation == nullptr || bannerAdUnitId.empty()) return;
  mediation->CreateBanner(bannerAdUnitId, engine::BannerPosition::BottomCenter);
  mediation->SetBannerBackgroundColor(bannerAdUnitId, engine::AdColor{0.0f, 0.0f, 0.0f, 1.0f});
}

engine::Routine AdService::RequestBannerAdAgain() {
  // Banner retries wait a fixed time, without the doubling used for the full-screen formats.
  co_await engine::Wait{kBannerRetrySeconds};
  InitBanner();
}

void AdService::Update() {
  // Must stay ahead of the debug return, since HasMinimalAdsShowTimePassed needs the count in
  // normal play too.
  timeCounterForInterstitial += scene().deltaTime();
  if (!debug) return;
  if (engine::UiLabel* label = debugText) {
    label->SetText(
        fmt::format("Time since last interstitial ad : {:.2f}\nInterstitial available : {}\n",
                    timeCounterForInterstitial, IsInterstitalAvailable() ? "True" : "False"));
  }
}

void AdService::ShowInterstitialAd() {
  if (!enable) return;
  if (interstitialAdUnitId.empty()) {
    AnalyticsService::VideoAdsAvailable("interstitial", "in_level", "not_available");
    return;
  }
  // Set before the show call, so the displayed event finds it and reports this request as watched.
  interstitialShown = true;
  AnalyticsService::VideoAdsAvailable("interstitial", "in_level", "success");
  AnalyticsService::VideoAdsStarted("interstitial", "in_level", "start");
  timeCounterForInterstitial = 0.0f;
  // Readiness is not asked: a network with nothing loaded simply shows nothing.
  if (mediation != nullptr) mediation->ShowInterstitial(interstitialAdUnitId);
}

void AdService::OnInterstitialDisplayedEvent() {
  // A display with no pending request reports nothing, and clearing the flag keeps a repeated
  // event from counting twice.
  if (!interstitialShown) return;
  interstitialShown = false;
  AnalyticsService::VideoAdsWatched("interstitial", "gameover", "watched");
}

bool AdService::IsVideoAvailable() {
  return instance != nullptr && instance->IsRewardedReady();
}

bool AdService::IsRewardedReady() const {
  if (!enable) return false;
  // A direct network takes precedence: while there is one, mediation and its unit id are not
  // consulted.
  if (HasDirectNetwork()) return network_->IsRewardedReady();
  return !rewardedAdUnitId.empty() && mediation != nullptr &&
         mediation->IsRewardedAdReady(rewardedAdUnitId);
}

bool AdService::IsInterstitalAvailable() const {
  return enable && !interstitialAdUnitId.empty() && mediation != nullptr &&
         mediation->IsInterstitialReady(interstitialAdUnitId);
}

void AdService::ShowVideoAd(std::function<void(bool)> callback) {
  // With no video ready the callback is dropped without being called, so callers should check
  // availability first.
  if (!IsRewardedReady()) return;
  // Stored before either show call, since a network may answer from inside ShowRewarded; Answer
  // would otherwise find nobody to tell.
  isRewarded = std::move(callback);
  // A rewarded video also restarts the gap before the next checked interstitial.
  timeCounterForInterstitial = 0.0f;
  if (HasDirectNetwork()) {
    const std::weak_ptr<AdService*> weak = self_;
    network_->ShowRewarded([weak](bool isEarned) {
      if (const auto self = weak.lock()) (*self)->Answer(isEarned);
    });
    return;
  }
  // IsRewardedReady() has already ruled out a null mediation on this path.
  mediation->ShowRewardedAd(rewardedAdUnitId);
}

void AdService::Answer(bool isEarned) {
  // Answered once; a second report reaches nobody.
  std::function<void(bool)> requester = std::exchange(isRewarded, nullptr);
  // The slot is empty by now, so the requester can ask for another video from inside its callback
  // without the new one being wiped.
  if (requester) requester(isEarned);
}

void AdService::OnRewardedAdFinished() {
  Answer(true);
}

void AdService::OnRewardedAdFailedToDisplayEvent() {
  FullScreenAdEnded(false);
  InitRewardedAd();
  // Comes last, so the requester's callback runs with the count settled and the next load already
  // requested.
  Answer(false);
}

void AdService::FullScreenAdEnded(bool wasShown) {
  // The floor of 0 absorbs a hidden event that had no counted display.
  if (wasShown) fullScreenAdsUp_ = std::max(0, fullScreenAdsUp_ - 1);
  // With two ads counted, the first close leaves 1 and stays silent; the second leaves 0 and
  // reports. A failed display also reports when nothing else is up.
  if (fullScreenAdsUp_ == 0) AnalyticsService::OnFullScreenAdClosed();
}

void AdService::CheckToShowFullScreenAd() {
  if (IsInterstitalAvailable() && HasMinimalAdsShowTimePassed()) ShowInterstitialAd();
}

bool AdService::HasMinimalAdsShowTimePassed() const {
  // Strictly greater: a gap of exactly interAdsDeltaTime is still too short.
  return timeCounterForInterstitial > interAdsDeltaTime;
}

float AdService::GetLastTimeInterstitialAdShownDiff() const {
  return timeCounterForInterstitial;
}

void AdService::ResetCount() {
  timeCounterForInterstitial = 0.0f;
}

void AdService::ShowBanner() {
  // Works on the published service, whichever object the call was made on.
  AdService* s = instance;
  if (s == nullptr || !s->enable || s->bannerAdUnitId.empty()) return;
  s->bannerShowing = true;
  if (mediation != nullptr) mediation->ShowBanner(s->bannerAdUnitId);
  AnalyticsService::SocialReport("banner_shown");
}

void AdService::HideBanner() {
  AdService* s = instance;
  if (s == nullptr || !s->enable || s->bannerAdUnitId.empty()) return;
  // Keeps a load that finishes later from bringing the banner back, as OnBannerAdLoaded stops on
  // this flag.
  s->bannerShowing = false;
  if (mediation != nullptr) mediation->HideBanner(s->bannerAdUnitId);
}

void AdService::CheckToRemoveAd() {}

void AdService::OnBannerAdLoaded() {
  if (!bannerShowing) return;
  const float now = scene().time();
  // Reloads within kBannerImpressionGap of the last counted impression are not counted again,
  // though the banner is still shown below.
  if (std::abs(now - lastTimeBannerAdShownTime) > kBannerImpressionGap) {
    lastTimeBannerAdShownTime = now;
    AnalyticsService::VideoAdsWatched("banner", "bottom", "watched");
  }
  ShowBanner();
}

void AdService::SetNetwork(AdNetwork* network) {
  // Only the published service plays videos, so a network given to a duplicate goes there.
  AdService* target = instance != nullptr ? instance : this;
  // Null selects the target's own noVideo_, so network_ can be called afterwards without a null
  // check.
  target->network_ = network != nullptr ? network : &target->noVideo_;
}

void AdService::Describe(engine::Inspector& out) const {
  // Ad unit ids are settings and stay out of dumps.
  out.Field("enable", enable);
  out.Field("debug", debug);
  out.Field("interstitialShown", interstitialShown);
  out.Field("timeCounterForInterstitial", timeCounterForInterstitial);
  out.Field("lastTimeBannerAdShownTime", lastTimeBannerAdShownTime);
  // A callback has no printable value, so the dump tells only whether a requester is waiting.
  out.Field("isRewardedPending", static_cast<bool>(isRewarded));
  out.Field("bannerShowing", bannerShowing);
  out.Field("interRetryAttempt", interRetryAttempt);
  out.Field("rewardedRetryAttempt", rewardedRetryAttempt);
}

}  // namespace game
