// The ad service on the shipped scene against the simulated network: start-up, load back-off,
// banner impressions, the timed interstitial, the switch, the debug line and the rewarded flow.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "engine/ui/UiLabel.h"
#include "game/frame/Controller.h"
#include "game/frame/UiController.h"
#include "game/services/RewardedFlow.h"
#include "tests/game/services/ServicesScene.h"

namespace game {
namespace {

using engine::StandInSettings;

// Runs the ad service through fixed 0.02 s frames and checks what it leaves in the timed call log,
// the analytics sink and the scene's own state. A test adjusts a copy of Defaults and hands it to
// LoadWith, which builds the network from it, so a setting has to be in place before that call.
// Simulated time moves with Frame, which Play and Click use, so the seconds quoted in the tests
// are sums of those calls. Tests that loop over network settings rebuild the scene for each case.
// The back-off table needs no scene.
class AdServiceTest : public testing::ServicesScene {
 protected:
  // Seconds between each failed load and the next load request of that format.
  std::vector<int> RetryGaps(const std::string& format) {
    std::vector<int> gaps;
    // Negative means no failure is waiting for its retry, so the first request of a run, or a
    // reload after a show, adds no gap.
    float failedAt = -1.0f;
    for (const std::string& line : log->lines()) {
      // A log line starts with its time in seconds; stof stops at the first character that is not
      // part of the number.
      const float t = std::stof(line);
      if (line.find("-> " + format + "LoadFailed") != std::string::npos) failedAt = t;
      // The spaces around the name limit this to requests: an answer such as "->
      // InterstitialLoaded" does not match.
      if (line.find(" Load" + format + " ") != std::string::npos && failedAt >= 0.0f) {
        // Rounding absorbs the frame step, so a retry logged 2.02 s after the failure counts as 2.
        gaps.push_back(static_cast<int>(std::lround(t - failedAt)));
        failedAt = -1.0f;
      }
    }
    return gaps;
  }
  UiController& Hud() { return *Controller::instance->uiController; }
  // Reads the saved amount, so the payment checks cover what was stored.
  int Balance() const { return store.GetInt(SaveKeys::kVirtualCurrency); }
};

TEST(AdServiceBackOffTest, DelayDoublesUpToSixtyFourSeconds) {
  // The delay is 2 to the power of the failure count up to the sixth: 5 failures give 32 s, 6 give
  // 64 s, and 7 or 30 stay at 64 s.
  const std::pair<int, float> cases[] = {{1, 2},  {2, 4},  {3, 8},  {4, 16},
                                         {5, 32}, {6, 64}, {7, 64}, {30, 64}};
  for (const auto& [failures, seconds] : cases) {
    EXPECT_FLOAT_EQ(AdService::LoadBackOffSeconds(failures), seconds) << failures;
  }
}

TEST_F(AdServiceTest, StartsThreeFramesInWithTheSdkCallsInOrder) {
  LoadWith(Defaults());
  Frame();
  Frame();
  EXPECT_EQ(Calls("SetSdkKey").size(), 0u);
  Frame();
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{
                "SocialInit", "SetSdkKey sdkKey", "InitializeSdk",
                "LoadInterstitial androidInterstitialId", "LoadRewardedAd androidRewardedId",
                "CreateBanner androidBannerId BottomCenter",
                "SetBannerBackgroundColor androidBannerId black", "ShowBanner androidBannerId"}));
  EXPECT_EQ(Sent("technical").back(), "step_name=max_sdk_loaded,first_start=true");
}

TEST_F(AdServiceTest, FailedLoadsRetryAfterTwoFourEightAndTwoAgainAfterASuccess) {
  engine::ServicesSettings s = Defaults();
  // Three failures, a fill, then (after the 60 s interstitial used it) a failure again.
  s.standIn.interstitialFills = {false, false, false, true, false};
  // No rewarded video is played in this test, so the fourth load stays unused and there is no
  // reload that could add another gap.
  s.standIn.rewardedFills = {false, false, false, true};
  LoadWith(s);
  // 66 s is long enough for the 60 s interstitial to end, its reload to fail and the retry to go
  // out.
  Play(66.0f);
  // The fill after the third failure clears the count, so the next failure waits 2 s and not 16 s.
  EXPECT_EQ(RetryGaps("Interstitial"), (std::vector<int>{2, 4, 8, 2}));
  EXPECT_EQ(RetryGaps("RewardedAd"), (std::vector<int>{2, 4, 8}));
}

// With a 2 s period the loads land at 1, 3, 5, 7, 9, 11 and 13 s, so seven are shown. Impressions
// count at 1, 7 and 13 s, because the loads between come less than 5 s after the last counted one.
// With 4 s, the loads at 5 and 13 s each come 4 s after a counted one, which leaves two of four.
TEST_F(AdServiceTest, BannerImpressionAtMostOncePerFiveSecondsButShownOnEveryReload) {
  struct Case {
    float reloadSeconds;
    int impressions, shown;
  };
  // Loads land at 1 s and then every period; 14 s of play.
  const Case cases[] = {{2.0f, 3, 7}, {4.0f, 2, 4}, {6.0f, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reloadSeconds);
    scene.reset();
    analytics.Clear();
    store = engine::Preferences::InMemory();
    engine::ServicesSettings s = Defaults();
    s.standIn.bannerReloadSeconds = c.reloadSeconds;
    LoadWith(s);
    Play(14.0f);
    EXPECT_EQ(Sent("video_ads_watch").size(), static_cast<std::size_t>(c.impressions));
    EXPECT_EQ(std::count(analytics.social().begin(), analytics.social().end(), "banner_shown"),
              c.shown);
  }
}

TEST_F(AdServiceTest, BannerImpressionsPauseFromAFullScreenStartUntilItEnds) {
  engine::ServicesSettings s = Defaults();
  s.standIn.bannerReloadSeconds = 6.0f;
  s.standIn.videoSeconds = 20.0f;
  LoadWith(s);
  Play(2.0f);  // first impression at 1 s; the income panel is open
  Click("AddButton");
  Play(24.0f);  // loads at 7, 13, 19 fall inside the video; it ends at about 22 s
  Play(8.0f);   // the load at 25 s counts again
  // Play stops at about 34 s, so the loads at 25 and 31 s give the two closing banner lines, while
  // those at 7, 13 and 19 s leave nothing.
  EXPECT_EQ(VideoEvents(),
            (std::vector<std::string>{"video_ads_watch banner bottom watched",
                                      "video_ads_available rewarded double_offline_income success",
                                      "video_ads_started rewarded double_offline_income start",
                                      "video_ads_watch rewarded double_offline_income success",
                                      "video_ads_watch banner bottom watched",
                                      "video_ads_watch banner bottom watched"}));
}

TEST_F(AdServiceTest, SwitchedOffTheServiceCallsNoSdkAndOffersReportNotAvailable) {
  engine::ServicesSettings s = Defaults();
  s.enable = false;
  LoadWith(s);
  // Runs past the 60 s mark, so the timed interstitial is covered as well as the start-up calls.
  Play(61.0f);
  for (const std::string& call : Calls()) {
    EXPECT_NE(call.find("Social"), std::string::npos) << call;
  }
  EXPECT_FALSE(AdService::IsVideoAvailable());
  EXPECT_FALSE(Hud().incomePannel->activeSelf());
  const std::string_view placements[] = {
      RewardedFlow::kDoubleOfflineIncome,   RewardedFlow::kPlayerSpeedUpgrade,
      RewardedFlow::kPlayerCapacityUpgrade, RewardedFlow::kMoneyBundleUpgrade,
      RewardedFlow::kWaiterSpeedUpgrade,    RewardedFlow::kWaiterCapacityUpgrade,
      RewardedFlow::kWaiterCountUpgrade};
  for (const std::string_view placement : placements) {
    // The pop-up stays open after an offer, so it is hidden again for each placement; otherwise
    // the check below could pass on the previous one's.
    Hud().noAdsPopUp->SetActive(false);
    analytics.Clear();
    bool isCalled = false;
    EXPECT_FALSE(RewardedFlow::Offer(placement, [&](bool) { isCalled = true; }));
    EXPECT_EQ(VideoEvents(), (std::vector<std::string>{"video_ads_available rewarded " +
                                                       std::string(placement) + " not_available"}));
    EXPECT_TRUE(Hud().noAdsPopUp->activeSelf()) << placement;
    EXPECT_FALSE(isCalled);
  }
}

TEST_F(AdServiceTest, TimedInterstitialWithNothingLoadedReportsSuccessAndStartButNoWatch) {
  engine::ServicesSettings s = Defaults();
  // Nothing fills, the banner included, which is why the expected list does not open with a banner
  // impression.
  s.standIn.fillRate = 0.0f;
  LoadWith(s);
  Play(61.0f);
  EXPECT_EQ(VideoEvents(),
            (std::vector<std::string>{"video_ads_available interstitial in_level success",
                                      "video_ads_started interstitial in_level start"}));
  // The flag is set by the timer's attempt, not by an ad on screen: the network shows nothing at
  // this point.
  EXPECT_TRUE(AdService::instance->interstitialShown);
  EXPECT_FALSE(network->showing().has_value());
}

TEST_F(AdServiceTest, TimedInterstitialPlaysEveryMinuteAndResetsTheClock) {
  LoadWith(Defaults());
  Play(125.0f);
  const std::vector<std::string> oneMinute = {"video_ads_available interstitial in_level success",
                                              "video_ads_started interstitial in_level start",
                                              "video_ads_watch interstitial gameover watched"};
  std::vector<std::string> expected = {"video_ads_watch banner bottom watched"};
  expected.insert(expected.end(), oneMinute.begin(), oneMinute.end());
  expected.insert(expected.end(), oneMinute.begin(), oneMinute.end());
  EXPECT_EQ(VideoEvents(), expected);
  // 125 s less 4.94 s puts the second show at about 120.06 s. The clock therefore restarts when an
  // interstitial starts; counting from its end would push the second one later by the ad's length.
  EXPECT_NEAR(AdService::instance->GetLastTimeInterstitialAdShownDiff(), 4.94f, 0.05f);
}

TEST_F(AdServiceTest, BannerImpressionsComeBackOnceAnInterstitialIsHidden) {
  engine::ServicesSettings s = Defaults();
  s.standIn.bannerReloadSeconds = 6.0f;
  LoadWith(s);
  Play(75.0f);
  // Loads at 1, 7, ... 55 s count; the one at 61 s falls inside the 60 s interstitial; those at
  // 67 and 73 s count again.
  const std::vector<std::string> events = VideoEvents();
  // Ten loads from 1 to 55 s plus the two at 67 and 73 s make 12.
  EXPECT_EQ(std::count(events.begin(), events.end(), "video_ads_watch banner bottom watched"), 12);
  EXPECT_EQ(events.back(), "video_ads_watch banner bottom watched");
}

TEST_F(AdServiceTest, DebugModeShowsTheClockAndAvailabilityLine) {
  engine::ServicesSettings s = Defaults();
  s.debug = true;
  LoadWith(s);
  Play(2.0f);
  const engine::UiLabel& label = *AdService::instance->debugText;
  EXPECT_TRUE(label.gameObject().activeInHierarchy());
  // The clock starts a few frames after the scene, so 2 s of play reads as 1.9 and one more digit.
  // The whole text has to match, line breaks included.
  EXPECT_TRUE(std::regex_match(
      label.text, std::regex("Time since last interstitial ad : 1\\.9\\d\nInterstitial available "
                             ": True\n")))
      << label.text;
  EXPECT_EQ(Calls("ShowMediationDebugger").size(), 1u);
}

TEST_F(AdServiceTest, IncomeDoubledByAVideoReportsTheFlowAndPaysTwice) {
  LoadWith(Defaults());
  // Long enough for the first rewarded video to load; a click before that would find none
  // available.
  Play(1.5f);
  ASSERT_TRUE(Hud().incomePannel->activeSelf());
  const int before = Balance();
  Click("AddButton");
  // The requester is held here while the video plays, and the reward is paid through it
  // afterwards.
  EXPECT_TRUE(AdService::instance->isRewarded);
  Play(5.5f);
  EXPECT_EQ(Balance(), before + 2 * Hud().offlineIncome);
  EXPECT_EQ(VideoEvents(),
            (std::vector<std::string>{"video_ads_watch banner bottom watched",
                                      "video_ads_available rewarded double_offline_income success",
                                      "video_ads_started rewarded double_offline_income start",
                                      "video_ads_watch rewarded double_offline_income success"}));
  EXPECT_EQ(Sent("level_start"), (std::vector<std::string>{"level_number=0,level_name=level0"}));
  // The used video is replaced.
  EXPECT_EQ(Calls("LoadRewardedAd").size(), 2u);
}

TEST_F(AdServiceTest, VideoClosedEarlyOrFailingToShowLeavesThePanelOpen) {
  struct Case {
    StandInSettings::Outcome outcome;
    bool isPendingAfter;
  };
  // A video closed early keeps its requester waiting until the next one replaces it.
  const Case cases[] = {{StandInSettings::Outcome::ClosedEarly, true},
                        {StandInSettings::Outcome::DisplayFails, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    scene.reset();
    analytics.Clear();
    store = engine::Preferences::InMemory();
    engine::ServicesSettings s = Defaults();
    s.standIn.rewardedOutcome = c.outcome;
    LoadWith(s);
    Play(1.5f);
    const int before = Balance();
    Click("AddButton");
    Play(6.0f);
    EXPECT_EQ(Balance(), before);
    EXPECT_TRUE(Hud().incomePannel->activeSelf());
    // The cast turns the pending requester into a plain bool for the comparison.
    EXPECT_EQ(static_cast<bool>(AdService::instance->isRewarded), c.isPendingAfter);
    EXPECT_EQ(Sent("video_ads_watch").size(), 1u);  // the banner's only
    // Both outcomes use up the loaded video, so a second request follows the one made at start-up.
    EXPECT_EQ(Calls("LoadRewardedAd").size(), 2u);
  }
}

TEST_F(AdServiceTest, TimerOverARewardedVideoFailsToDisplayAndReloads) {
  engine::ServicesSettings s = Defaults();
  // From the click at 40 s the video runs to about 70 s, so it covers the 60 s timer and is still
  // playing when the test stops at about 65 s.
  s.standIn.videoSeconds = 30.0f;
  LoadWith(s);
  Play(40.0f);
  Click("AddButton");
  Play(25.0f);  // the 60 s interstitial comes while the video plays
  // Calls strips the time, so an answer line begins with the arrow and the prefix selects
  // interstitial answers without the requests.
  const std::vector<std::string> inter = Calls("-> Interstitial");
  EXPECT_EQ(inter, (std::vector<std::string>{"-> InterstitialLoaded androidInterstitialId",
                                             "-> InterstitialFailedToDisplay androidInterstitialId",
                                             "-> InterstitialLoaded androidInterstitialId"}));
  const std::vector<std::string> events = VideoEvents();
  EXPECT_EQ(
      std::count(events.begin(), events.end(), "video_ads_started interstitial in_level start"), 1);
  EXPECT_EQ(
      std::count(events.begin(), events.end(), "video_ads_watch interstitial gameover watched"), 0);
}

}  // namespace
}  // namespace game
