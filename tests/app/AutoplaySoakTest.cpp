// Two simulated hours of autoplay from an empty store, with every invariant checked after every
// frame (the test command builds this with ASan and UBSan): nothing breaks, and the game moves on.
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

TEST(AutoplaySoakTest, TwoHoursOfPlayBreakNoInvariant) {
  const fs::path dir = fs::temp_directory_path() / ("autoplay_soak_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string command = std::string(RESTAURANT_BINARY) +
                              " --headless --autoplay --check-invariants --seconds 7200 --seed 3"
                              " --save " +
                              (dir / "progress.db").string() + " --report " +
                              (dir / "report.json").string() + " > " + (dir / "out.txt").string() +
                              " 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  std::ifstream in(dir / "report.json");
  const nlohmann::json report = nlohmann::json::parse(in);
  EXPECT_EQ(report["invariantViolations"], 0) << report["violations"].dump(2);
  EXPECT_EQ(report["simulatedSeconds"], 7200.0);
  // The whole tutorial, the drive-thru's last lesson included, and the drive-thru at work.
  EXPECT_EQ(report["tutorialState"].get<int>(), 12);
  EXPECT_GT(report["carsServed"].get<int>(), 0)
      << "boxes packed " << report["boxesPacked"] << ", scooter trips " << report["scooterTrips"];
  EXPECT_GE(report["unlocked"].size(), 4u);
  // The served counters start again with every task period, so count the sit-downs instead.
  EXPECT_GT(report["customersSeated"].get<int>(), 20);
  fs::remove_all(dir);
}

}  // namespace
