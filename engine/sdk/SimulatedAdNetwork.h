// A local ad network standing in for the mediation SDK: loads that fill or fail by the
// settings' pattern (then by a seeded chance), full-screen ads that play for simulated time,
// and a banner that reloads on a period. Unattended, ads end by the settings; in overlay mode
// the player's Watch and Close end them.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/ServicesSettings.h"
#include "engine/sdk/StandInQueue.h"

namespace engine {

class SimulatedAdNetwork : public AdMediation {
 public:
  enum class Format { Interstitial, Rewarded };
  // The full-screen ad on screen.
  struct Showing {
    Format format;
    int adUnit = -1;  // the unit id, as the network's index of the ids it was given
    float shownAt = 0.0f;
    bool isPlaying = false;  // a rewarded video runs (unattended ones run at once)
    float playStartedAt = 0.0f;
  };

  // Error codes of the events, as a network reports them.
  static constexpr int kNoFill = 204;
  static constexpr int kAlreadyShowing = -23;
  static constexpr int kDisplayFailed = -4205;

  SimulatedAdNetwork(const ServicesSettings& settings, StandInQueue& queue, CallLog& log);

  void SetSdkKey(std::string_view key) override;
  void InitializeSdk() override;
  void ShowMediationDebugger() override;
  void LoadInterstitial(std::string_view adUnitId) override;
  void LoadRewardedAd(std::string_view adUnitId) override;
  bool IsInterstitialReady(std::string_view adUnitId) override;
  bool IsRewardedAdReady(std::string_view adUnitId) override;
  void ShowInterstitial(std::string_view adUnitId) override;
  void ShowRewardedAd(std::string_view adUnitId) override;
  void CreateBanner(std::string_view adUnitId, BannerPosition position) override;
  void SetBannerBackgroundColor(std::string_view adUnitId, AdColor color) override;
  void ShowBanner(std::string_view adUnitId) override;
  void HideBanner(std::string_view adUnitId) override;

  // Overlay mode: a full-screen ad waits for PressWatch / PressClose.
  void SetOverlayMode(bool isOverlay) { isOverlay_ = isOverlay; }
  const std::optional<Showing>& showing() const { return showing_; }
  bool isBannerShown() const { return isBannerCreated_ && isBannerShown_ && isBannerLoaded_; }
  bool isInitialized() const { return isInitialized_; }
  // The overlay's buttons: Watch starts a rewarded video; Close ends the ad (a rewarded video
  // before its end earns nothing; an interstitial only once it may be closed).
  bool CanClose() const;
  float VideoSecondsLeft() const;
  void PressWatch();
  void PressClose();

 private:
  struct FormatState {
    bool isReady = false;
    bool isLoading = false;
    int loads = 0;
  };
  bool Fills(const std::vector<bool>& pattern, int n);
  void Load(Format format, std::string_view adUnitId);
  void Hide(long showId);
  void FinishVideo(long showId);
  void LoadBanner();
  FormatState& State(Format f) { return f == Format::Interstitial ? inter_ : rewarded_; }
  // The index of a unit id, kept from its first use on: queued answers carry the index, so
  // scheduling one copies no id and fits the queue's callback without the heap.
  int Intern(std::string_view adUnitId);
  const std::string& IdAt(int index) const { return ids_[static_cast<std::size_t>(index)]; }

  ServicesSettings settings_;
  StandInQueue& queue_;
  CallLog& log_;
  Random random_;
  bool isOverlay_ = false;
  bool isInitialized_ = false;
  FormatState inter_, rewarded_;
  std::optional<Showing> showing_;
  std::deque<std::string> ids_;  // a deque, so a new id moves none of those handed out
  long showId_ = 0;              // tells a stale timer from the ad now showing
  std::string bannerId_;
  bool isBannerCreated_ = false, isBannerShown_ = false, isBannerLoaded_ = false;
  bool isBannerLoading_ = false;
  int bannerLoads_ = 0;
  long bannerGeneration_ = 0;
};

}  // namespace engine
