// The simulated ad network.
#include "engine/sdk/SimulatedAdNetwork.h"

#include <algorithm>

namespace engine {
namespace {
// Answers ad calls from the settings: a call changes the state of its format or of the banner and
// queues its events on the shared StandInQueue, so listeners hear them at a later delivery, not
// inside the call. A full-screen ad goes from Load through isReady to a Show call, which uses up
// the fill, and ends in Hide. InitializeSdk must come first, or full-screen loads are dropped.
// Timers are never cancelled; they compare showId_ or bannerGeneration_ and do nothing when theirs
// is out of date.
const char* FormatName(SimulatedAdNetwork::Format f) {
  return f == SimulatedAdNetwork::Format::Interstitial ? "Interstitial" : "RewardedAd";
}
}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(const ServicesSettings& settings, StandInQueue& queue,
                                       CallLog& log)
    : settings_(settings), queue_(queue), log_(log), random_(settings.standIn.seed) {}

void SimulatedAdNetwork::SetSdkKey(std::string_view key) {
  log_.Line({"SetSdkKey ", settings_.NameOf(key)});
}

void SimulatedAdNetwork::InitializeSdk() {
  log_.Line("InitializeSdk");
  isInitialized_ = true;
}

void SimulatedAdNetwork::ShowMediationDebugger() {
  log_.Line("ShowMediationDebugger");
}

// A known id gets its old index back: ids A, B, A give 0, 1, 0. Nothing is removed from ids_, so
// an index held by a queued event stays valid.
int SimulatedAdNetwork::Intern(std::string_view adUnitId) {
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    if (ids_[i] == adUnitId) return static_cast<int>(i);
  }
  ids_.emplace_back(adUnitId);
  return static_cast<int>(ids_.size()) - 1;
}

// `n` counts from zero: with the pattern {true, false}, load 0 fills, load 1 fails and load 2 goes
// by fillRate.
bool SimulatedAdNetwork::Fills(const std::vector<bool>& pattern, int n) {
  if (n < static_cast<int>(pattern.size())) return pattern[static_cast<std::size_t>(n)];
  const float rate = settings_.standIn.fillRate;
  // A rate of 1 draws no random number. The formats and the banner share random_, so below 1 the
  // order of their loads affects which ones fill.
  return rate >= 1.0f || random_.Value() < rate;
}

void SimulatedAdNetwork::LoadInterstitial(std::string_view adUnitId) {
  log_.Line({"LoadInterstitial ", settings_.NameOf(adUnitId)});
  Load(Format::Interstitial, adUnitId);
}

void SimulatedAdNetwork::LoadRewardedAd(std::string_view adUnitId) {
  log_.Line({"LoadRewardedAd ", settings_.NameOf(adUnitId)});
  Load(Format::Rewarded, adUnitId);
}

// State is kept per format, not per unit id, so a second id of the same format is also ignored
// while the first is loading or ready.
void SimulatedAdNetwork::Load(Format format, std::string_view adUnitId) {
  FormatState& state = State(format);
  // A network ignores a second request for an ad it is already fetching or holding.
  if (!isInitialized_ || state.isLoading || state.isReady) return;
  state.isLoading = true;
  // Intern runs now, while the caller's string_view is still valid; the callback keeps only the
  // index.
  queue_.Schedule(settings_.standIn.loadSeconds, [this, format, unit = Intern(adUnitId)] {
    const std::string& id = IdAt(unit);
    FormatState& s = State(format);
    // Cleared before the event goes out, so a listener may ask for the next load from inside a
    // failure event.
    s.isLoading = false;
    const bool isInter = format == Format::Interstitial;
    // The count moves on only when an answer is delivered, so ignored requests use up no entry of
    // the pattern.
    const bool fills = Fills(
        isInter ? settings_.standIn.interstitialFills : settings_.standIn.rewardedFills, s.loads++);
    log_.Line({"-> ", FormatName(format), fills ? "Loaded " : "LoadFailed ", settings_.NameOf(id)});
    if (fills) {
      s.isReady = true;
      (isInter ? onInterstitialLoaded : onRewardedLoaded).Send(id);
    } else {
      (isInter ? onInterstitialLoadFailed : onRewardedLoadFailed).Send(id, kNoFill);
    }
  });
}

bool SimulatedAdNetwork::IsInterstitialReady(std::string_view adUnitId) {
  return !adUnitId.empty() && inter_.isReady;
}

bool SimulatedAdNetwork::IsRewardedAdReady(std::string_view adUnitId) {
  return !adUnitId.empty() && rewarded_.isReady;
}

void SimulatedAdNetwork::ShowInterstitial(std::string_view adUnitId) {
  log_.Line({"ShowInterstitial ", settings_.NameOf(adUnitId)});
  // Not loaded: the network simply shows nothing.
  if (!inter_.isReady) return;
  // The fill is spent even if another ad blocks this one below; a new load is needed before the
  // next try.
  inter_.isReady = false;
  const int unit = Intern(adUnitId);
  if (showing_) {
    queue_.Schedule(0.0f, [this, unit] {
      log_.Line({"-> InterstitialFailedToDisplay ", settings_.NameOf(IdAt(unit))});
      onInterstitialFailedToDisplay.Send(IdAt(unit), kAlreadyShowing);
    });
    return;
  }
  // A new number for each ad shown makes timers left from earlier ads stale.
  const long show = ++showId_;
  showing_ = Showing{Format::Interstitial, unit, queue_.now(), false, 0.0f};
  queue_.Schedule(0.0f, [this, unit] {
    log_.Line({"-> InterstitialDisplayed ", settings_.NameOf(IdAt(unit))});
    onInterstitialDisplayed.Send(IdAt(unit));
  });
  if (!isOverlay_)
    queue_.Schedule(settings_.standIn.interstitialSeconds, [this, show] { Hide(show); });
}

void SimulatedAdNetwork::ShowRewardedAd(std::string_view adUnitId) {
  log_.Line({"ShowRewardedAd ", settings_.NameOf(adUnitId)});
  if (!rewarded_.isReady) return;
  rewarded_.isReady = false;
  const int unit = Intern(adUnitId);
  const bool fails = settings_.standIn.rewardedOutcome == StandInSettings::Outcome::DisplayFails;
  if (showing_ || fails) {
    // When both reasons apply, the ad already on screen decides the code.
    const int code = showing_ ? kAlreadyShowing : kDisplayFailed;
    queue_.Schedule(0.0f, [this, unit, code] {
      log_.Line({"-> RewardedAdFailedToDisplay ", settings_.NameOf(IdAt(unit))});
      onRewardedFailedToDisplay.Send(IdAt(unit), code);
    });
    return;
  }
  const long show = ++showId_;
  // An unattended video counts as playing from the start; in overlay mode it waits for PressWatch.
  showing_ = Showing{Format::Rewarded, unit, queue_.now(), !isOverlay_, queue_.now()};
  queue_.Schedule(0.0f, [this, unit] {
    log_.Line({"-> RewardedAdDisplayed ", settings_.NameOf(IdAt(unit))});
    onRewardedDisplayed.Send(IdAt(unit));
  });
  if (isOverlay_) return;
  const float length = settings_.standIn.videoSeconds;
  if (settings_.standIn.rewardedOutcome == StandInSettings::Outcome::Watched) {
    queue_.Schedule(length, [this, show] { FinishVideo(show); });
  } else {
    // Only ClosedEarly gets here: a 5 s video is hidden after 2.5 s, and no reward is sent.
    queue_.Schedule(length / 2.0f, [this, show] { Hide(show); });
  }
}

void SimulatedAdNetwork::FinishVideo(long showId) {
  // A video closed early leaves its timer in the queue; this check keeps it from paying a reward
  // for a closed ad or a later one.
  if (!showing_ || showId != showId_) return;
  const std::string& id = IdAt(showing_->adUnit);
  // The reward always arrives before the ad is hidden.
  log_.Line({"-> RewardedAdReceivedReward ", settings_.NameOf(id)});
  onRewardedReceivedReward.Send(id, "reward", 1);
  Hide(showId);
}

void SimulatedAdNetwork::Hide(long showId) {
  if (!showing_ || showId != showId_) return;
  const Showing ended = *showing_;
  // Reset before the hidden event is sent, so a listener can show the next ready ad at once
  // without getting kAlreadyShowing.
  showing_.reset();
  if (ended.format == Format::Interstitial) {
    log_.Line({"-> InterstitialHidden ", settings_.NameOf(IdAt(ended.adUnit))});
    onInterstitialHidden.Send(IdAt(ended.adUnit));
  } else {
    log_.Line({"-> RewardedAdHidden ", settings_.NameOf(IdAt(ended.adUnit))});
    onRewardedHidden.Send(IdAt(ended.adUnit));
  }
}

bool SimulatedAdNetwork::CanClose() const {
  if (!showing_) return false;
  if (showing_->format == Format::Rewarded) return true;
  // The small addition absorbs float rounding: with a 2 s minimum and an ad shown at 1.0, a clock
  // of 2.99995 already allows closing.
  return queue_.now() - showing_->shownAt + 1e-4f >= settings_.standIn.interstitialSeconds;
}

float SimulatedAdNetwork::VideoSecondsLeft() const {
  if (!showing_ || showing_->format != Format::Rewarded) return 0.0f;
  if (!showing_->isPlaying) return settings_.standIn.videoSeconds;
  // A 5 s video started at 3.0 has 3.5 s left at 4.5. The floor matters between MoveTime and
  // DeliverDue, when the end has passed but FinishVideo has not run.
  return std::max(0.0f, settings_.standIn.videoSeconds - (queue_.now() - showing_->playStartedAt));
}

void SimulatedAdNetwork::PressWatch() {
  // Ignoring a repeated press keeps playStartedAt and the one end timer in step.
  if (!showing_ || showing_->format != Format::Rewarded || showing_->isPlaying) return;
  log_.Line("Watch");
  showing_->isPlaying = true;
  showing_->playStartedAt = queue_.now();
  const long show = showId_;
  queue_.Schedule(settings_.standIn.videoSeconds, [this, show] { FinishVideo(show); });
}

void SimulatedAdNetwork::PressClose() {
  if (!CanClose()) return;
  log_.Line("Close");
  const long show = showId_;
  // The ad stays in showing_ until the next delivery. A second press before then queues another
  // Hide, which finds its ad gone.
  queue_.Schedule(0.0f, [this, show] { Hide(show); });
}

void SimulatedAdNetwork::CreateBanner(std::string_view adUnitId, BannerPosition position) {
  (void)position;  // bottom centre is the only place the game puts it
  log_.Line({"CreateBanner ", settings_.NameOf(adUnitId), " BottomCenter"});
  bannerId_ = adUnitId;
  isBannerCreated_ = true;
  isBannerLoaded_ = false;
  // Drops the load answer and reload timer of a banner created earlier.
  ++bannerGeneration_;
  LoadBanner();
}

void SimulatedAdNetwork::LoadBanner() {
  isBannerLoading_ = true;
  const long generation = bannerGeneration_;
  queue_.Schedule(settings_.standIn.loadSeconds, [this, generation] {
    if (generation != bannerGeneration_) return;
    isBannerLoading_ = false;
    // A failed reload leaves isBannerLoaded_ as it was, so an ad that had already loaded stays up.
    if (!Fills(settings_.standIn.bannerFills, bannerLoads_++)) {
      log_.Line({"-> BannerLoadFailed ", settings_.NameOf(bannerId_)});
      onBannerLoadFailed.Send(bannerId_, kNoFill);
      return;
    }
    isBannerLoaded_ = true;
    log_.Line({"-> BannerLoaded ", settings_.NameOf(bannerId_)});
    onBannerLoaded.Send(bannerId_);
    // A shown banner fetches its next ad on the period; a hidden one waits until shown.
    queue_.Schedule(settings_.standIn.bannerReloadSeconds - settings_.standIn.loadSeconds,
                    [this, generation] {
                      // With a 10 s period and 1 s loads the wait is 9 s, so ads arrive 10 s
                      // apart. Schedule turns a negative wait into zero.
                      if (generation == bannerGeneration_ && isBannerShown_) LoadBanner();
                    });
  });
}

void SimulatedAdNetwork::SetBannerBackgroundColor(std::string_view adUnitId, AdColor color) {
  const bool isBlack = color.r == 0.0f && color.g == 0.0f && color.b == 0.0f;
  log_.Line(
      {"SetBannerBackgroundColor ", settings_.NameOf(adUnitId), isBlack ? " black" : " colour"});
}

void SimulatedAdNetwork::ShowBanner(std::string_view adUnitId) {
  log_.Line({"ShowBanner ", settings_.NameOf(adUnitId)});
  const bool wasShown = isBannerShown_;
  isBannerShown_ = true;
  // A load still under way is left to finish; only a banner coming back with an old ad starts a
  // new one.
  if (!wasShown && isBannerCreated_ && isBannerLoaded_ && !isBannerLoading_) {
    ++bannerGeneration_;  // a reload timer left from before the hide must not load twice
    LoadBanner();
  }
}

void SimulatedAdNetwork::HideBanner(std::string_view adUnitId) {
  log_.Line({"HideBanner ", settings_.NameOf(adUnitId)});
  // A load under way still sends its event, but its reload timer then finds the banner hidden and
  // stops the cycle.
  isBannerShown_ = false;
}

}  // namespace engine
