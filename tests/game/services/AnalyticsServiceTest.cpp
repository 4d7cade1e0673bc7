// The analytics wire format: every event's name, parameters and order, the video rules, the
// social start and its failure, on the shipped scene with the stand-ins.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "tests/game/services/ServicesScene.h"

namespace game {
namespace {

class AnalyticsServiceTest : public testing::ServicesScene {};

TEST_F(AnalyticsServiceTest, EveryOperationSendsItsEventWithParametersInOrder) {
  LoadWith(Defaults());
  struct Case {
    std::function<void()> report;
    const char* event;
    const char* params;
  };
  // Level names and placements are sent in lower case, while the ad type and result keep their
  // spelling, as "Rewarded" and "Start" show. The last argument of LevelStart and LevelFinish is
  // not among the parameters. A soft payment replaces its currency with "Virtual", where a hard
  // one keeps "EUR". The price loses spaces, the dollar sign, brackets and the exclamation mark
  // but keeps digits, letters, comma and point, so " $1,99 (USD)! " becomes "1,99USD".
  const Case cases[] = {
      {[] { AnalyticsService::Technical("step"); }, "technical", "step_name=step,first_start=true"},
      {[] { AnalyticsService::TechnicalFirst(false); }, "technical", "first_start=false"},
      {[] { AnalyticsService::LevelStart(3, "Level0", 7); }, "level_start",
       "level_number=3,level_name=level0"},
      {[] { AnalyticsService::LevelFinish(61, "TotalPlayTime", 0); }, "level_finish",
       "level_number=61,level_name=totalplaytime"},
      {[] { AnalyticsService::VideoAdsAvailable("rewarded", "Double_Offline_Income", "success"); },
       "video_ads_available",
       "ad_type=rewarded,placement=double_offline_income,result=success,connection=true"},
      {[] { AnalyticsService::VideoAdsStarted("Rewarded", "In_Level", "Start"); },
       "video_ads_started", "ad_type=Rewarded,placement=in_level,result=Start,connection=true"},
      {[] { AnalyticsService::VideoAdsWatched("interstitial", "GameOver", "watched"); },
       "video_ads_watch", "ad_type=interstitial,placement=gameover,result=watched,connection=true"},
      {[] { AnalyticsService::PaymentSucceed("pack_1", "soft", " $1,99 (USD)! ", "USD"); },
       "payment_succeed", "inapp_id=pack_1,currency=Virtual,price=1,99USD,inapp_type=soft"},
      {[] { AnalyticsService::PaymentSucceed("pack_2", "hard", "4.99", "EUR"); }, "payment_succeed",
       "inapp_id=pack_2,currency=EUR,price=4.99,inapp_type=hard"},
      {[] { AnalyticsService::SkinUnlock("chef", "hat", "rare", "video"); }, "skin_unlock",
       "skin_name=chef,skin_type=hat,skin_rarity=rare,unlock_type=video"},
      {[] { AnalyticsService::RateUs("level_up", 4); }, "rate_us",
       "show_reason=level_up,rate_result=4"},
  };
  // The cases run against one loaded service, so the video start leaves its full-screen state on
  // for those after it. The interstitial watch that follows is still sent, because that state
  // holds back banner impressions.
  for (const Case& c : cases) {
    analytics.Clear();
    // Taken just before the report, so the check is on the difference and earlier flushes do not
    // matter.
    const int flushes = analytics.flushes();
    c.report();
    // Stops the test if nothing was sent, since the next lines index the first event.
    ASSERT_EQ(analytics.events().size(), 1u) << c.event;
    EXPECT_EQ(analytics.events()[0].name, c.event);
    EXPECT_EQ(Describe(analytics.events()[0].params), c.params);
    EXPECT_EQ(analytics.flushes(), flushes + 1) << "flushed after each event";
  }
}

TEST_F(AnalyticsServiceTest, StartReportsTheTechnicalStepsAndTheSocialStart) {
  LoadWith(Defaults());
  Play(1.5f);
  // The social answer arrives through the queue some frames after the request, so its
  // "initialized" step comes last, behind the ad service's step from the third frame.
  EXPECT_EQ(Sent("technical"),
            (std::vector<std::string>{"step_name=fb_initializing,first_start=true",
                                      "step_name=appsflyer_loading,first_start=true",
                                      "step_name=max_sdk_loaded,first_start=true",
                                      "step_name=fb_initialized,first_start=true"}));
  // The social start is finished before the first banner lands at 1 s; a banner shown earlier than
  // that would have its social event dropped.
  EXPECT_EQ(analytics.social(), (std::vector<std::string>{"game_start", "banner_shown"}));
  EXPECT_EQ(Calls("SocialActivateApp").size(), 1u);
}

TEST_F(AnalyticsServiceTest, SocialFailureSendsNoInitialisedStepNorGameStart) {
  engine::ServicesSettings s = Defaults();
  s.standIn.socialSucceeds = false;
  // Capture opens before the scene loads so that no start-up line is missed.
  engine::Log::StartCapture();
  LoadWith(s);
  // 2 s takes in the first banner load at 1 s, which would send a social event if the social start
  // had succeeded.
  Play(2.0f);
  const std::vector<std::string> lines = engine::Log::StopCapture();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Social SDK failed to initialise"), 1);
  for (const std::string& t : Sent("technical")) {
    // The "fb_initializing" step is still sent and does not contain this text, so it passes.
    EXPECT_EQ(t.find("fb_initialized"), std::string::npos) << t;
  }
  // Social events are dropped while it is not initialised, not queued.
  EXPECT_TRUE(analytics.social().empty());
  EXPECT_TRUE(Calls("SocialLogAppEvent").empty());
}

TEST_F(AnalyticsServiceTest, WithoutNetworkConnectionIsFalseAndEventsStillGo) {
  engine::ServicesSettings s = Defaults();
  s.standIn.isReachable = false;
  LoadWith(s);
  Play(1.5f);
  // Reachability changes just the reported parameter here: the simulated banner still loads and
  // its impression is sent.
  EXPECT_EQ(Sent("video_ads_watch"),
            (std::vector<std::string>{
                "ad_type=banner,placement=bottom,result=watched,connection=false"}));
}

TEST_F(AnalyticsServiceTest, VideoRulesForClicksAndFullScreenAds) {
  LoadWith(Defaults());
  // Removes what loading reported. No frame is played after this, so the list below comes from the
  // direct calls alone.
  analytics.Clear();
  engine::Log::StartCapture();
  // A rewarded click is held back and turns the next "watched" into "clicked".
  AnalyticsService::VideoAdsWatched("rewarded", "p", "clicked");
  EXPECT_TRUE(analytics.events().empty());
  AnalyticsService::VideoAdsWatched("rewarded", "p", "watched");
  // Between a start and the next availability a banner impression is dropped.
  AnalyticsService::VideoAdsStarted("interstitial", "in_level", "start");
  AnalyticsService::VideoAdsWatched("banner", "bottom", "watched");
  AnalyticsService::VideoAdsAvailable("interstitial", "in_level", "success");
  AnalyticsService::VideoAdsWatched("banner", "bottom", "watched");
  // A level start clears it too.
  AnalyticsService::VideoAdsStarted("rewarded", "p", "start");
  AnalyticsService::VideoAdsWatched("banner", "bottom", "watched");
  AnalyticsService::LevelStart(0, "Level0", 0);
  AnalyticsService::VideoAdsWatched("banner", "bottom", "watched");
  // Ten reports give six lines: the held click and two banner impressions are missing, and the
  // level start is left out because VideoEvents keeps names that begin with "video_ads_".
  EXPECT_EQ(
      VideoEvents(),
      (std::vector<std::string>{
          "video_ads_watch rewarded p clicked", "video_ads_started interstitial in_level start",
          "video_ads_available interstitial in_level success",
          "video_ads_watch banner bottom watched", "video_ads_started rewarded p start",
          "video_ads_watch banner bottom watched"}));
  const std::vector<std::string> lines = engine::Log::StopCapture();
  // An availability report writes no log line, and neither do the held click and the dropped
  // impressions. The level start does, so there are six lines here too, but not the same six as
  // above.
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Adservice : video_ads_watch rewarded p clicked",
                                      "Adservice : video_ads_started interstitial in_level start",
                                      "Adservice : video_ads_watch banner bottom watched",
                                      "Adservice : video_ads_started rewarded p start",
                                      "levell startlevel0 number 0 israndom 0",
                                      "Adservice : video_ads_watch banner bottom watched"}));
}

TEST(AnalyticsWireTest, FileLinesAreTheExactJson) {
  // Parameters keep the order given, and a bool is written without quotes. The strings are built
  // explicitly because a literal is a pointer, which can convert to the variant's bool alternative
  // instead of its text.
  EXPECT_EQ(engine::JsonLinesAnalytics::Format(
                "video_ads_watch", {{"ad_type", engine::AnalyticsValue(std::string("rewarded"))},
                                    {"placement", engine::AnalyticsValue(std::string("p"))},
                                    {"result", engine::AnalyticsValue(std::string("success"))},
                                    {"connection", engine::AnalyticsValue(false)}}),
            R"({"event":"video_ads_watch","params":{"ad_type":"rewarded","placement":"p",)"
            R"("result":"success","connection":false}})");
  EXPECT_EQ(engine::JsonLinesAnalytics::FormatSocial("game_start"), R"({"social":"game_start"})");
}

}  // namespace
}  // namespace game
