// The services settings file: a good file, placeholders without one, and every kind of bad
// field reported by file and field name with ads off, never quoting the value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/sdk/AnalyticsFolder.h"
#include "engine/sdk/ServicesSettings.h"

namespace engine {
namespace {

// Feeds settings text to the parser and checks the settings and the message that come back
// together. GoodFile is the base: it is accepted as it stands, and the failure tests change one
// thing in it, so a complaint can have just one cause. An empty message means success; otherwise
// it names file and field, says that ads are off and leaves the value out. This key has 86
// characters and uses both cases, a digit, a dash and an underscore. The last test covers the
// folder of analytics files.
const std::string kKey = std::string("Ab3-_") + std::string(81, 'k');

nlohmann::json GoodFile() {
  // The JSON library turns a braced list into an object when each element is a pair that starts
  // with a string. So the outer lists become objects, while {"fail", "load"} becomes an array. The
  // empty iOS ids are accepted.
  return {{"sdkKey", kKey},
          {"androidInterstitialId", "inter0001"},
          {"androidRewardedId", "reward0001"},
          {"androidBannerId", "banner0001"},
          {"iosInterstialId", ""},
          {"iosRewardedId", ""},
          {"iosBannerId", ""},
          {"attributionDevKey", "devKey1234567890abcdef"},
          {"storeId", "1234567890"},
          {"standIn",
           {{"seed", 9},
            {"loadSeconds", 0.5},
            {"interstitialFills", {"fail", "load"}},
            {"rewardedOutcome", "closed"},
            {"isReachable", false}}}};
}

TEST(ServicesSettingsTest, AGoodFileIsReadWithItsStandInBehaviour) {
  const ServicesSettings::LoadResult r = ServicesSettings::Parse(GoodFile().dump(), "s.json");
  ASSERT_TRUE(r.message.empty()) << r.message;
  EXPECT_TRUE(r.settings.enable);
  EXPECT_FALSE(r.settings.isPlaceholder);
  EXPECT_EQ(r.settings.sdkKey, kKey);
  EXPECT_EQ(r.settings.androidRewardedId, "reward0001");
  EXPECT_EQ(r.settings.standIn.seed, 9u);
  EXPECT_TRUE(r.settings.standIn.isSeedSet);
  EXPECT_FLOAT_EQ(r.settings.standIn.loadSeconds, 0.5f);
  // Each word becomes a flag in the same order: "fail" is false and "load" is true.
  EXPECT_EQ(r.settings.standIn.interstitialFills, (std::vector<bool>{false, true}));
  EXPECT_EQ(r.settings.standIn.rewardedOutcome, StandInSettings::Outcome::ClosedEarly);
  EXPECT_FALSE(r.settings.standIn.isReachable);
  // NameOf goes from a value back to its field, which lets a log mention an id without showing it;
  // a value that is in no field gives "unknown".
  EXPECT_EQ(r.settings.NameOf("reward0001"), "androidRewardedId");
  EXPECT_EQ(r.settings.NameOf(kKey), "sdkKey");
  EXPECT_EQ(r.settings.NameOf("other"), "unknown");
}

TEST(ServicesSettingsTest, BadFieldsNameFileAndFieldNeverTheValueAndTurnAdsOff) {
  struct Case {
    const char* field;  // dotted path in the file
    nlohmann::json value;
  };
  // Easy to find in a message, and used in fields that fail for different reasons, so a leak from
  // any of these checks would show.
  const std::string secretish = "Zq9" + std::string(40, 'w');
  // Each value breaks one rule. Dropping the first character and adding "!" keeps the length at
  // 86, so only the character set can be at fault. "12345abcde" likewise has the ten characters of
  // a good storeId. Unknown field names are errors too, at the top and inside standIn.
  const Case cases[] = {
      {"sdkKey", kKey.substr(1)},                       // 85 characters
      {"sdkKey", kKey.substr(1) + "!"},                 // a character outside the set
      {"sdkKey", 12345},                                // not text
      {"androidRewardedId", secretish + " x"},          // a space
      {"androidBannerId", std::string(65, 'b')},        // too long
      {"attributionDevKey", "devKey1234567890abcde-"},  // a dash
      {"attributionDevKey", secretish},                 // wrong length
      {"storeId", "12345678901"},
      {"storeId", "12345abcde"},
      {"standIn.loadSeconds", -1},
      {"standIn.fillRate", 2},
      {"standIn.bannerFills", {"load", secretish}},
      {"standIn.rewardedOutcome", secretish},
      {"standIn.typo", 1},
      {"typo", secretish},
  };
  for (const Case& c : cases) {
    nlohmann::json file = GoodFile();
    const std::string field = c.field;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The prefix has eight characters, which substr(8) cuts off.
    if (field.rfind("standIn.", 0) == 0) {
      file["standIn"][field.substr(8)] = c.value;
    } else {
      file[field] = c.value;
    }
    const ServicesSettings::LoadResult r = ServicesSettings::Parse(file.dump(), "/cfg/s.json");
    SCOPED_TRACE(field + " = " + c.value.dump());
    EXPECT_FALSE(r.settings.enable);
    // The message must begin with path, field and colons in this form; the reason after them is
    // free.
    EXPECT_EQ(r.message.rfind("/cfg/s.json: " + field + ": ", 0), 0u) << r.message;
    EXPECT_NE(r.message.find("ads are off"), std::string::npos);
    // Text is searched for without the quotes that dump would add. A value may be as short as "1",
    // so the path given to Parse must contain no digits, or the search would find them there.
    const std::string shown = c.value.is_string() ? c.value.get<std::string>() : c.value.dump();
    EXPECT_EQ(r.message.find(shown), std::string::npos) << r.message;
    // In a list, the dump of the whole value could be absent while one element is still quoted, so
    // the element is searched for separately.
    EXPECT_EQ(r.message.find(secretish), std::string::npos) << r.message;
  }
}

TEST(ServicesSettingsTest, MissingFieldsAndBrokenJsonAreReportedWithoutTheText) {
  nlohmann::json file = GoodFile();
  // Leaves a valid file that lacks one field, so the message can be compared in full.
  file.erase("storeId");
  ServicesSettings::LoadResult r = ServicesSettings::Parse(file.dump(), "s.json");
  EXPECT_EQ(r.message, "s.json: storeId: missing; ads are off");
  // The parser's own message would quote the text around the error: a key sits there.
  r = ServicesSettings::Parse("{\"sdkKey\": \"" + kKey + "\" oops}", "s.json");
  EXPECT_EQ(r.message, "s.json: $: not valid JSON; ads are off");
  EXPECT_FALSE(r.settings.enable);
}

TEST(ServicesSettingsTest, NoFileGivesPlaceholdersButANamedMissingFileIsAnError) {
  const auto missing = std::filesystem::path(::testing::TempDir()) / "no-such-services.json";
  ServicesSettings::LoadResult r = ServicesSettings::Load(missing, false);
  // With false, a missing file is normal: no message, ads on and placeholder values.
  EXPECT_TRUE(r.message.empty());
  EXPECT_TRUE(r.settings.enable);
  EXPECT_TRUE(r.settings.isPlaceholder);
  EXPECT_FALSE(r.settings.standIn.isSeedSet);  // the program picks the seed then
  // With true, the same path is an error and turns ads off.
  r = ServicesSettings::Load(missing, true);
  EXPECT_EQ(r.message, missing.string() + ": $: cannot open the settings file; ads are off");
  EXPECT_FALSE(r.settings.enable);
}

TEST(AnalyticsFolderTest, EachRunGetsANewFileAndOnlyTheNewestTwentyStay) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "analytics_folder_test";
  // Files left by an earlier aborted run would change the count.
  std::filesystem::remove_all(folder);
  std::vector<std::filesystem::path> files;
  for (int run = 0; run < 25; ++run) {
    std::string error;
    char stamp[16];
    // Zero padding makes the stamps sort as text in the order of the runs: 20260000 to 20260024.
    std::snprintf(stamp, sizeof stamp, "2026%04d", run);
    const auto file = AnalyticsFolder::NewRunFile(folder, stamp, error);
    ASSERT_TRUE(error.empty()) << error;
    // Writing makes sure that the file exists when the next run looks at the folder.
    std::ofstream(file) << "{}\n";
    files.push_back(file);
  }
  int left = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    (void)e;
    ++left;
  }
  EXPECT_EQ(left, AnalyticsFolder::kKeptRuns);
  // Of runs 0 to 24 the newest twenty are 5 to 24, so run 4 is the last one removed and run 5 the
  // oldest kept.
  EXPECT_FALSE(std::filesystem::exists(files[4]));
  EXPECT_TRUE(std::filesystem::exists(files[5]));
  // Two runs with one stamp do not share a file.
  std::string error;
  // This is the stamp of run 24, whose file still exists, so a different path must come back.
  EXPECT_NE(AnalyticsFolder::NewRunFile(folder, "20260024", error), files[24]);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
