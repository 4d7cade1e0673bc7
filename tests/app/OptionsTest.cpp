// Command-line options: values, and a clear message for every bad argument.
#include <gtest/gtest.h>

#include "app/Options.h"

namespace app {
namespace {

// Passes argument lists to ParseOptions and checks the ParseResult, which holds either the filled
// options or an error text. The first three tests read valid lists field by field: single-run
// options, a picture size and a batch of seeds. The last one goes through lists that must give no
// options and a non-empty error. The positive tests assert that options are present before they
// read them, since the fields cannot be reached without them.
TEST(OptionsTest, ReadsEveryOption) {
  const ParseResult r = ParseOptions(
      {"--headless", "--seconds",      "90.5",   "--seed",     "7",      "--save",
       "/tmp/s.db",  "--report",       "r.json", "--inputs",   "i.json", "--dump-state",
       "d.json",     "--scene",        "s.json", "--services", "v.json", "--analytics",
       "a.jsonl",    "--services-log", "c.log"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_TRUE(r.options->headless);
  EXPECT_DOUBLE_EQ(r.options->seconds, 90.5);
  EXPECT_EQ(r.options->seed, 7u);
  EXPECT_EQ(r.options->savePath, "/tmp/s.db");
  EXPECT_EQ(r.options->reportPath, "r.json");
  EXPECT_EQ(r.options->inputsPath, "i.json");
  EXPECT_EQ(r.options->dumpStatePath, "d.json");
  EXPECT_EQ(r.options->scenePath, "s.json");
  EXPECT_EQ(r.options->servicesPath, "v.json");
  EXPECT_EQ(r.options->analyticsPath, "a.jsonl");
  EXPECT_EQ(r.options->servicesLogPath, "c.log");
}

TEST(OptionsTest, ReadsTheScreenshotSize) {
  // The width stands before the x and the height after it; the two differ so that a swap would
  // show.
  const ParseResult r = ParseOptions({"--screenshot", "a.png", "--size", "720x1280"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_EQ(r.options->screenshotWidth, 720);
  EXPECT_EQ(r.options->screenshotHeight, 1280);
}

TEST(OptionsTest, ReadsTheSeedsBatch) {
  // With --seeds, the --seed option is still accepted and is kept in its own field beside the
  // count.
  const ParseResult r =
      ParseOptions({"--seeds", "100", "--seed", "11", "--jobs", "4", "--csv", "t.csv"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_EQ(r.options->seeds, 100);
  EXPECT_EQ(r.options->seed, 11u);
  EXPECT_EQ(r.options->jobs, 4);
  EXPECT_EQ(r.options->csvPath, "t.csv");
}

TEST(OptionsTest, BadArgumentsAreRejectedWithAReason) {
  // Each list has one fault: a value that is missing, not a number, out of range or of the wrong
  // form, an unknown option, or options that do not go together. --jobs and --csv are refused
  // without --seeds, though the same values pass in the batch test above.
  const std::vector<std::vector<std::string>> bad = {
      {"--seconds"},
      {"--seconds", "abc"},
      {"--seconds", "-3"},
      {"--seconds", "0"},
      {"--seconds", "inf"},
      {"--seed", "-1"},
      {"--seed", "1.5"},
      {"--save"},
      {"--frobnicate"},
      {"--report", ""},
      {"--services"},
      {"--analytics", ""},
      {"--services-log"},
      {"--size", "720"},
      {"--size", "0x720"},
      {"--size", "x"},
      {"--size", "1280x9999"},
      // A batch: a count from 1, and no file that every run would share.
      {"--seeds"},
      {"--seeds", "0"},
      {"--seeds", "-2"},
      {"--seeds", "ten"},
      {"--seeds", "100001"},
      {"--seeds", "2", "--jobs", "0"},
      {"--seeds", "2", "--csv"},
      {"--jobs", "4"},
      {"--csv", "t.csv"},
      {"--seeds", "2", "--save", "s.db"},
      {"--seeds", "2", "--report", "r.json"},
      {"--seeds", "2", "--dump-state", "d.json"},
  };
  for (const auto& args : bad) {
    const ParseResult r = ParseOptions(args);
    // No list is empty, so args[0] exists; it names the option but not the value that was let
    // through.
    EXPECT_FALSE(r.options) << args[0];
    EXPECT_FALSE(r.error.empty());
  }
}

}  // namespace
}  // namespace app
