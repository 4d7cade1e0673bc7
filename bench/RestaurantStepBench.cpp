// Steps the headless restaurant with the autoplay player for a simulated hour, once fresh and
// once with every area bought, and prints the cost of a fixed step: median and p99 in µs, the
// real-time factor, heap allocations per step and the peak resident memory.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameSession.h"
#include "app/Options.h"
#include "app/autoplay/AutoplayPlayer.h"
#include "bench/BenchRestaurant.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Every heap allocation of the process goes through these: C++'s operator new calls malloc,
// and so do SQLite, Box2D and Recast. Counting here sees them all.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, size);
}
}

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Runs one scenario in this process and prints its line; returns the exit code.
int RunScenario(const char* name, const fs::path& storeFile, double seconds, std::uint64_t seed) {
  app::Options options;
  options.headless = true;
  options.isAutoplay = true;
  options.seed = seed;
  options.seconds = seconds;
  options.savePath = storeFile.string();
  std::string error;
  std::unique_ptr<app::GameSession> session = app::GameSession::Create(options, error);
  if (!session) {
    std::fprintf(stderr, "%s: %s\n", name, error.c_str());
    return 1;
  }
  session->scene().Begin();
  app::AutoplayPlayer player(session->scene());

  const long frames = static_cast<long>(seconds / app::GameSession::kFrameSeconds + 0.5);
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(frames));
  // Allocations are counted over the second half, once pools and queues have grown.
  const long steadyFrom = frames / 2;
  long steadyAllocations = 0;
  long stepsThatAllocated = 0;
  const long allocationsBefore = allocations.load();
  for (long f = 0; f < frames; ++f) {
    const long before = allocations.load(std::memory_order_relaxed);
    const Clock::time_point start = Clock::now();
    player.Update();
    session->Tick();
    const Clock::time_point end = Clock::now();
    const long allocated = allocations.load(std::memory_order_relaxed) - before;
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    if (f >= steadyFrom) {
      steadyAllocations += allocated;
      if (allocated > 0) ++stepsThatAllocated;
    }
  }
  const long allAllocations = allocations.load() - allocationsBefore;
  session->scene().NotifyQuit();

  double total = 0.0;
  for (double m : micros) total += m;
  const bench::StepTimes times = bench::Summarise(std::move(micros));
  const double simulatedSeconds = static_cast<double>(frames) * app::GameSession::kFrameSeconds;
  const double steadySteps = static_cast<double>(std::max(1L, frames - steadyFrom));
  std::printf(
      "%-6s %ld steps: median %.2f us, p99 %.2f us, mean %.2f us, %.0fx real time, "
      "%.2f allocations/step (%.2f steady, %ld steady steps allocating), peak RSS %.1f MB\n",
      name, frames, times.medianUs, times.p99Us, times.meanUs,
      total > 0 ? simulatedSeconds / (total / 1e6) : 0.0,
      frames > 0 ? static_cast<double>(allAllocations) / static_cast<double>(frames) : 0.0,
      static_cast<double>(steadyAllocations) / steadySteps, stepsThatAllocated,
      static_cast<double>(PeakRssKb()) / 1024.0);
  std::fflush(stdout);
  return 0;
}

// Each scenario runs in its own process so its peak RSS is its own.
int RunForked(const char* name, const fs::path& storeFile, double seconds, std::uint64_t seed) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) return RunScenario(name, storeFile, seconds, seed);
  if (child == 0) std::_Exit(RunScenario(name, storeFile, seconds, seed));
  int status = 0;
  if (waitpid(child, &status, 0) != child) return 1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

// restaurant_step_bench [--seconds S] [--seed N] [--full-store FILE]
// --full-store only writes the full restaurant's store to FILE and exits.
int main(int argc, char** argv) {
  double seconds = 3600.0;
  std::uint64_t seed = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--seconds" && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (arg == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--full-store" && i + 1 < argc) {
      return bench::MakeStore(argv[++i], true) ? 0 : 1;
    } else {
      std::fprintf(stderr, "usage: %s [--seconds S] [--seed N] [--full-store FILE]\n", argv[0]);
      return 2;
    }
  }
  if (!(seconds > 0.0)) {
    std::fprintf(stderr, "--seconds must be > 0\n");
    return 2;
  }
  const fs::path dir = fs::temp_directory_path() / ("restaurant_bench_" + std::to_string(getpid()));
  fs::create_directories(dir);
  int code = 0;
  const fs::path fresh = dir / "fresh.db";
  const fs::path full = dir / "full.db";
  if (!bench::MakeStore(fresh, false) || !bench::MakeStore(full, true)) code = 1;
  std::printf("Simulated %.0f s per scenario, seed %llu\n", seconds,
              static_cast<unsigned long long>(seed));
  if (code == 0) code = RunForked("fresh", fresh, seconds, seed);
  if (code == 0) code = RunForked("full", full, seconds, seed);
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return code;
}
