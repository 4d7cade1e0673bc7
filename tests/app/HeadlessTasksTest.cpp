// The daily tasks played through the headless program from a prepared save: the TASK button, a
// claim addressed by its path among sixteen same-named buttons, and the result in the dump.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/store/Preferences.h"

namespace {

namespace fs = std::filesystem;

TEST(HeadlessTasksTest, TaskButtonAndAPathClaimPayTheRewardAndSaveTheMark) {
  const fs::path dir = fs::temp_directory_path() / "headless_tasks";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path save = dir / "progress.db";
  {
    engine::Preferences::OpenResult opened = engine::Preferences::Open(save);
    ASSERT_TRUE(opened.store.has_value()) << opened.message;
    opened.store->SetInt("TutorialState", 12);
    opened.store->SetInt("Virtual_Currency", 100);
    opened.store->SetInt("CustomerServed", 5);
  }
  std::ofstream(dir / "inputs.json") << R"({"steps": [{"wait": 0.5}, {"click": "DailyTaskButton"},
    {"wait": 0.5}, {"click": "HUD/DailyTaskPannel/Wave1/Task2/ClaimButton"},
    {"click": "HUD/DailyTaskPannel/Wave1/Task1/ClaimButton"}, {"wait": 0.2},
    {"click": "HUD/DailyTaskPannel/Wave1/Task1/ClaimButton"}, {"wait": 0.2},
    {"click": "DailyTaskPannel/CloseButton"}, {"wait": 0.5}]})";
  const std::string command = std::string(RESTAURANT_BINARY) + " --headless --seconds 3 --save " +
                              save.string() + " --inputs " + (dir / "inputs.json").string() +
                              " --dump-state " + (dir / "state.json").string() + " > " +
                              (dir / "out.txt").string() + " 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  std::ifstream in(dir / "state.json");
  const nlohmann::json state = nlohmann::json::parse(in);
  // Task 1 (5 customers) pays 30 once; task 2 (10 customers) is not met and shows no button.
  EXPECT_EQ(state["store"]["Wave1Task1Claimed"], "true");
  EXPECT_FALSE(state["store"].contains("Wave1Task2Claimed"));
  EXPECT_EQ(state["store"]["Virtual_Currency"], 130);
  EXPECT_FALSE(state["objects"]["HUD/DailyTaskPannel"]["active"].get<bool>());
  fs::remove_all(dir);
}

}  // namespace
