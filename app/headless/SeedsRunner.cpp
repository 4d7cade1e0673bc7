// The many-seeds runner: each seed is a child process, since the game keeps one scene per process.
#include "app/headless/SeedsRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/headless/SeedsCsv.h"
#include "app/headless/UnlockWatch.h"
#include "engine/core/Log.h"
#include "game/tutorial/TutorialController.h"

// Plays a range of seeds by starting this same program once per seed and gathering what each child
// leaves in its own folder. RunSeeds keeps a limited number of children going: ChildArguments
// names the files a child writes, Spawn starts it and ReadReport loads its JSON once it has ended.
// Results sit in a vector in seed order, and a map from process id to index leads a finished child
// back to its slot. The table is formatted once the waiting is over, and a failed run or table
// write makes the result 1 and keeps the folder.
extern char** environ;

namespace app {
namespace {

namespace fs = std::filesystem;

// Builds the whole argument list, whose first entry becomes the child's argv[0]. The save, report
// and analytics files go in the run's own folder, so children running side by side don't share
// them.
std::vector<std::string> ChildArguments(const Options& options, std::uint64_t seed,
                                        const fs::path& dir) {
  std::vector<std::string> args = {"restaurant",
                                   "--headless",
                                   "--autoplay",
                                   "--seconds",
                                   fmt::format("{}", options.seconds),
                                   "--seed",
                                   std::to_string(seed),
                                   "--save",
                                   (dir / "progress.db").string(),
                                   "--report",
                                   (dir / "report.json").string(),
                                   "--analytics",
                                   (dir / "analytics.jsonl").string()};
  const std::pair<const char*, const std::string*> passed[] = {
      {"--scene", &options.scenePath},
      {"--services", &options.servicesPath},
      {"--inputs", &options.inputsPath}};
  for (const auto& [name, value] : passed) {
    if (value->empty()) continue;
    args.emplace_back(name);
    args.push_back(fs::absolute(*value).string());
  }
  if (options.isCheckingInvariants) args.emplace_back("--check-invariants");
  return args;
}

// Starts one run with its output in its folder; returns its process id, or -1.
pid_t Spawn(const fs::path& program, const std::vector<std::string>& args, const fs::path& dir) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string output = (dir / "output.txt").string();
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Must come after stdout is opened: the actions run in the order added, so stderr joins the
  // output file.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::vector<char*> argv;
  // These pointers borrow the strings in args, which must stay alive and unchanged until
  // posix_spawn returns.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : -1;
}

// Gives null for a file that can't be opened and a discarded value for bad JSON. Neither case
// throws, so one broken report doesn't stop the other runs.
nlohmann::json ReadReport(const fs::path& file) {
  std::ifstream in(file);
  if (!in) return nullptr;
  return nlohmann::json::parse(in, nullptr, false);  // a broken file reads as discarded
}

}  // namespace

int RunSeeds(const Options& options) {
  std::error_code ec;
  // The link leads to the running executable itself, whatever argv[0] or the working directory
  // says.
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) {
    engine::Log::Error("restaurant: cannot find this program's own file to start the runs");
    return 1;
  }
  std::string pattern = (fs::temp_directory_path(ec) / "restaurant-seeds-XXXXXX").string();
  // ec is tested first, so mkdtemp runs only on a usable path. It rewrites the X's in place, which
  // leaves the real folder name in pattern.
  if (ec || ::mkdtemp(pattern.data()) == nullptr) {
    engine::Log::Error("restaurant: cannot make a temporary folder for the runs");
    return 1;
  }
  const fs::path folder = pattern;
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // With 100 seeds, no job count and 8 cores this is 8; with 3 seeds it is 3.
  const int jobs = std::min(options.seeds, options.jobs > 0 ? options.jobs : cores);

  std::vector<SeedsCsv::Run> runs(static_cast<std::size_t>(options.seeds));
  std::map<pid_t, std::size_t> running;
  const auto wallStart = std::chrono::steady_clock::now();
  std::size_t next = 0;
  bool isOk = true;
  while (next < runs.size() || !running.empty()) {
    while (next < runs.size() && static_cast<int>(running.size()) < jobs) {
      SeedsCsv::Run& run = runs[next];
      run.seed = options.seed + next;
      const fs::path dir = folder / fmt::format("seed-{}", run.seed);
      fs::create_directory(dir, ec);
      const pid_t pid = Spawn(program, ChildArguments(options, run.seed, dir), dir);
      if (pid < 0) {
        run.exitCode = -1;
        isOk = false;
      } else {
        running[pid] = next;
      }
      ++next;
    }
    // No child is left here when the last starts failed; going back to the loop condition ends the
    // loop without a wait.
    if (running.empty()) continue;
    int status = 0;
    const pid_t done = ::waitpid(-1, &status, 0);
    if (done < 0 && errno == ECHILD) break;  // nothing left to wait for
    // An interrupted wait gives -1, which is never a key here, so the loop simply waits again.
    const auto it = running.find(done);
    if (it == running.end()) continue;
    SeedsCsv::Run& run = runs[it->second];
    running.erase(it);
    // A child killed by signal 9 is recorded as 128 + 9 = 137, so a crash can't pass for exit code
    // 0.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.report = ReadReport(folder / fmt::format("seed-{}", run.seed) / "report.json");
    if (run.exitCode != 0) {
      isOk = false;
      engine::Log::Error(
          fmt::format("restaurant: seed {} ended with exit code {}; see {}", run.seed, run.exitCode,
                      (folder / fmt::format("seed-{}", run.seed) / "output.txt").string()));
    }
  }
  const double wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

  SeedsCsv::Columns columns;
  columns.lastTutorialStep = game::TutorialController::kLastStep;
  columns.unlocks = UnlockWatch().keys();
  // Whole minutes only: 150 s gives 2. The tiny addition keeps a quotient just under a whole
  // number from losing its last minute.
  columns.minutes = static_cast<int>(options.seconds / 60.0 + 1e-9);
  const std::string table = SeedsCsv::Format(columns, runs);
  if (options.csvPath.empty()) {
    std::fputs(table.c_str(), stdout);
    std::fflush(stdout);
  } else {
    std::ofstream out(options.csvPath, std::ios::trunc);
    out << table;
    // Flushing brings out the errors of buffered writes, and a file that could not be opened fails
    // here too.
    if (!out.flush()) {
      engine::Log::Error(options.csvPath + ": cannot write the table");
      isOk = false;
    }
  }
  engine::Log::Info(fmt::format("{} seeds x {} simulated s in {:.1f} s wall time, {} at once{}",
                                options.seeds, options.seconds, wallSeconds, jobs,
                                options.csvPath.empty() ? "" : "; table in " + options.csvPath));
  if (isOk) {
    fs::remove_all(folder, ec);
  } else {
    engine::Log::Error("restaurant: the runs' files are kept in " + folder.string());
  }
  return isOk ? 0 : 1;
}

}  // namespace app
