// The saved-progress store: kinds, defaults, reopening, paths and failed writes.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/store/Preferences.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Kind = Preferences::Kind;
using Value = Preferences::Value;
using test::TempFolder;

// A variant holds one alternative at a time, so at most one of these setters runs.
void Put(Preferences& store, const std::string& key, const Value& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
  if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
  if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// Floats compare by bits so that -0.0 and NaN round trips are checked exactly.
bool Same(const Value& a, const Value& b) {
  // Kinds must match first: an int 0 is not a float 0.0. It also makes the std::get<float>(b)
  // below valid, as both sides then hold the same alternative.
  if (a.index() != b.index()) return false;
  if (const auto* f = std::get_if<float>(&a)) {
    // With ==, NaN would differ from itself and -0.0 would equal 0.0; as bits, -0.0 is 0x80000000
    // and 0.0 is 0.
    return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
  }
  return a == b;
}

// Reads `key` with the getter of `kind`, passing defaults no test stores.
Value ReadAs(const Preferences& store, const std::string& key, Kind kind) {
  switch (kind) {
    case Kind::Int:
      return store.GetInt(key, -777);
    case Kind::Float:
      return store.GetFloat(key, -7.75f);
    case Kind::String:
      break;
  }
  return store.GetString(key, "default");
}
// Must repeat the defaults passed in ReadAs, in the numeric order of Kind, because tests pick an
// entry with static_cast<int>(kind).
const Value kDefaults[] = {int32_t{-777}, -7.75f, std::string("default")};
constexpr Kind kKinds[] = {Kind::Int, Kind::Float, Kind::String};

struct Stored {
  std::string key;
  Value value;
};

// Built once and shared. The entries sit on edges: both int32 limits, the smallest denormal,
// strings that look like numbers, an empty key, a key and a value with a zero byte inside, and
// "Coins" beside "coins". Strings with a zero byte need their length spelled out, or they would
// end at it.
const std::vector<Stored>& Values() {
  static const std::vector<Stored> values = {
      {"Coins", int32_t{1250}},
      {"Debt", std::numeric_limits<int32_t>::min()},
      {"Max", std::numeric_limits<int32_t>::max()},
      {"Zero", int32_t{0}},
      {"Speed", 1.0f},
      {"FloatZero", 0.0f},
      {"NegativeZero", -0.0f},
      {"Tiny", std::numeric_limits<float>::denorm_min()},
      {"Third", 1.0f / 3.0f},
      {"Infinite", -std::numeric_limits<float>::infinity()},
      {"NotANumber", std::numeric_limits<float>::quiet_NaN()},
      {"Name", std::string("Chez Pixel")},
      {"Blank", std::string()},
      {"Digits", std::string("42")},
      {"Decimal", std::string("1.5")},
      {"Unicode", std::string("cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65 \xF0\x9F\x8D\x9C")},
      {"Nul", std::string("a\0b", 3)},
      {"Long", std::string(100000, 'x')},
      {"", int32_t{7}},
      {std::string("k\0ey", 4), 2.5f},
      {"coins", std::string("lower case is another key")},
  };
  return values;
}

// Writes every value, some keys first with another kind, so the last write must win.
void WriteAll(Preferences& store) {
  for (const Stored& s : Values()) {
    // Index 0 is the int alternative. "Coins" first holds the string "99" and then the int 1250,
    // while "Name" first holds the int 99 and then its text, so an overwrite must replace the kind
    // as well as the value.
    if (s.value.index() != 0) store.SetInt(s.key, 99);
    if (s.value.index() == 0) store.SetString(s.key, "99");
    Put(store, s.key, s.value);
  }
}

void ExpectHoldsAll(const Preferences& store) {
  std::vector<Stored> expected = Values();
  // Snapshot is expected in key order, which std::string compares byte by byte: the empty key
  // comes first, and capitals come before "coins".
  std::sort(expected.begin(), expected.end(),
            [](const Stored& a, const Stored& b) { return a.key < b.key; });
  const std::vector<Preferences::Entry> snapshot = store.Snapshot();
  // An ASSERT, since the loop indexes both lists together. It also catches a key left twice after
  // its kind changed.
  ASSERT_EQ(snapshot.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("key " + expected[i].key);
    EXPECT_EQ(snapshot[i].key, expected[i].key);
    // Holds the numbering of Kind to the order of the variant's alternatives; the tests here
    // convert between the two freely.
    EXPECT_EQ(static_cast<size_t>(snapshot[i].kind), expected[i].value.index());
    EXPECT_TRUE(Same(snapshot[i].value, expected[i].value));
    // Reads again through the typed getter, so the snapshot and the single reads must agree.
    EXPECT_TRUE(Same(ReadAs(store, expected[i].key, snapshot[i].kind), expected[i].value));
    EXPECT_TRUE(store.HasKey(expected[i].key));
  }
}

TEST(PreferencesTest, EveryKindRoundTripsInMemoryAndAcrossReopen) {
  Preferences memory = Preferences::InMemory();
  WriteAll(memory);
  ExpectHoldsAll(memory);

  // Declared before the stores, so it is destroyed after them and the folder is removed once they
  // are closed.
  TempFolder folder;
  const fs::path file = folder.Path() / "progress.db";
  {
    // The inner block closes this store before the file is opened again, so the second check can
    // only see what was saved.
    Preferences::OpenResult opened = Preferences::Open(file);
    ASSERT_EQ(opened.status, Preferences::OpenStatus::Ok) << opened.message;
    EXPECT_TRUE(opened.message.empty());
    WriteAll(*opened.store);
    ExpectHoldsAll(*opened.store);
    EXPECT_EQ(opened.store->WriteError(), "");
  }
  Preferences::OpenResult reopened = Preferences::Open(file);
  ASSERT_EQ(reopened.status, Preferences::OpenStatus::Ok) << reopened.message;
  ExpectHoldsAll(*reopened.store);
}

// New keys take entries made ahead at open until those run out, and keys too long for one take
// their own; every one must read back as written, now and after a reopen.
TEST(PreferencesTest, ManyNewKeysOfAnyLengthRoundTrip) {
  TempFolder folder;
  const fs::path file = folder.Path() / "progress.db";
  // Appends 0 to 69 letters: i = 69 gives a 74-character key, i = 70 is back to plain "Key70". The
  // number keeps the keys distinct.
  const auto keyOf = [](int i) { return "Key" + std::to_string(i) + std::string(i % 70, 'k'); };
  {
    Preferences::OpenResult opened = Preferences::Open(file);
    ASSERT_EQ(opened.status, Preferences::OpenStatus::Ok) << opened.message;
    for (int i = 0; i < 300; ++i) opened.store->SetInt(keyOf(i), i);
    // The default of -1 is never stored, so a lost key shows up as a mismatch.
    for (int i = 0; i < 300; ++i) ASSERT_EQ(opened.store->GetInt(keyOf(i), -1), i) << keyOf(i);
  }
  Preferences::OpenResult reopened = Preferences::Open(file);
  ASSERT_EQ(reopened.status, Preferences::OpenStatus::Ok) << reopened.message;
  for (int i = 0; i < 300; ++i) ASSERT_EQ(reopened.store->GetInt(keyOf(i), -1), i) << keyOf(i);
  // "Key0" is stored without any 'k', so a lookup that matched on a shared prefix would wrongly
  // find this one.
  EXPECT_FALSE(reopened.store->HasKey("Key0k"));
}

TEST(PreferencesTest, MissingKeysReadTheDefaultAndStayMissing) {
  Preferences store = Preferences::InMemory();
  // Without an explicit default the getters fall back to 0, 0.0 and the empty string.
  EXPECT_EQ(store.GetInt("Coins"), 0);
  EXPECT_EQ(store.GetFloat("Coins"), 0.0f);
  EXPECT_EQ(store.GetString("Coins"), "");
  for (Kind kind : kKinds) {
    EXPECT_TRUE(Same(ReadAs(store, "Coins", kind), kDefaults[static_cast<int>(kind)]));
  }
  // The reads above passed defaults; none of them may have been stored as a side effect.
  EXPECT_FALSE(store.HasKey("Coins"));
  EXPECT_TRUE(store.Snapshot().empty());
}

TEST(PreferencesTest, HasKeyForEveryKindAndOnlyTheExactKey) {
  Preferences store = Preferences::InMemory();
  store.SetInt("Level", 3);
  store.SetFloat("Volume", 0.5f);
  // An empty string is still a stored value, so HasKey must find it.
  store.SetString("Name", "");
  for (const char* key : {"Level", "Volume", "Name"}) EXPECT_TRUE(store.HasKey(key)) << key;
  // Near misses in case, length and trailing space, plus the empty key.
  for (const char* key : {"level", "Level ", "Leve", ""}) EXPECT_FALSE(store.HasKey(key)) << key;
}

TEST(PreferencesTest, ReadingAnotherKindReturnsTheDefault) {
  const Value written[] = {
      int32_t{42},     int32_t{0},         1.5f, 0.0f, std::string("42"), std::string("1.5"),
      std::string(""), std::string("true")};
  for (const Value& value : written) {
    for (Kind kind : kKinds) {
      // A new store for each pair of value and kind, so no earlier write can affect the read.
      Preferences store = Preferences::InMemory();
      Put(store, "Key", value);
      const bool sameKind = value.index() == static_cast<size_t>(kind);
      // Nothing is converted between kinds: the string "42" read as an int gives -777, not 42, and
      // the int 0 read as a float gives -7.75, not 0.0.
      const Value expected = sameKind ? value : kDefaults[static_cast<int>(kind)];
      EXPECT_TRUE(Same(ReadAs(store, "Key", kind), expected))
          << "written kind " << value.index() << " read as " << static_cast<int>(kind);
    }
  }
}

// Someone edited the file by hand: values of kinds the game never writes are not damage.
TEST(PreferencesTest, HandEditedValuesOfOtherKindsLoadByTheKindRules) {
  TempFolder folder;
  const fs::path file = folder.Path() / "progress.db";
  {
    Preferences::OpenResult opened = Preferences::Open(file);
    ASSERT_TRUE(opened.store) << opened.message;
    // Each UPDATE below changes an existing row only, so every key has to be stored first. The
    // block then closes the store, and the edit runs with no other connection open.
    for (const char* key : {"Coins", "Big", "Blob", "Null", "Huge"}) opened.store->SetInt(key, 1);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  const char* edit =
      "UPDATE preferences SET value = 'abc' WHERE key = 'Coins';"
      "UPDATE preferences SET value = 9999999999 WHERE key = 'Big';"
      "UPDATE preferences SET value = x'6869' WHERE key = 'Blob';"
      "UPDATE preferences SET value = NULL WHERE key = 'Null';"
      "UPDATE preferences SET value = -1e300 WHERE key = 'Huge';";
  EXPECT_EQ(sqlite3_exec(db, edit, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  Preferences::OpenResult opened = Preferences::Open(file);
  ASSERT_EQ(opened.status, Preferences::OpenStatus::Ok) << opened.message;
  const Preferences& store = *opened.store;
  // The text 'abc' replaced an int, so the key now holds a string: GetInt returns the default
  // passed to it, and GetString returns the text.
  EXPECT_EQ(store.GetInt("Coins", 7), 7);
  EXPECT_EQ(store.GetString("Coins"), "abc");
  // 9999999999 is above the int32 maximum of 2147483647. It loads as a string of its digits
  // instead of being cut down to a wrong number.
  EXPECT_EQ(store.GetInt("Big", 7), 7);
  EXPECT_EQ(store.GetString("Big"), "9999999999");
  // The blob's two bytes, 0x68 and 0x69, are read as the text "hi".
  EXPECT_EQ(store.GetString("Blob"), "hi");
  // SQLite stores a NaN as NULL, so NULL has to load as NaN for such a float to survive a reopen.
  // A missing key would give 0.0 here.
  EXPECT_TRUE(std::isnan(store.GetFloat("Null")));
  // -1e300 lies far outside the range of a float and becomes negative infinity.
  EXPECT_EQ(store.GetFloat("Huge"), -std::numeric_limits<float>::infinity());
  EXPECT_FALSE(fs::exists(folder.Path() / "progress.db.damaged"));
}

TEST(PreferencesTest, OpenCreatesMissingFolders) {
  TempFolder folder;
  const fs::path file = folder.Path() / "a" / "b" / "c" / "progress.db";
  {
    Preferences::OpenResult opened = Preferences::Open(file);
    ASSERT_EQ(opened.status, Preferences::OpenStatus::Ok) << opened.message;
    opened.store->SetInt("Coins", 5);
  }
  EXPECT_TRUE(fs::is_regular_file(file));
  // The temporary result, and the store in it, live until the end of this statement, so the read
  // happens while it is open.
  EXPECT_EQ(Preferences::Open(file).store->GetInt("Coins"), 5);
}

TEST(PreferencesTest, EmptyFileIsAFreshStoreNotDamage) {
  TempFolder folder;
  const fs::path file = folder.Path() / "progress.db";
  // SQLite itself treats a file of zero bytes as an empty database.
  test::WriteBytes(file, "");
  Preferences::OpenResult opened = Preferences::Open(file);
  ASSERT_EQ(opened.status, Preferences::OpenStatus::Ok) << opened.message;
  EXPECT_TRUE(opened.store->Snapshot().empty());
  EXPECT_FALSE(fs::exists(folder.Path() / "progress.db.damaged"));
}

// One way of making a path that cannot be opened for writing. `make` returns the path to open,
// which may lie below `folder` or elsewhere.
struct UnwritableCase {
  const char* name;
  bool needsPermissions;  // Root ignores permission bits, so these cases cannot fail for root.
  // Prepares the folder and returns the path to open.
  fs::path (*make)(const fs::path& folder);
};

void PrintTo(const UnwritableCase& c, std::ostream* out) {
  *out << c.name;
}

class UnwritablePathTest : public testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritablePathTest, IsAnErrorNamingThePath) {
  // Checked before anything is created. The effective user counts, since that is the one the
  // system tests permissions against.
  if (GetParam().needsPermissions && ::geteuid() == 0) {
    GTEST_SKIP() << "permission bits do not bind root";
  }
  TempFolder folder;
  const fs::path file = GetParam().make(folder.Path());
  // Empty when the path is missing or is a folder, so the last check then asks that no readable
  // file with content has appeared there.
  const std::string before = test::ReadBytes(file);
  Preferences::OpenResult opened = Preferences::Open(file);
  EXPECT_EQ(opened.status, Preferences::OpenStatus::Failed);
  EXPECT_FALSE(opened.store.has_value());
  EXPECT_NE(opened.message.find(file.string()), std::string::npos) << opened.message;
  // A failed open must not move the file aside, whether it was damaged or merely unwritable.
  EXPECT_FALSE(fs::exists(file.string() + ".damaged"));
  EXPECT_TRUE(test::ReadBytes(file) == before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritablePathTest,
    testing::Values(
        UnwritableCase{"ParentIsAFile", false,
                       [](const fs::path& folder) {
                         // A regular file stands where a parent folder is needed, so the missing
                         // folders cannot be created.
                         test::WriteBytes(folder / "save", "a file, not a folder");
                         return folder / "save" / "progress.db";
                       }},
        UnwritableCase{"PathIsAFolder", false,
                       [](const fs::path& folder) {
                         fs::create_directory(folder / "progress.db");
                         return folder / "progress.db";
                       }},
        // Not even root may create files here.
        UnwritableCase{"ProcFolder", false,
                       [](const fs::path&) { return fs::path("/proc/self/progress.db"); }},
        UnwritableCase{"ReadOnlyFolder", true,
                       [](const fs::path& folder) {
                         fs::create_directory(folder / "locked");
                         // Read and execute for the owner: the folder can still be listed and
                         // entered, but no file can be created, renamed or removed in it.
                         fs::permissions(folder / "locked",
                                         fs::perms::owner_read | fs::perms::owner_exec);
                         return folder / "locked" / "progress.db";
                       }},
        // Damaged, but it cannot be moved aside: it must be left as it is.
        UnwritableCase{"DamagedFileInReadOnlyFolder", true,
                       [](const fs::path& folder) {
                         fs::create_directory(folder / "locked");
                         // The file must be written before the folder is locked, since creating it
                         // afterwards would fail.
                         test::WriteBytes(folder / "locked" / "progress.db", "not a database");
                         fs::permissions(folder / "locked",
                                         fs::perms::owner_read | fs::perms::owner_exec);
                         return folder / "locked" / "progress.db";
                       }},
        UnwritableCase{"ReadOnlyFile", true,
                       [](const fs::path& folder) {
                         // The temporary store closes at the end of this statement, before the
                         // file turns read-only. The folder stays writable, so the refusal comes
                         // from the file's own permission.
                         Preferences::Open(folder / "progress.db").store->SetInt("Coins", 1);
                         fs::permissions(folder / "progress.db", fs::perms::owner_read);
                         return folder / "progress.db";
                       }}),
    [](const testing::TestParamInfo<UnwritableCase>& info) { return info.param.name; });

TEST(PreferencesTest, DefaultPathFollowsTheDataHomeRules) {
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* home;
    const char* expected;
  };
  // An absolute XDG_DATA_HOME is used as it is. Unset, empty and relative values all fall back to
  // .local/share under HOME.
  const Case cases[] = {
      {"/data", "/home/cook", "/data/restaurant/progress.db"},
      {nullptr, "/home/cook", "/home/cook/.local/share/restaurant/progress.db"},
      {"", "/home/cook", "/home/cook/.local/share/restaurant/progress.db"},
      {"relative/data", "/home/cook", "/home/cook/.local/share/restaurant/progress.db"},
  };
  // Copies the text, because a later setenv or unsetenv may invalidate the pointer getenv
  // returned. An empty optional means unset, which differs from set but empty.
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const std::optional<std::string> xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
  // Also sets up each case below: an empty optional removes the variable rather than setting it to
  // nothing.
  const auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v) ::setenv(name, v->c_str(), 1);
    if (!v) ::unsetenv(name);
  };
  for (const Case& c : cases) {
    restore("XDG_DATA_HOME", c.xdg ? std::optional<std::string>(c.xdg) : std::nullopt);
    ::setenv("HOME", c.home, 1);
    EXPECT_EQ(Preferences::DefaultPath(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
  }
  // The environment belongs to the whole process, so later tests would otherwise see the last
  // case. The loop uses EXPECT, so a mismatch does not skip this.
  restore("XDG_DATA_HOME", xdg);
  restore("HOME", home);
}

// Another process holding the write lock makes writes fail: the game keeps the values, reports
// once, and saves them with the first write that succeeds again.
TEST(PreferencesTest, FailedWritesStayReadableAndAreSavedLater) {
  TempFolder folder;
  const fs::path file = folder.Path() / "progress.db";
  Preferences::OpenResult opened = Preferences::Open(file);
  ASSERT_TRUE(opened.store) << opened.message;
  Preferences& store = *opened.store;
  // Saved before the lock is taken, so the file already holds Coins = 1 and the failed write of 2
  // is a change to an existing value.
  store.SetInt("Coins", 1);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once; a plain BEGIN would wait until its first write and
  // block nothing here.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Capture covers just the two failing writes, so the count below is theirs alone.
  Log::StartCapture();
  store.SetInt("Coins", 2);
  store.SetString("Name", "Bistro");
  const std::vector<std::string> logged = Log::StopCapture();
  EXPECT_NE(store.WriteError().find(file.string()), std::string::npos) << store.WriteError();
  // Two writes failed but only one line is logged.
  EXPECT_EQ(logged.size(), 1u);
  // The file still holds 1 at this point; the store answers with the value it could not save.
  EXPECT_EQ(store.GetInt("Coins"), 2);
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  // This write concerns Level alone, yet its success must also save Coins and Name, which are not
  // set again.
  store.SetInt("Level", 4);
  EXPECT_EQ(store.WriteError(), "");
  // Closes the store, so the values below come from the file. `store` refers to the destroyed
  // object from here on and must not be used.
  opened.store.reset();
  Preferences::OpenResult reopened = Preferences::Open(file);
  ASSERT_TRUE(reopened.store) << reopened.message;
  EXPECT_EQ(reopened.store->GetInt("Coins"), 2);
  EXPECT_EQ(reopened.store->GetString("Name"), "Bistro");
  EXPECT_EQ(reopened.store->GetInt("Level"), 4);
}

}  // namespace
}  // namespace engine
