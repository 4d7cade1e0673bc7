// The ad mediation wrapper: starts the SDK a few frames in, keeps one interstitial and one
// rewarded video loaded (failed loads retried with a growing delay), shows the bottom banner and
// an interstitial every minute, and plays rewarded videos for requesters with a bool callback.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/schedule/Routine.h"
#include "engine/ui/UiLabel.h"

namespace engine {
class AdMediation;
struct ServicesSettings;
}  // namespace engine

namespace game {

// A network that plays rewarded videos by itself, attached in place of the mediation SDK's
// rewarded side (tests of requesters use one).
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual bool IsRewardedReady() const = 0;
  // Plays one rewarded video; `onClosed(true)` once its reward is earned, false when it failed.
  virtual void ShowRewarded(std::function<void(bool)> onClosed) = 0;
};

// The default: no such network, the mediation SDK decides.
class NoVideoNetwork : public AdNetwork {
 public:
  bool IsRewardedReady() const override { return false; }
  void ShowRewarded(std::function<void(bool)> onClosed) override;
};

class AdService : public engine::Component {
 public:
  static constexpr float kFirstInterstitialSeconds = 60.0f;
  static constexpr float kInterstitialPeriod = 60.0f;
  static constexpr float kBannerRetrySeconds = 2.0f;
  static constexpr float kBannerImpressionGap = 5.0f;  // seconds between banner impressions
  static constexpr int kFramesBeforeInit = 3;

  // Ad unit ids per platform; this Android build only ever uses the Android ones.
  std::string androidInterstitialId, androidRewardedId, androidBannerId;
  std::string iosInterstialId, iosRewardedId, iosBannerId;
  // The first service that wakes.
  static inline AdService* instance = nullptr;
  // The pending rewarded requester; cleared once it has been answered.
  std::function<void(bool)> isRewarded;
  bool enable = true;  // master switch: off, nothing is loaded or shown, nothing is available
  bool debug = false;
  engine::Ref<engine::UiLabel> debugText;
  // Seconds since the last full-screen ad.
  static inline float timeCounterForInterstitial = 0.0f;
  bool interstitialShown = false;  // started by ShowInterstitialAd, display not yet reported
  // Simulated time of the last banner impression report; far past, so the first load reports.
  float lastTimeBannerAdShownTime = -1.0e9f;

  // The SDK and the settings (SDK key, ids); the application provides them. Without an SDK the
  // service runs its rules but nothing is ever loaded.
  static inline engine::AdMediation* mediation = nullptr;
  static inline const engine::ServicesSettings* settings = nullptr;

  ~AdService() override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void Describe(engine::Inspector& out) const override;
  // Unpublished as soon as the object is destroyed, not only when it is freed.
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

  void ShowInterstitialAd();
  // Shows a rewarded video when one is ready; `callback` learns later whether it paid.
  void ShowVideoAd(std::function<void(bool)> callback);
  static bool IsVideoAvailable();
  bool IsInterstitalAvailable() const;
  void CheckToShowFullScreenAd();
  bool HasMinimalAdsShowTimePassed() const;
  float GetLastTimeInterstitialAdShownDiff() const;
  void ResetCount();
  static void ShowBanner();
  static void HideBanner();
  static void CheckToRemoveAd();
  void Init();

  // Seconds before the next load after `failures` failed loads in a row: 2, 4, ... 64.
  static float LoadBackOffSeconds(int failures);

  // Attaches to the published service; null puts the default back (videos from the SDK).
  void SetNetwork(AdNetwork* network);
  AdNetwork& network() const { return *network_; }

 private:
  engine::Routine InitAfterFrames();
  engine::Routine RequestBannerAdAgain();
  void InitInterstitial();
  void InitRewardedAd();
  void InitBanner();
  void RegisterCallbacks();
  void OnInterstitialDisplayedEvent();
  void OnBannerAdLoaded();
  void OnRewardedAdFinished();
  void OnRewardedAdFailedToDisplayEvent();
  // A full-screen ad came or went; banner impressions count again once none is up.
  void FullScreenAdEnded(bool wasShown);
  bool HasDirectNetwork() const { return network_ != &noVideo_; }
  void Answer(bool isEarned);
  bool IsRewardedReady() const;

  std::string interstitialAdUnitId, rewardedAdUnitId, bannerAdUnitId;
  bool bannerShowing = false;
  float interAdsDeltaTime = 30.0f;
  int interRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  int fullScreenAdsUp_ = 0;
  // SDK handlers outlive nothing: they check this before touching the service.
  std::shared_ptr<AdService*> self_ = std::make_shared<AdService*>(this);
  NoVideoNetwork noVideo_;
  AdNetwork* network_ = &noVideo_;
};

}  // namespace game
