// A writer killed at random moments never loses a write it saw return, and never damages the file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <random>
#include <string>

#include "engine/store/Preferences.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The child: counts up from the saved value, reporting each value once SetInt has returned.
[[noreturn]] void CountForever(const fs::path& file, int reportFd) {
  Preferences::OpenResult opened = Preferences::Open(file);
  if (opened.status != Preferences::OpenStatus::Ok) ::_exit(3);
  int32_t counter = opened.store->GetInt("Counter");
  for (int i = 0; i < 10'000'000; ++i) {
    opened.store->SetInt("Counter", ++counter);
    if (!opened.store->WriteError().empty()) ::_exit(4);
    if (::write(reportFd, &counter, sizeof counter) != sizeof counter) ::_exit(5);
  }
  ::_exit(0);
}

// Reads everything the child reported; 4-byte pipe writes are atomic, so records never split.
std::string Drain(int fd) {
  std::string bytes;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0) {
    bytes.append(buffer, static_cast<size_t>(got));
  }
  return bytes;
}

TEST(PreferencesCrashTest, KilledWriterKeepsEveryReportedWrite) {
  test::TempFolder folder;
  const fs::path file = folder.Path() / "progress.db";
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  int32_t saved = 0;
  int trialsKilledWhileWriting = 0;
  for (int trial = 0; trial < 250; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
      ::close(fds[0]);
      CountForever(file, fds[1]);
    }
    ::close(fds[1]);
    // Half the trials are killed at any moment, opening included; the others once writing.
    std::string reports;
    if (trial % 2 == 1) {
      char first[sizeof(int32_t)];
      if (::read(fds[0], first, sizeof first) == sizeof first) reports.assign(first, sizeof first);
    }
    ::usleep(static_cast<useconds_t>(delayMicros(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    reports += Drain(fds[0]);
    ::close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "child failed with exit code " << WEXITSTATUS(status);
    ASSERT_EQ(reports.size() % sizeof(int32_t), 0u);

    int32_t reported = saved;
    if (!reports.empty()) {
      std::memcpy(&reported, reports.data() + reports.size() - sizeof reported, sizeof reported);
      trialsKilledWhileWriting += WIFSIGNALED(status) ? 1 : 0;
    }
    Preferences::OpenResult reopened = Preferences::Open(file);
    ASSERT_EQ(reopened.status, Preferences::OpenStatus::Ok) << reopened.message;
    saved = reopened.store->GetInt("Counter");
    // The child may have written one more value before it could report it.
    ASSERT_TRUE(saved == reported || saved == reported + 1)
        << "saved " << saved << ", last reported " << reported;
  }
  EXPECT_GT(trialsKilledWhileWriting, 0);
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace engine
