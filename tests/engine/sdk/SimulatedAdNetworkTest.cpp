// The simulated ad network: loads by pattern after the delay, answers only between frames,
// reward before hidden, the overlay's Watch and Close, and a show over another ad failing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdk/SimulatedAdNetwork.h"

namespace engine {
namespace {

// Runs the simulated network on a queue that moves only when a test advances it, and records its
// answers as words in the order they arrive. Make builds a network with a 3 s video, attaches the
// handlers and requests one rewarded and one interstitial ad; Run then advances the queue in
// frames of 0.02 s. Requests, shows and button presses are answered while the queue advances, so
// the tests run a little time before they look at the events.
class SimulatedAdNetworkTest : public ::testing::Test {
 protected:
  void Make(bool isOverlay) {
    settings = ServicesSettings::Placeholders();
    settings.standIn.videoSeconds = 3.0f;
    // Replaces the network of an earlier Make, while the queue, the log and the recorded events
    // stay.
    network.emplace(settings, queue, log);
    network->SetOverlayMode(isOverlay);
    network->onRewardedReceivedReward.Add(
        [this](const std::string&, const std::string&, int) { events.push_back("reward"); });
    network->onRewardedHidden.Add([this](const std::string&) { events.push_back("hidden"); });
    // Interstitial loads have no handler here, so "loaded" stands for the rewarded ad alone.
    network->onRewardedLoaded.Add([this](const std::string&) { events.push_back("loaded"); });
    network->onInterstitialHidden.Add(
        [this](const std::string&) { events.push_back("inter hidden"); });
    network->onRewardedFailedToDisplay.Add(
        [this](const std::string&, int) { events.push_back("rewarded failed"); });
    network->InitializeSdk();
    network->LoadRewardedAd(settings.androidRewardedId);
    network->LoadInterstitial(settings.androidInterstitialId);
  }
  void Run(float seconds) {
    // Adding a half rounds to the nearest frame. Without it, 0.98 / 0.02 could land just under 49
    // and lose a frame to truncation.
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) queue.Advance(0.02f);
  }

  ServicesSettings settings;
  StandInQueue queue;
  CallLog log{queue};
  std::optional<SimulatedAdNetwork> network;
  std::vector<std::string> events;
};

TEST_F(SimulatedAdNetworkTest, LoadsAnswerAfterTheDelayAndNeverInsideTheCall) {
  Make(false);
  EXPECT_TRUE(events.empty());
  // That is 49 frames; the load answers at 1 s, on the 50th.
  Run(0.98f);
  EXPECT_FALSE(network->IsRewardedAdReady(settings.androidRewardedId));
  Run(0.02f);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
  EXPECT_TRUE(network->IsRewardedAdReady(settings.androidRewardedId));
}

TEST_F(SimulatedAdNetworkTest, UnattendedVideoRewardsBeforeItIsHidden) {
  Make(false);
  Run(1.0f);
  network->ShowRewardedAd(settings.androidRewardedId);
  // Showing uses up the loaded ad at once, before the queue has moved.
  EXPECT_FALSE(network->IsRewardedAdReady(settings.androidRewardedId));
  Run(2.9f);
  // At 2.9 s of the 3 s video, the load is still the one event; 0.2 s more passes the end.
  EXPECT_EQ(events.size(), 1u);
  Run(0.2f);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "reward", "hidden"}));
}

TEST_F(SimulatedAdNetworkTest, OverlayWatchPlaysThenRewardsAndAnEarlyCloseGivesNothing) {
  struct Case {
    bool isWatched;
    float closeAfter;  // seconds of play before Close; past the length: never pressed
    std::vector<std::string> after;
  };
  const Case cases[] = {{true, 10.0f, {"loaded", "reward", "hidden"}},
                        {true, 1.0f, {"loaded", "hidden"}},
                        {false, 0.5f, {"loaded", "hidden"}}};
  for (const Case& c : cases) {
    // Make leaves the events alone, so those of the previous case must go first.
    events.clear();
    Make(true);
    Run(1.0f);
    network->ShowRewardedAd(settings.androidRewardedId);
    // The ad appears when the queue next advances, not inside the show call.
    Run(0.02f);
    ASSERT_TRUE(network->showing());
    EXPECT_TRUE(network->CanClose());
    if (c.isWatched) network->PressWatch();
    // The first case is cut to 5 s, still past the 3 s video, so its Close arrives after the ad
    // has gone and must not add a second "hidden". The second closes at 1 s, before the reward.
    Run(std::min(c.closeAfter, 5.0f));
    network->PressClose();
    Run(0.1f);
    EXPECT_EQ(events, c.after) << c.isWatched << " " << c.closeAfter;
    EXPECT_FALSE(network->showing());
  }
}

TEST_F(SimulatedAdNetworkTest, OverlayInterstitialClosesOnlyAfterTwoSeconds) {
  Make(true);
  Run(1.0f);
  network->ShowInterstitial(settings.androidInterstitialId);
  Run(1.9f);
  EXPECT_FALSE(network->CanClose());
  // Pressed too early at 1.9 s, so it must be ignored: the ad is still showing at 2 s, when Close
  // starts to work.
  network->PressClose();
  Run(0.1f);
  ASSERT_TRUE(network->showing());
  EXPECT_TRUE(network->CanClose());
  network->PressClose();
  Run(0.02f);
  EXPECT_FALSE(network->showing());
  EXPECT_EQ(events.back(), "inter hidden");
}

TEST_F(SimulatedAdNetworkTest, AShowOverAnotherFullScreenAdFailsToDisplay) {
  Make(false);
  Run(1.0f);
  // Both shows come in the same frame. The first keeps the screen and the second gets the failure
  // on the next advance.
  network->ShowInterstitial(settings.androidInterstitialId);
  network->ShowRewardedAd(settings.androidRewardedId);
  Run(0.02f);
  EXPECT_EQ(events.back(), "rewarded failed");
  EXPECT_EQ(network->showing()->format, SimulatedAdNetwork::Format::Interstitial);
}

TEST_F(SimulatedAdNetworkTest, TheCallLogNamesSettingsNotValues) {
  Make(false);
  network->SetSdkKey(settings.sdkKey);
  for (const std::string& line : log.lines()) {
    for (const std::string& secret : settings.Secrets()) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
  // The queue has not advanced, so the time is 0.00, and the key appears under the name of its
  // field.
  EXPECT_EQ(log.lines().back(), "0.00 SetSdkKey sdkKey");
}

}  // namespace
}  // namespace engine
