// A scripted headless session with the SDK stand-ins, checked byte for byte against golden
// files (the analytics file and the stand-ins' call log), and the rule that no setting value
// reaches the output, the analytics, the call log or the state dump. Set
// RESTAURANT_UPDATE_GOLDEN=1 to write the golden files anew instead of comparing.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "app/SdkStandIns.h"
#include "engine/store/Preferences.h"
#include "game/frame/SaveKeys.h"

namespace {

namespace fs = std::filesystem;

// Settings values that look like real ones, so a leak would be found by search.
nlohmann::json Settings() {
  return {
      {"sdkKey",
       "Kq7dR2vX9mLp4sT8wY1zB6nC3fH5jG0aE-_uIoPkMlNbVcXzAsDfGhJkLqWeRtYuIoPaSdFgHjKlZxCvBnMqWe"},
      {"androidInterstitialId", "a1b2c3d4e5f6a7b8"},
      {"androidRewardedId", "f0e1d2c3b4a59687"},
      {"androidBannerId", "9a8b7c6d5e4f3a2b"},
      {"iosInterstialId", "1122334455667788"},
      {"iosRewardedId", "8877665544332211"},
      {"iosBannerId", "1a2b3c4d5e6f7a8b"},
      {"attributionDevKey", "Xy9Zw8Vu7Ts6Rq5Po4Nm3L"},
      {"storeId", "4815162342"},
      {"standIn",
       {{"seed", 7},
        {"socialSeconds", 0.5},
        {"interstitialFills", {"fail", "fail", "load"}},
        {"bannerReloadSeconds", 4.0}}}};
}

// Binary mode keeps line ends as they are, which a byte-for-byte comparison needs. A file that
// cannot be opened gives an empty string, not an error.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ServicesSessionTest : public ::testing::Test {
 protected:
  // All that a run reads as settings or save, and all that it writes by option, lies in this
  // folder, so tests share no files. It is emptied first in case an earlier process with the same
  // id left one behind.
  void SetUp() override {
    // A folder per test and process: tests of this file run side by side under ctest.
    dir = fs::temp_directory_path() /
          ("services_session_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the game headless for `seconds` with `settings`; returns stdout and stderr together.
  std::string Run(const nlohmann::json& settings, const std::string& extra, int& exitCode) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the game starts.
    std::ofstream(dir / "services.json") << settings.dump(2);
    {
      // The block ends the life of the store, so the save is closed here before the game process
      // opens the same file.
      engine::Preferences::OpenResult opened = engine::Preferences::Open(dir / "progress.db");
      opened.store->SetString(game::SaveKeys::kIsTutorialComplete, game::SaveKeys::kTrue);
      // The upgrade office is open, so one of its tracks can be taken by video.
      opened.store->SetString(game::SaveKeys::kUpgradeUnlocked, game::SaveKeys::kTrue);
    }
    // The XDG variables point the game's data and config folders into the test's own folder, away
    // from those of the user. The fixed --seed keeps runs repeatable, and the closing 2>&1 joins
    // stderr to the text read from the pipe.
    const std::string command =
        "XDG_DATA_HOME=" + (dir / "data").string() + " XDG_CONFIG_HOME=" + (dir / "cfg").string() +
        " " + RESTAURANT_BINARY + " --headless --seed 3 --save " + (dir / "progress.db").string() +
        " --services " + (dir / "services.json").string() + " --analytics " +
        (dir / "analytics.jsonl").string() + " --services-log " + (dir / "calls.log").string() +
        " --dump-state " + (dir / "state.json").string() + " " + extra + " 2>&1";
    std::string output;
    // If the pipe cannot be opened, the loop is skipped and the status stays -1. Otherwise the
    // output is read to its end before pclose waits for the process, so the game cannot block on a
    // full pipe. Lines longer than the buffer arrive in pieces and are joined again.
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    // Only a normal exit gives its own code. A process ended by a signal, or a pipe that never
    // opened, gives -1, which fails the callers' check for 0.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
  }
  // With the variable set to exactly "1", the produced file replaces the golden one and nothing is
  // compared, so such a run passes whatever the session did. Any other value compares as usual.
  void CompareWithGolden(const fs::path& produced, const std::string& goldenName) {
    const fs::path golden = fs::path(RESTAURANT_SOURCE_DIR) / "tests" / "golden" / goldenName;
    const char* update = std::getenv("RESTAURANT_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
      fs::copy_file(produced, golden, fs::copy_options::overwrite_existing);
      return;
    }
    EXPECT_EQ(Read(produced), Read(golden)) << goldenName << " differs; a deliberate change is "
                                            << "recorded with RESTAURANT_UPDATE_GOLDEN=1";
  }

  fs::path dir;
};

TEST_F(ServicesSessionTest, ScriptedSessionMatchesTheGoldenFilesAndLeaksNoSetting) {
  const fs::path inputs =
      fs::path(RESTAURANT_SOURCE_DIR) / "tests" / "golden" / "services_session.inputs.json";
  int exitCode = -1;
  const std::string output = Run(Settings(), "--seconds 129 --inputs " + inputs.string(), exitCode);
  // Stops here when the run failed, since its files could be missing or cut short, and shows the
  // output as the reason.
  ASSERT_EQ(exitCode, 0) << output;
  CompareWithGolden(dir / "analytics.jsonl", "services_session.analytics.jsonl");
  CompareWithGolden(dir / "calls.log", "services_session.calls.log");

  // These are the places a setting could reach: the console text with stderr in it, the analytics,
  // the call log and the state dump.
  const std::string files[] = {output, Read(dir / "analytics.jsonl"), Read(dir / "calls.log"),
                               Read(dir / "state.json")};
  const nlohmann::json s = Settings();
  for (const char* field :
       {"sdkKey", "androidInterstitialId", "androidRewardedId", "androidBannerId",
        "iosInterstialId", "iosRewardedId", "iosBannerId", "attributionDevKey", "storeId"}) {
    const std::string value = s[field];
    for (const std::string& text : files) {
      // The message gives the field and not its value, so a failing test does not print the
      // setting itself.
      EXPECT_EQ(text.find(value), std::string::npos) << field << " leaked";
    }
  }
}

// No game process is started: SdkStandIns is built directly and its settings are read back.
// Without a seed in the file it takes 42 from the options; once the file is rewritten with seed 7,
// that one wins.
TEST_F(ServicesSessionTest, StandInsDrawFromTheGameSeedUnlessTheFilePinsTheirOwn) {
  app::Options options;
  options.seed = 42;
  options.servicesPath = (dir / "services.json").string();
  options.analyticsPath = (dir / "analytics.jsonl").string();
  nlohmann::json settings = Settings();
  settings["standIn"].erase("seed");
  std::ofstream(options.servicesPath) << settings.dump();
  EXPECT_EQ(app::SdkStandIns(options).settings().standIn.seed, 42u);
  std::ofstream(options.servicesPath) << Settings().dump();
  EXPECT_EQ(app::SdkStandIns(options).settings().standIn.seed, 7u);
}

TEST_F(ServicesSessionTest, AnInvalidKeyIsReportedByFieldAndTurnsAdsOff) {
  nlohmann::json s = Settings();
  // Keeping 85 characters and adding "!" leaves the length at the required 86, so it is the
  // character that makes the key invalid and not the length.
  const std::string badKey = s["sdkKey"].get<std::string>().substr(0, 85) + "!";
  s["sdkKey"] = badKey;
  int exitCode = -1;
  const std::string output = Run(s, "--seconds 3", exitCode);
  // A bad key must not end the game: the run still exits with 0 and only goes without ads.
  ASSERT_EQ(exitCode, 0) << output;
  EXPECT_NE(output.find((dir / "services.json").string() + ": sdkKey: must be 86"),
            std::string::npos)
      << output;
  // Searching for the first 20 characters also catches a message that prints the key shortened.
  EXPECT_EQ(output.find(badKey.substr(0, 20)), std::string::npos);
  const std::string calls = Read(dir / "calls.log");
  // The log must show no start of the ads SDK, and the analytics below no event for its loading.
  EXPECT_EQ(calls.find("InitializeSdk"), std::string::npos) << calls;
  EXPECT_EQ(Read(dir / "analytics.jsonl").find("max_sdk_loaded"), std::string::npos);
}

}  // namespace
