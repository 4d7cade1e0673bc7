// The log: levels on standard error from the chosen level up, every line in the log file, and a
// log file that rotates instead of growing without bound.
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Drives the static Log through its console, file and capture outputs and reads back what each
// received. The fixture gives a test its own folder and afterwards puts the shared log state back.
// A line can reach the file or the capture even when the console leaves it out.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class LogTest : public ::testing::Test {
 protected:
  // The folder is removed and not made again, so OpenFile has to create it.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("log_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
  }
  // Log's state outlives the test: the file is closed before its folder goes, and the console
  // level returns to Info for the next test.
  void TearDown() override {
    Log::CloseFile();
    Log::SetConsoleLevel(Log::Level::Info);
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(LogTest, ConsoleShowsInfoAndUpUnlessVerbose) {
  std::string error;
  ASSERT_TRUE(Log::OpenFile(dir / "restaurant.log", error)) << error;
  ::testing::internal::CaptureStderr();
  Log::Line("Tutorial Step0");
  Log::Info("No sound device: playing silently.");
  Log::Warning("odd value");
  Log::SetConsoleLevel(Log::Level::Debug);
  Log::Line("Stars");
  const std::string err = ::testing::internal::GetCapturedStderr();
  // Line logs at debug level, so "Tutorial Step0" is absent here while "Stars", sent after the
  // level was lowered, is present.
  EXPECT_EQ(err, "No sound device: playing silently.\nwarning: odd value\nStars\n");
  const std::string file = ReadText(dir / "restaurant.log");
  for (const char* line : {"debug: Tutorial Step0\n", "info: No sound device", "warning: odd value",
                           "debug: Stars\n"}) {
    EXPECT_NE(file.find(line), std::string::npos) << line << " in " << file;
  }
}

TEST_F(LogTest, FileRotatesAndKeepsABoundedNumberOfOldFiles) {
  std::string error;
  ASSERT_TRUE(Log::OpenFile(dir / "restaurant.log", error, 1000, 2)) << error;
  Log::SetMuted(true);
  // At least 4490 bytes with level prefixes and newlines, more than three files of 1000 can hold,
  // so the oldest lines must be dropped.
  for (int i = 0; i < 200; ++i) Log::Line("line number " + std::to_string(i));
  Log::SetMuted(false);
  Log::CloseFile();
  std::uintmax_t total = 0;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    ++files;
    total += entry.file_size();
    EXPECT_LE(entry.file_size(), 1000u) << entry.path();
  }
  EXPECT_EQ(files, 3);  // the file and two older ones
  EXPECT_LE(total, 3000u);
  EXPECT_NE(ReadText(dir / "restaurant.log").find("line number 199"), std::string::npos);
  EXPECT_EQ(ReadText(dir / "restaurant.log.1").find("line number 199"), std::string::npos);
}

TEST_F(LogTest, CaptureKeepsEveryLevel) {
  Log::SetMuted(true);
  Log::StartCapture();
  Log::Line("a");
  Log::Error("b");
  Log::Debug("c");
  Log::SetMuted(false);
  // Muting does not stop the capture, and captured lines carry no level prefix.
  EXPECT_EQ(Log::StopCapture(), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace engine
