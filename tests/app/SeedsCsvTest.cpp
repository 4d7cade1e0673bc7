// The seeds table: fixed columns, a row per run from its report, empty cells for what a run
// never reached or never wrote.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/headless/SeedsCsv.h"

namespace app {
namespace {

SeedsCsv::Columns SmallColumns() {
  SeedsCsv::Columns c;
  c.lastTutorialStep = 3;
  c.unlocks = {"Table1Unlocked", "BurgerUnlocked"};
  c.minutes = 2;
  return c;
}

TEST(SeedsCsvTest, HeaderNamesEveryColumnWithItsUnit) {
  EXPECT_EQ(SeedsCsv::Header(SmallColumns()),
            "seed,exitCode,balance,customersServed,areasUnlocked,tutorialStep1_s,"
            "tutorialStep2_s,tutorialStep3_s,Table1Unlocked_s,BurgerUnlocked_s,balance_min1,"
            "balance_min2");
}

TEST(SeedsCsvTest, RowsHoldTheReportsTimesAndLeaveTheUnreachedEmpty) {
  SeedsCsv::Run full;
  full.seed = 7;
  full.report = nlohmann::json::parse(R"({
    "balance": 420, "CustomerServed": 9,
    "unlocked": [{"name": "Table1Unlocked", "atSecond": 15.279999732971191}],
    "tutorialSteps": [{"step": 0, "atSecond": 0}, {"step": 1, "atSecond": 2.74},
                      {"step": 3, "atSecond": 53.1}],
    "balancePerMinute": [220]})");
  SeedsCsv::Run failed;
  failed.seed = 8;
  failed.exitCode = 1;  // it wrote no report
  // Step 2 was passed in the same frame as step 3; burger and minute 2 were never reached.
  EXPECT_EQ(SeedsCsv::Format(SmallColumns(), {full, failed}),
            SeedsCsv::Header(SmallColumns()) +
                "\n"
                "7,0,420,9,1,2.74,53.10,53.10,15.28,,220,\n"
                "8,1,,,,,,,,,,\n");
}

}  // namespace
}  // namespace app
