// The ad mediation SDK as the game sees it: the calls it makes and the events it listens to.
// Events are delivered between frames, never inside a call.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A list of handlers for one SDK event; every handler runs, in the order it was added.
template <class... Args>
class SdkEvent {
 public:
  void Add(std::function<void(const Args&...)> handler) { handlers_.push_back(std::move(handler)); }
  void Send(const Args&... args) const {
    // A handler may add another; only those there when the event fired run for it.
    const std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count; ++i) handlers_[i](args...);
  }
  std::size_t size() const { return handlers_.size(); }

 private:
  std::vector<std::function<void(const Args&...)>> handlers_;  // no copy of the arguments
};

enum class BannerPosition { BottomCenter };

struct AdColor {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
};

class AdMediation {
 public:
  virtual ~AdMediation() = default;

  virtual void SetSdkKey(std::string_view key) = 0;
  virtual void InitializeSdk() = 0;
  virtual void ShowMediationDebugger() = 0;

  virtual void LoadInterstitial(std::string_view adUnitId) = 0;
  virtual void LoadRewardedAd(std::string_view adUnitId) = 0;
  virtual bool IsInterstitialReady(std::string_view adUnitId) = 0;
  virtual bool IsRewardedAdReady(std::string_view adUnitId) = 0;
  // No placement and no custom data: the game passes neither.
  virtual void ShowInterstitial(std::string_view adUnitId) = 0;
  virtual void ShowRewardedAd(std::string_view adUnitId) = 0;

  virtual void CreateBanner(std::string_view adUnitId, BannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(std::string_view adUnitId, AdColor color) = 0;
  virtual void ShowBanner(std::string_view adUnitId) = 0;
  virtual void HideBanner(std::string_view adUnitId) = 0;

  // The SDK's events; the error code is the network's, the reward a label and an amount.
  SdkEvent<std::string> onInterstitialLoaded;
  SdkEvent<std::string, int> onInterstitialLoadFailed;
  SdkEvent<std::string, int> onInterstitialFailedToDisplay;
  SdkEvent<std::string> onInterstitialHidden;
  SdkEvent<std::string> onInterstitialDisplayed;
  SdkEvent<std::string> onRewardedLoaded;
  SdkEvent<std::string, int> onRewardedLoadFailed;
  SdkEvent<std::string, int> onRewardedFailedToDisplay;
  SdkEvent<std::string> onRewardedDisplayed;
  SdkEvent<std::string> onRewardedClicked;
  SdkEvent<std::string> onRewardedHidden;
  SdkEvent<std::string, std::string, int> onRewardedReceivedReward;
  SdkEvent<std::string> onBannerLoaded;
  SdkEvent<std::string, int> onBannerLoadFailed;
  SdkEvent<std::string> onBannerClicked;
};

}  // namespace engine
