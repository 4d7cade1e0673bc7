// The autoplay player and ads: it doubles the offline income by video, and on the overlay it
// watches rewarded videos to the end and closes interstitials once they allow it.
#include <gtest/gtest.h>

#include "app/autoplay/AutoplayAds.h"
#include "app/autoplay/AutoplayPlayer.h"
#include "tests/game/services/ServicesScene.h"

namespace game {
namespace {

class AutoplayAdsTest : public testing::ServicesScene {
 protected:
  void PlayWithAutoplay(float seconds, bool isOverlay) {
    app::AutoplayPlayer player(*scene);
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) {
      player.Update();
      if (isOverlay) app::AutoplayAds::AttendOverlay(*network);
      Frame();
    }
  }
};

TEST_F(AutoplayAdsTest, DoublesTheIncomeByVideoOnTheOverlayAndClosesTheInterstitial) {
  for (const bool isOverlay : {false, true}) {
    SCOPED_TRACE(isOverlay);
    scene.reset();
    analytics.Clear();
    store = engine::Preferences::InMemory();
    LoadWith(Defaults());
    network->SetOverlayMode(isOverlay);
    PlayWithAutoplay(64.0f, isOverlay);
    const std::vector<std::string> events = VideoEvents();
    EXPECT_NE(std::find(events.begin(), events.end(),
                        "video_ads_watch rewarded double_offline_income success"),
              events.end());
    EXPECT_EQ(Sent("level_start").size(), 1u);
    // The 60 s interstitial was shown and closed after its two seconds.
    EXPECT_EQ(Calls("-> InterstitialHidden").size(), 1u);
    EXPECT_FALSE(network->showing().has_value());
  }
}

}  // namespace
}  // namespace game
