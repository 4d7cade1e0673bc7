// Two headless runs with the same seed and the same inputs script give the same report, byte for
// byte once the wall-clock time is taken out.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Starts the game binary through a shell pipe, checks how it ended and what its report says about
// invariants, and hands the report back as text. The test writes one inputs script and calls
// RunOnce twice, giving each run its own save folder and report file under a per-process temp
// folder, so the second run cannot pick up the first one's progress. RunOnce returns an empty
// string when it has no report to give.
class DeterminismTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("restaurant_determinism_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs 120 simulated seconds from a fresh save; returns the report without wallSeconds.
  std::string RunOnce(const std::string& name, const fs::path& inputs) {
    const fs::path report = dir / (name + ".json");
    const std::string command = std::string(RESTAURANT_BINARY) +
                                " --headless --check-invariants --seconds 120 --seed 7 --save " +
                                (dir / name / "progress.db").string() + " --inputs " +
                                inputs.string() + " --report " + report.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded above and the return is explicit.
    if (pipe == nullptr) return {};
    std::string output;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    std::ifstream in(report);
    // The ordered type keeps the file's key order, so a change of order also shows up. Passing
    // false makes a missing or malformed file a discarded value instead of an exception.
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(in, nullptr, false);
    EXPECT_FALSE(document.is_discarded()) << output;
    if (document.is_discarded()) return {};
    EXPECT_TRUE(document.contains("wallSeconds"));
    // The default of -1 makes a missing count fail too.
    EXPECT_EQ(document.value("invariantViolations", -1), 0) << document.dump(2);
    EXPECT_TRUE(document["violations"].is_array()) << document.dump(2);
    document.erase("wallSeconds");
    return document.dump(2);
  }

  fs::path dir;
};

TEST_F(DeterminismTest, SameSeedAndInputsGiveTheSameReport) {
  const fs::path inputs = dir / "inputs.json";
  std::ofstream(inputs) << R"({"steps": [
    {"hold": [0.0, 1.0], "seconds": 3}, {"hold": [1.0, 0.0], "seconds": 2.5},
    {"wait": 4}, {"hold": [-0.7, -0.7], "seconds": 3},
    {"hold": [0.0, -1.0], "seconds": 2}, {"pause": true}, {"wait": 1}, {"pause": false},
    {"hold": [1.0, 1.0], "seconds": 5}, {"key": "X"}, {"hold": [-1.0, 0.2], "seconds": 6},
    {"wait": 10}, {"hold": [0.3, -1.0], "seconds": 8}
  ]})";
  const std::string first = RunOnce("first", inputs);
  const std::string second = RunOnce("second", inputs);
  // Two failed runs would both return an empty string and compare equal.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

}  // namespace
