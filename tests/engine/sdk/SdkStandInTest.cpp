// Haptics and analytics stand-ins: counted ticks, kept events and the JSON-lines wire format.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/sdk/Analytics.h"
#include "engine/sdk/Haptics.h"

namespace engine {
namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class JsonLinesAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test, so tests that run at the same time don't share a file.
    file =
        std::filesystem::path(::testing::TempDir()) /
        (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".jsonl");
    // The sink appends by default, so lines left by an aborted run would be counted as new ones.
    std::filesystem::remove(file);
  }
  // Sinks are local to the test body and already closed here, which matters on platforms that
  // refuse to remove an open file.
  void TearDown() override { std::filesystem::remove(file); }
  std::filesystem::path file;
};

TEST(SdkStandInTest, CountingHapticsCountsEveryTick) {
  CountingHaptics haptics;
  // Ticks go through the base type, as game code would send them, and the count is read from the
  // concrete one.
  Haptics& device = haptics;
  device.Tick();
  device.Tick();
  EXPECT_EQ(haptics.count(), 2);
}

TEST(SdkStandInTest, MemoryAnalyticsKeepsEventsAndParamsInOrder) {
  MemoryAnalytics analytics;
  analytics.Event("level_start", {{"level", "3"}});
  analytics.Event("video_ads_watch", {{"ad_type", "rewarded"}, {"result", "success"}});
  analytics.Event("level_start", {{"level", "4"}});
  // Stops the test here if an event is missing, since the index below would read past the end.
  ASSERT_EQ(analytics.events().size(), 3u);
  EXPECT_EQ(analytics.Count("level_start"), 2);
  EXPECT_EQ(analytics.events()[1].params,
            (AnalyticsParams{{"ad_type", "rewarded"}, {"result", "success"}}));
}

TEST_F(JsonLinesAnalyticsTest, WritesOneObjectPerEventWithParamsInGivenOrderAndFlushes) {
  JsonLinesAnalytics analytics(file);
  ASSERT_TRUE(analytics.isOk()) << analytics.error();
  // Numbers and booleans must come out without quotes, and the keys are not in alphabetical order,
  // so a sink that sorted them would fail.
  analytics.Event("level_finish",
                  {{"level_number", 12}, {"level_name", "TotalPlayTime"}, {"connection", false}});
  analytics.Event("first \"quoted\"", {});
  // Read while the sink is still open: every event is on disk as soon as it is reported.
  EXPECT_EQ(ReadLines(file),
            (std::vector<std::string>{
                R"({"event":"level_finish","params":{"level_number":12,"level_name":)"
                R"("TotalPlayTime","connection":false}})",
                R"({"event":"first \"quoted\"","params":{}})"}));
  EXPECT_EQ(analytics.writtenCount(), 2);
}

TEST_F(JsonLinesAnalyticsTest, AppendsToAnExistingFile) {
  // The temporary closes the file at the end of the statement; the second one opens it again and
  // must keep the first line.
  JsonLinesAnalytics(file).Event("a", {});
  JsonLinesAnalytics(file).Event("b", {{"k", "v"}});
  EXPECT_EQ(ReadLines(file).size(), 2u);
}

TEST(SdkStandInTest, AnalyticsLineReplacesInvalidTextInsteadOfThrowing) {
  // The byte 0xFF can't occur in UTF-8. It comes out as the three bytes EF BF BD, the replacement
  // character, and the text around it is kept.
  const std::string broken = "name \xff end";
  EXPECT_EQ(JsonLinesAnalytics::Format("e", {{"player", broken}}),
            "{\"event\":\"e\",\"params\":{\"player\":\"name \xEF\xBF\xBD end\"}}");
}

TEST(SdkStandInTest, PlainLinesMatchTheJsonTreeAndTextToEscapeIsLeftToIt) {
  struct Case {
    std::string name;
    AnalyticsParams params;
    bool isPlain;
  };
  // The lowest int is written as a subtraction because 2147483648 doesn't fit an int. Braces,
  // colons and commas inside a string need no escape, so they count as plain. A repeated key does
  // not: an object in the tree holds one value per key, while plain appending would write both.
  const std::vector<Case> cases = {
      {"video_ads_watch",
       {{"ad_type", "banner"},
        {"placement", "bottom"},
        {"result", "watched"},
        {"connection", true}},
       true},
      {"level_finish",
       {{"level_number", -2147483647 - 1}, {"max", 2147483647}, {"ok", false}},
       true},
      {"", {}, true},
      {"e", {{"", ""}, {" spaced ~ {}:, ", "x"}}, true},
      {"say \"hi\"", {}, false},
      {"e", {{"path", "a\\b"}}, false},
      {"e", {{"tab\t", 1}}, false},
      {"e", {{"player", "caf\xc3\xa9"}}, false},
      {"e", {{"player", "name \xff end"}}, false},
      {"e", {{"k", 1}, {"j", 2}, {"k", "again"}}, false},
  };
  for (const Case& c : cases) {
    // Text already in the line shows that AppendPlain adds to it, and that a refusal leaves no
    // half-written event behind.
    std::string line = "kept|";
    EXPECT_EQ(JsonLinesAnalytics::AppendPlain(line, c.name, c.params), c.isPlain) << c.name;
    EXPECT_EQ(line, c.isPlain ? "kept|" + JsonLinesAnalytics::Format(c.name, c.params) : "kept|")
        << c.name;
  }
}

TEST_F(JsonLinesAnalyticsTest, EscapedAndPlainEventsAndSocialNamesWriteTheirJsonLines) {
  const std::vector<std::pair<std::string, AnalyticsParams>> events = {
      {"technical", {{"step_name", "fb_initialized"}, {"first_start", true}}},
      {"e", {{"player", "a \"b\" \x01 \xff"}}},
      {"e", {{"k", 1}, {"k", 2}}},
  };
  {
    // The scope closes the sink before the file is read.
    JsonLinesAnalytics analytics(file, JsonLinesAnalytics::Mode::Truncate);
    for (const auto& [name, params] : events) analytics.Event(name, params);
    analytics.Social("game_start");
    analytics.Social("odd \"name\"");
  }
  // The expected lines come from the formatters, so this checks that each event gives the same
  // line whether or not its text needs escaping.
  std::vector<std::string> expected;
  for (const auto& [name, params] : events) {
    expected.push_back(JsonLinesAnalytics::Format(name, params));
  }
  expected.push_back(JsonLinesAnalytics::FormatSocial("game_start"));
  expected.push_back(JsonLinesAnalytics::FormatSocial("odd \"name\""));
  EXPECT_EQ(ReadLines(file), expected);
}

TEST_F(JsonLinesAnalyticsTest, OpenFailureIsAStatusAndEventsAreDropped) {
  // Opening a file for writing doesn't create its folder, so this path fails to open.
  const std::filesystem::path missing = file.parent_path() / "no-such-folder" / "events.jsonl";
  JsonLinesAnalytics analytics(missing);
  EXPECT_FALSE(analytics.isOk());
  EXPECT_NE(analytics.error().find(missing.string()), std::string::npos);
  // The call must be harmless on a sink that failed to open, and a dropped event isn't counted as
  // written.
  analytics.Event("level_start", {{"level", "1"}});
  EXPECT_EQ(analytics.writtenCount(), 0);
}

}  // namespace
}  // namespace engine
