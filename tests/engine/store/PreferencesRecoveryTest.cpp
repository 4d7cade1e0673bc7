// Damaged saved-progress files are moved aside, never over an earlier one, and play starts fresh.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>
#include <string>
#include <vector>

#include "engine/store/Preferences.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Appends to the whole path text, so "progress.db" with "-wal" becomes "progress.db-wal", the way
// SQLite names its companion files. Replacing the extension would lose the ".db". An empty suffix
// gives back the file itself, which the cleanup loop below relies on.
fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  return fs::path(file.string() + suffix);
}

// The seed alone decides the bytes, so a failing round can be repeated exactly, and rounds with
// different seeds leave different files. Each character keeps the low 8 bits of one generator
// output.
std::string RandomBytes(size_t size, int seed) {
  std::mt19937 rng(static_cast<unsigned>(seed));
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

// A real store spanning many pages, closed cleanly so everything is in the main file.
void Populate(const fs::path& file, int round) {
  Preferences::OpenResult opened = Preferences::Open(file);
  // A failed ASSERT returns from this helper only; the damage function that called it carries on.
  ASSERT_EQ(opened.status, Preferences::OpenStatus::Ok) << opened.message;
  for (int i = 0; i < 300; ++i) {
    // 300 values of 100 letters come to about 30,000 bytes, well past the four 4096-byte pages
    // that CorruptPage needs. Round 0 writes 'a', round 1 'b', so the copies of different rounds
    // cannot be mistaken for each other.
    opened.store->SetString("Dish" + std::to_string(i),
                            std::string(100, static_cast<char>('a' + round)));
  }
}

// sqlite3_open creates the file when it is missing, so this can build a sound database that did
// not come from the store. One call runs all the statements in `sql`, and the connection is closed
// before the store opens the file.
void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

struct DamageCase {
  // Becomes part of the test's name, so it must be unique within the suite and hold only letters,
  // digits and underscores.
  const char* name;
  // Leaves a damaged file at `file`; `round` makes each round's bytes differ.
  void (*damage)(const fs::path& file, int round);
  bool withCompanions;  // Also leave -wal and -shm files, which must move along.
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown as
// the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* out) {
  *out << c.name;
}

class DamagedFileTest : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFileTest, MovesAsideKeepingEarlierCopiesAndStartsFresh) {
  TempFolder folder;
  const fs::path file = folder.Path() / "progress.db";
  struct Aside {
    fs::path path;
    std::string bytes;
    std::string wal;
  };
  // Checked only after the last round, so a later move that overwrote an earlier copy would be
  // noticed.
  std::vector<Aside> asides;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Clears the fresh store the previous round left, with its companions, so the damage starts
    // from nothing. Removing a missing file is no error, which is the case in round 0.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(WithSuffix(file, suffix));
    GetParam().damage(file, round);
    // Expected names are ".damaged", ".damaged.1" and ".damaged.2". The bytes must be read before
    // Open, which moves the file away.
    Aside aside{WithSuffix(file, round == 0 ? ".damaged" : ".damaged." + std::to_string(round)),
                ReadBytes(file), "wal of round " + std::to_string(round)};
    // Written after the damage function has run, because that function may itself open and close a
    // database at this path.
    if (GetParam().withCompanions) {
      WriteBytes(WithSuffix(file, "-wal"), aside.wal);
      WriteBytes(WithSuffix(file, "-shm"), "shm of round " + std::to_string(round));
    }

    Preferences::OpenResult opened = Preferences::Open(file);
    ASSERT_EQ(opened.status, Preferences::OpenStatus::Recovered) << opened.message;
    EXPECT_EQ(opened.movedTo, aside.path);
    // The trailing space matters: the new path begins with the old one, so without it
    // "progress.db.damaged" alone would satisfy the check.
    EXPECT_NE(opened.message.find(file.string() + " "), std::string::npos) << opened.message;
    EXPECT_NE(opened.message.find(aside.path.string()), std::string::npos) << opened.message;
    EXPECT_TRUE(opened.store->Snapshot().empty());
    // Leaves a value in the fresh store; the one from round 2 is read back at the end.
    opened.store->SetInt("Round", round);
    asides.push_back(std::move(aside));
  }

  for (const Aside& aside : asides) {
    SCOPED_TRACE(aside.path.string());
    // Compared inside EXPECT_TRUE so that a mismatch does not print thousands of binary bytes.
    EXPECT_TRUE(ReadBytes(aside.path) == aside.bytes);
    if (!GetParam().withCompanions) continue;
    EXPECT_EQ(ReadBytes(WithSuffix(aside.path, "-wal")), aside.wal);
    // The -shm is only an index SQLite rebuilds from the -wal, and it may rewrite it on opening.
    EXPECT_TRUE(fs::exists(WithSuffix(aside.path, "-shm")));
  }
  // Recovery must not repeat: the next open is a plain Ok. The default of -1 matches no round, so
  // a lost value cannot pass.
  Preferences::OpenResult fresh = Preferences::Open(file);
  ASSERT_EQ(fresh.status, Preferences::OpenStatus::Ok) << fresh.message;
  EXPECT_EQ(fresh.store->GetInt("Round", -1), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFileTest,
    testing::Values(DamageCase{"TruncatedDatabase",
                               [](const fs::path& file, int round) {
                                 Populate(file, round);
                                 // The first page, with SQLite's header, survives, but the pages
                                 // it counts on are cut off.
                                 fs::resize_file(file, fs::file_size(file) / 2);
                               },
                               false},
                    DamageCase{"RandomBytes",
                               [](const fs::path& file, int round) {
                                 WriteBytes(file, RandomBytes(8192, round));
                               },
                               true},
                    DamageCase{"TextFile",
                               [](const fs::path& file, int round) {
                                 WriteBytes(file,
                                            "coins=1250\nround=" + std::to_string(round) + "\n");
                               },
                               false},
                    DamageCase{"OtherTables",
                               [](const fs::path& file, int round) {
                                 // A sound SQLite database, so only its tables give it away. The
                                 // temporary string lives until RunSql returns, which keeps
                                 // c_str() valid.
                                 RunSql(file, ("CREATE TABLE scores (name TEXT, points INTEGER);"
                                               "INSERT INTO scores VALUES ('round', " +
                                               std::to_string(round) + ")")
                                                  .c_str());
                               },
                               false},
                    DamageCase{"PreferencesTableWithOtherColumns",
                               [](const fs::path& file, int round) {
                                 // The table name is right, but the columns are not the `key` and
                                 // `value` of a real store.
                                 RunSql(file, ("CREATE TABLE preferences (name, amount);"
                                               "INSERT INTO preferences VALUES ('round', " +
                                               std::to_string(round) + ")")
                                                  .c_str());
                               },
                               false},
                    DamageCase{"CorruptPage",
                               [](const fs::path& file, int round) {
                                 Populate(file, round);
                                 std::string bytes = ReadBytes(file);
                                 constexpr size_t kPage = 4096;
                                 ASSERT_GE(bytes.size(), 4 * kPage);
                                 // Overwrites the third page, bytes 8192 to 12287, and keeps the
                                 // file's length. The header page stays intact, so the damage lies
                                 // deeper than the start of the file.
                                 bytes.replace(2 * kPage, kPage, RandomBytes(kPage, round));
                                 WriteBytes(file, bytes);
                               },
                               true}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
