// Line-at-a-time data files: modes, and failures that name the file and stop later writes.
#include "engine/core/LineFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Writes lines through LineFile and reads them back through a separate stream while the LineFile
// is still open, so buffered text would be missed. Failures are provoked at both stages, opening
// and writing, and the error text is compared whole.
std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LineFileTest, AppendKeepsWhatWasThereAndTruncateStartsOver) {
  const fs::path file = fs::temp_directory_path() / ("linefile-" + std::to_string(::getpid()));
  struct Case {
    LineFile::Mode mode;
    const char* expected;
  };
  for (const Case& c :
       {Case{LineFile::Mode::Append, "old\na\nb\n"}, Case{LineFile::Mode::Truncate, "a\nb\n"}}) {
    // The unnamed stream closes at the end of this statement, so "old" is on disk before Open
    // looks at the file.
    std::ofstream(file) << "old\n";
    LineFile lines;
    ASSERT_TRUE(lines.Open(file, c.mode, "test file")) << lines.error();
    EXPECT_TRUE(lines.Write("a"));
    EXPECT_TRUE(lines.Write("b"));
    EXPECT_EQ(Read(file), c.expected);  // flushed per line: readable while still open
  }
  fs::remove(file);
}

TEST(LineFileTest, FailuresNameTheFileAndRefuseLaterWrites) {
  LineFile missing;
  EXPECT_FALSE(missing.Open("/nonexistent/dir/x.jsonl", LineFile::Mode::Append, "analytics file"));
  EXPECT_EQ(missing.error(),
            "cannot open analytics file /nonexistent/dir/x.jsonl: No such file or directory");
  EXPECT_FALSE(missing.Write("a"));

  // This Linux device opens normally and fails on writing, which separates a write error from an
  // open error.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to fill";
  LineFile full;
  ASSERT_TRUE(full.Open("/dev/full", LineFile::Mode::Append, "call log"));
  // The first write can report the full device because it is flushed at once.
  EXPECT_FALSE(full.Write("a"));
  EXPECT_EQ(full.error(), "cannot write call log /dev/full: No space left on device");
  EXPECT_FALSE(full.isOk());
  EXPECT_FALSE(full.Write("b"));
}

}  // namespace
}  // namespace engine
