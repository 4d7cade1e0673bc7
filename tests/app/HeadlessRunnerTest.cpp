// The restaurant program run headless as a user runs it: reports, state dumps, inputs scripts,
// and clear failures for bad arguments, bad files and unusable save paths.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the built restaurant program through a shell and judges it from outside, by its exit code,
// its printed text and the files it leaves behind. Each test gets an empty folder of its own,
// writes there what the program needs, starts it with paths into that folder, and reads the
// results back once the process has ended. Most tests go through one helper that joins both output
// streams; the test about standard output builds its own command to keep them apart. Exit code 2
// is expected for bad arguments or inputs scripts, 1 for a scene or save path that cannot be used.
struct Result {
  int exitCode;
  std::string output;
};

class HeadlessRunnerTest : public ::testing::Test {
 protected:
  // The process id and test name keep runs going on at the same time out of each other's folder.
  // The folder is cleared first because an earlier process with the same id may have left one
  // behind.
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("headless_runner_" + std::to_string(::getpid()) + "_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The arguments reach the shell unquoted, so a space inside a path would split it in two. Error
  // output is merged in, which lets tests search for messages whichever stream they were printed
  // to.
  Result Run(const std::string& args) {
    // The user's folders are the test's own, so runs leave nothing behind in the real ones.
    const std::string command = "XDG_DATA_HOME=" + (dir / "data").string() +
                                " XDG_CONFIG_HOME=" + (dir / "config").string() + " " +
                                std::string(RESTAURANT_BINARY) + " " + args + " 2>&1";
    // A process cannot exit with -1, so a pipe that fails to open or a shell that ends abnormally
    // never matches an expected code.
    Result r{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return r;
    // A line longer than the buffer arrives in pieces and is joined again by the appending. The
    // pipe is read to its end before it is closed, so the program is not cut off while still
    // printing.
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) r.output += buffer;
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
  // A missing or malformed file makes the parse throw, so callers assert the exit code first to
  // get the program's own output as the failure message.
  json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // program starts. It creates no folders: the parent must already exist.
  void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
  std::string Save() const { return (dir / "save" / "progress.db").string(); }

  fs::path dir;
};

TEST_F(HeadlessRunnerTest, RunWritesTheReportAndTheStateDump) {
  const Result r =
      Run("--headless --seconds 30 --seed 5 --save " + Save() + " --report " +
          (dir / "report.json").string() + " --dump-state " + (dir / "state.json").string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Simulated 30.0 s"), std::string::npos) << r.output;

  const json report = ReadJson(dir / "report.json");
  EXPECT_EQ(report["seed"], 5);
  EXPECT_EQ(report["simulatedSeconds"], 30.0);
  for (const char* key : {"wallSeconds", "balance", "tutorialState", "unlocked", "tutorialSteps"}) {
    EXPECT_TRUE(report.contains(key)) << key;
  }
  EXPECT_EQ(report["invariantViolations"], 0);

  const json state = ReadJson(dir / "state.json");
  EXPECT_EQ(state["store"]["PlayerCapacity"], 4);
  EXPECT_TRUE(state["objects"]["Player"]["scripts"].contains("PlayerMovement"));
  // The run's analytics go to a file of their own in the data folder, not beside the save.
  EXPECT_FALSE(fs::exists(dir / "save" / "analytics.jsonl"));
  // One run must leave exactly one file. The count is asserted because the first entry is opened
  // next.
  std::vector<fs::path> runs;
  for (const auto& e : fs::directory_iterator(dir / "data" / "restaurant" / "analytics")) {
    runs.push_back(e.path());
  }
  ASSERT_EQ(runs.size(), 1u);
  std::ifstream in(runs[0]);
  std::string last;
  // Keeps just the final line, the event written last; its 30 matches the 30 simulated seconds
  // asked for.
  for (std::string line; std::getline(in, line);) last = line;
  EXPECT_EQ(
      last,
      R"({"event":"level_finish","params":{"level_number":30,"level_name":"totalplaytime"}})");
}

TEST_F(HeadlessRunnerTest, InputsScriptWalksTheCookAndRestoredUnlocksAreReported) {
  Write(dir / "inputs.json", R"({"steps": [{"hold": [1, 0], "seconds": 1.5}, {"wait": 0.5}]})");
  Result r = Run("--headless --seconds 3 --save " + Save() + " --dump-state " +
                 (dir / "before.json").string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  r = Run("--headless --seconds 3 --save " + Save() + " --inputs " +
          (dir / "inputs.json").string() + " --dump-state " + (dir / "after.json").string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Index 0 is x, the axis that the hold of [1, 0] pushes along. Both runs use the same save, and
  // the first, without a script, gives the position to compare with.
  const float before = ReadJson(dir / "before.json")["objects"]["Player"]["position"][0];
  const float after = ReadJson(dir / "after.json")["objects"]["Player"]["position"][0];
  EXPECT_GT(after - before, 4.0f);
}

TEST_F(HeadlessRunnerTest, BadArgumentsAndInputFilesExitWithCodeTwo) {
  // This is well-formed JSON, so the refusal has to come from checking the step's values, and the
  // message must name the path of the bad one.
  Write(dir / "broken.json", R"({"steps": [{"hold": [3, 0], "seconds": 1}]})");
  const std::pair<std::string, std::string> cases[] = {
      {"--headless --seconds -1", "--seconds"},
      {"--headless --bogus", "unknown option '--bogus'"},
      {"--seeds 0", "--seeds needs a whole number of runs from 1"},
      {"--seeds 3 --save " + Save(), "cannot go with --save"},
      {"--headless --seconds 1 --inputs " + (dir / "nope.json").string(), "cannot open"},
      {"--headless --seconds 1 --save " + Save() + " --inputs " + (dir / "broken.json").string(),
       "$.steps[0].hold"},
  };
  for (const auto& [args, expected] : cases) {
    const Result r = Run(args);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_NE(r.output.find(expected), std::string::npos) << args << "\n" << r.output;
  }
}

TEST_F(HeadlessRunnerTest, SeedsBatchWritesARowPerSeedWithTheFirstMinute) {
  const fs::path table = dir / "seeds.csv";
  // 61 seconds passes one full minute but not two, so the last column is balance_min1.
  const Result r = Run("--seeds 2 --seed 4 --seconds 61 --csv " + table.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ifstream in(table);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  // Starts with one empty cell and adds one per comma, so "7,,1" gives "7", "" and "1", and a
  // trailing comma gives an empty last cell. Quoted cells are not understood.
  const auto cells = [](const std::string& line) {
    std::vector<std::string> out(1);
    for (char c : line) {
      if (c == ',') {
        out.emplace_back();
      } else {
        out.back().push_back(c);
      }
    }
    return out;
  };
  const std::vector<std::string> header = cells(lines[0]);
  // A name missing from the header gives the header's size, one past a row's last cell, so ask
  // only for columns the table has.
  const auto column = [&](const std::string& name) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  ASSERT_EQ(header.back(), "balance_min1");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> row = cells(lines[i]);
    ASSERT_EQ(row.size(), header.size()) << lines[i];
    // Rows follow seed order from --seed 4: row 1 holds 3 + 1 = 4 and row 2 holds 5.
    EXPECT_EQ(row[column("seed")], std::to_string(3 + i));
    EXPECT_EQ(row[column("exitCode")], "0");
    // Within a minute the autoplay player opens table 1, whatever the seed.
    EXPECT_FALSE(row[column("tutorialStep1_s")].empty()) << lines[i];
    EXPECT_FALSE(row[column("Table1Unlocked_s")].empty()) << lines[i];
    EXPECT_FALSE(row[column("balance_min1")].empty()) << lines[i];
  }
  // The batch leaves the player's folders alone: no log beside their saved progress.
  std::error_code ec;
  // With the error code passed in, a data folder that was never created gives an empty walk
  // instead of an exception, and that passes too.
  for (const auto& entry : fs::recursive_directory_iterator(dir / "data", ec)) {
    EXPECT_NE(entry.path().filename(), "restaurant.log") << entry.path();
  }
}

TEST_F(HeadlessRunnerTest, UnusableSceneOrSavePathIsAClearErrorAndNothingIsLost) {
  Write(dir / "scene.json", R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})");
  Result r =
      Run("--headless --seconds 1 --save " + Save() + " --scene " + (dir / "scene.json").string());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find((dir / "scene.json").string() +
                          ": $.objects[0].components[0].type: unknown component 'Nope'"),
            std::string::npos)
      << r.output;

  // An ordinary file stands where the save's folder would have to be, so the folder cannot be made
  // whatever the user's permissions.
  Write(dir / "file", "not a folder");
  r = Run("--headless --seconds 1 --save " + (dir / "file" / "progress.db").string());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find((dir / "file").string()), std::string::npos) << r.output;
}

TEST_F(HeadlessRunnerTest, DamagedSaveIsMovedAsideAndTheGameStartsFresh) {
  // The folder has to be made here, since neither SetUp nor Write creates it.
  fs::create_directories(dir / "save");
  Write(Save(), "this is not a database, it is a very damaged save file of some length");
  const Result r = Run("--headless --seconds 1 --save " + Save());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(fs::exists(Save() + ".damaged"));
  EXPECT_NE(r.output.find(".damaged"), std::string::npos) << r.output;
}

// Standard output is for the player watching the demo: progress lines and the summary only; the
// game's console lines go to the log file beside the save.
TEST_F(HeadlessRunnerTest, AutoplayOutputIsOnlyProgressLinesAndTheSummary) {
  const std::string out = (dir / "out.txt").string();
  // The two streams go to separate files, so anything extra on standard output shows up in the
  // line count.
  const std::string command = std::string(RESTAURANT_BINARY) +
                              " --headless --autoplay --seconds 125 --save " + Save() + " >" + out +
                              " 2>" + (dir / "err.txt").string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // 125 seconds passes the marks at 60 and 120, which gives two progress lines, and the summary
  // makes three.
  ASSERT_EQ(lines.size(), 3u);
  // Searching backwards from position 0 can match only at the start of the line, so this is a
  // prefix test.
  EXPECT_EQ(lines[0].rfind("[60 s] balance ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("; goal: \""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("; bought: "), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1].rfind("[120 s] balance ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("Simulated 125.0 s in ", 0), 0u) << lines[2];
  std::ifstream log(dir / "save" / "restaurant.log");
  // The extra parentheses around the first argument stop the line from being read as a function
  // declaration. A missing log gives an empty string, which fails the check below.
  const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(logged.find(" debug: Tutorial Step"), std::string::npos);
}

}  // namespace
