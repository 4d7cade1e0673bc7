// Hostile outside data given to the restaurant program as a user would: each case is the file
// that once crashed, hung or lost progress, with the exit code, the message and the state of the
// saved progress that must follow now.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/store/Preferences.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the game once for each row of a table of awkward saves, scenes and inputs files, and checks
// that it ends in a controlled way. A row's make function writes its files into a fresh folder,
// the fixture's Run fills that folder into the arguments and starts the program, and the test
// compares exit code and error text before the row's check function looks at what is left on disk.
// The helpers above the table build a normal store, alter it by SQL or by single bytes, and read
// the results. Their fatal assertions leave just the helper, so the test looks for such a failure
// before it starts the game.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file. Binary mode matters because Flip writes a database back through here
// and its bytes must not be translated.
void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Runs one or more statements split by semicolons. SQLite creates a missing file but not a missing
// folder, so the caller makes the folder first. The connection is closed before the game opens the
// same file.
void Sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
      << (message != nullptr ? message : "") << " in " << sql;
  // The message is allocated by SQLite and must go back to it, after the check above has printed
  // it. Freeing null does nothing.
  sqlite3_free(message);
  sqlite3_close(db);
}

// A store as the game writes it, closed cleanly so everything is in the main file.
void GameStore(const fs::path& file) {
  fs::create_directories(file.parent_path());
  engine::Preferences::OpenResult opened = engine::Preferences::Open(file);
  ASSERT_TRUE(opened.store) << opened.message;
  opened.store->SetString("Aaaa", "first");
  opened.store->SetString("Bbbb", "second");
  // A balance other than zero lets the checks tell kept progress (1250) from a fresh store (0).
  opened.store->SetInt("Virtual_Currency", 1250);
}

// Overwrites one byte, counted from the first match of the text, or from the start of the file
// when the text is empty. With "Bbbb", offset 0 and 'Z' the key becomes "Zbbb". The length stays
// the same, so the rest of the database is undisturbed. The position must lie inside the file.
void Flip(const fs::path& file, const std::string& find, std::size_t offset, char to) {
  std::string bytes = ReadText(file);
  const std::size_t at = find.empty() ? 0 : bytes.find(find);
  ASSERT_NE(at, std::string::npos) << find;
  bytes[at + offset] = to;
  WriteText(file, bytes);
}

json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);  // throws on ill-formed UTF-8 as well
}

// The function members are plain pointers, so the lambdas in the table must not capture anything
// and get their folder as an argument. A null check means that exit code and messages are enough.
struct HostileCase {
  const char* name;
  void (*make)(const fs::path& dir);  // writes the fixture into the case's folder
  const char* args;                   // "@" stands for the case's folder
  // In the table 0 goes with a run that completes, 1 with scene or save trouble, and 2 with a bad
  // inputs file.
  int exitCode;
  const char* message;                 // expected on standard error
  void (*check)(const fs::path& dir);  // the saved progress and files afterwards
  bool asOtherUser = false;            // root ignores permissions: run as nobody
};

// GoogleTest finds this by its name and argument type and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const HostileCase& c, std::ostream* out) {
  *out << c.name;
}

// Relative to the case's folder. The argument strings spell the same path out as
// "@/save/progress.db", so the two must change together.
const fs::path kSave = "save/progress.db";

// The row must pass --report @/report.json, or there is nothing to read here. A balance of 0 shows
// that the 1250 from GameStore was set aside with the old file.
void ExpectFreshStoreAndDamagedCopy(const fs::path& dir) {
  EXPECT_TRUE(fs::exists(dir / "save/progress.db.damaged"));
  const json report = ReadJson(dir / "report.json");
  EXPECT_EQ(report["balance"], 0);
}

void ExpectNoDamagedCopy(const fs::path& dir) {
  EXPECT_FALSE(fs::exists(dir / "save/progress.db.damaged"));
}

// Fields follow the order of HostileCase, and asOtherUser may be left out. The name becomes part
// of the test's name, so it must be unique and use only letters, digits and underscores.
const HostileCase kCases[] = {
    {"InvalidUtf8InTheStoreStillDumps",
     [](const fs::path& dir) {
       GameStore(dir / kSave);
       Sql(dir / kSave,
           "INSERT INTO preferences VALUES (CAST(x'4b6579ff' AS TEXT), CAST(x'c328' AS TEXT))");
     },
     "--headless --seconds 1 --save @/save/progress.db --dump-state @/dump.json", 0,
     "keys or texts were not valid UTF-8",
     [](const fs::path& dir) {
       const json dump = ReadJson(dir / "dump.json");
       // A byte that cannot be UTF-8 comes out as the replacement character, EF BF BD, while its
       // valid neighbours "Key" and "(" survive. The parse above would already have thrown if the
       // raw bytes had reached the dump.
       EXPECT_EQ(dump["store"]["Key\xEF\xBF\xBD"], "\xEF\xBF\xBD(");
       EXPECT_EQ(dump["store"]["Virtual_Currency"], 1250);
       ExpectNoDamagedCopy(dir);
     }},
    {"BadFieldInATemplateExitsOne",
     [](const fs::path& dir) {
       WriteText(dir / "scene.json",
                 R"({"templates": {"Bill": {"name": "Bill", "components": [
                       {"type": "Shape", "size": "big"}]}}, "objects": []})");
     },
     "--headless --seconds 1 --save @/save/progress.db --scene @/scene.json", 1,
     "scene.json: $.templates.Bill.components[0].size: expected a list of 3 numbers", nullptr},
    {"HugeNumberInTheSceneExitsOne",
     [](const fs::path& dir) {
       // 1e400 is beyond the range of a double. The number fills bytes 41 to 45 of this text,
       // counted from 1, and the message names the last of them, so any edit before it changes the
       // expected 45.
       WriteText(dir / "scene.json", R"({"objects": [{"name": "a", "position": [1e400, 0, 0]}]})");
     },
     "--headless --seconds 1 --save @/save/progress.db --scene @/scene.json", 1,
     "scene.json: $.objects[0].position[0]: not valid JSON at byte 45 (number overflow parsing "
     "'1e400')",
     nullptr},
    {"HugeNumberInTheInputsExitsTwo",
     [](const fs::path& dir) { WriteText(dir / "inputs.json", R"({"steps": [{"wait": 1e400}]})"); },
     "--headless --seconds 1 --save @/save/progress.db --inputs @/inputs.json", 2,
     "inputs.json: $.steps[0].wait: not valid JSON", nullptr},
    {"FiveThousandNestedChildrenExitOne",
     [](const fs::path& dir) {
       std::string text = R"({"objects": [)";
       for (int i = 0; i < 5000; ++i) text += R"({"name": "a", "children": [)";
       text += R"({"name": "b"})";
       // Each level above left an object and its children list open, and one "]}" closes that
       // pair. The extra "]}" afterwards closes the outer list and the root, so the text is valid
       // JSON and depth is the one thing wrong with it.
       for (int i = 0; i < 5000; ++i) text += "]}";
       WriteText(dir / "scene.json", text + "]}");
     },
     "--headless --seconds 1 --save @/save/progress.db --scene @/scene.json", 1,
     "scene.json: $.objects[0].children[0].children[0].children[0]...", nullptr},
    {"ValueColumnDeclaredTextReadsByValue",
     [](const fs::path& dir) {
       fs::create_directories(dir / "save");
       // Built by hand because the column type has to differ from the game's own table. A TEXT
       // column turns the numbers into the texts '1250' and '7.5' as they are stored.
       Sql(dir / kSave,
           "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT) WITHOUT ROWID;"
           "INSERT INTO preferences VALUES ('Virtual_Currency', 1250), ('PlayerSpeed', 7.5)");
     },
     "--headless --seconds 1 --save @/save/progress.db --report @/report.json", 0,
     "its value column is declared TEXT; values are read by what they hold",
     [](const fs::path& dir) {
       EXPECT_EQ(ReadJson(dir / "report.json")["balance"], 1250);
       ExpectNoDamagedCopy(dir);
       // Reads the store again after the run, to show that the numbers are still there for the
       // next start. 7.5 is exact in binary, so comparing for equality is sound.
       engine::Preferences::OpenResult again = engine::Preferences::Open(dir / kSave);
       ASSERT_TRUE(again.store);
       EXPECT_EQ(again.store->GetInt("Virtual_Currency"), 1250);
       EXPECT_EQ(again.store->GetFloat("PlayerSpeed"), 7.5f);
     }},
    {"FlippedByteInAKeyIsMovedAside",
     [](const fs::path& dir) {
       GameStore(dir / kSave);
       // "Zbbb" sorts after "Virtual_Currency" but still sits where "Bbbb" was, ahead of it.
       Flip(dir / kSave, "Bbbb", 0, 'Z');  // out of key order: only the full check sees it
     },
     "--headless --seconds 1 --save @/save/progress.db --report @/report.json", 0,
     "was damaged (integrity check: row not in PRIMARY KEY order", ExpectFreshStoreAndDamagedCopy},
    {"UnsupportedFileFormatIsMovedAside",
     [](const fs::path& dir) {
       GameStore(dir / kSave);
       // The field is a big-endian number in bytes 44 to 47, so changing its last byte gives a
       // value of at least 99, while SQLite knows formats up to 4.
       Flip(dir / kSave, "", 47, 99);  // the schema format number
     },
     "--headless --seconds 1 --save @/save/progress.db --report @/report.json", 0,
     "was damaged (unsupported file format)", ExpectFreshStoreAndDamagedCopy},
    {"NewerWriterVersionInTheHeaderIsMovedAside",
     [](const fs::path& dir) {
       GameStore(dir / kSave);
       Flip(dir / kSave, "", 18, 99);  // the file write version: SQLite opens it read-only
     },
     "--headless --seconds 1 --save @/save/progress.db --report @/report.json", 0,
     "its header does not let this SQLite write it (write version 99)",
     ExpectFreshStoreAndDamagedCopy},
    {"PlayerSpeedNullFallsBackToTheWalkSpeed",
     [](const fs::path& dir) {
       GameStore(dir / kSave);
       // GameStore writes no PlayerSpeed, so this insert meets no existing key. The row is present
       // but holds no number, which is different from a key that is absent.
       Sql(dir / kSave, "INSERT INTO preferences VALUES ('PlayerSpeed', NULL)");
     },
     "--headless --seconds 2 --save @/save/progress.db", 0,
     "Saved \"PlayerSpeed\" is not a number; using", ExpectNoDamagedCopy},
    {"PlayerSpeedInfinityFallsBackToTheWalkSpeed",
     [](const fs::path& dir) {
       GameStore(dir / kSave);
       // SQLite reads 1e999 as infinity, so the value has a numeric type and passes a test of type
       // alone.
       Sql(dir / kSave, "INSERT INTO preferences VALUES ('PlayerSpeed', 1e999)");
     },
     "--headless --seconds 2 --save @/save/progress.db", 0,
     "Saved \"PlayerSpeed\" is infinite; using", ExpectNoDamagedCopy},
    {"TriggerRefusingWritesFailsTheRun",
     [](const fs::path& dir) {
       GameStore(dir / kSave);
       // The trigger is stored in the database file, so it also acts on the game's connection.
       // Reading still works and inserts fail, which is why the run has to report the loss while
       // the old balance stays.
       Sql(dir / kSave,
           "CREATE TRIGGER refuse BEFORE INSERT ON preferences "
           "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END");
     },
     "--headless --seconds 2 --save @/save/progress.db", 1,
     "Progress was not saved: Cannot save progress to",
     [](const fs::path& dir) {
       ExpectNoDamagedCopy(dir);
       engine::Preferences::OpenResult again = engine::Preferences::Open(dir / kSave);
       ASSERT_TRUE(again.store);
       EXPECT_EQ(again.store->GetInt("Virtual_Currency"), 1250);
     }},
    {"StrictIntegerColumnRefusingTextFailsTheRun",
     [](const fs::path& dir) {
       fs::create_directories(dir / "save");
       // A STRICT table rejects text that is not a number in an INTEGER column instead of storing
       // it as it is. The old balance therefore loads, but a text value cannot be saved.
       Sql(dir / kSave,
           "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value INTEGER) STRICT, "
           "WITHOUT ROWID; INSERT INTO preferences VALUES ('Virtual_Currency', 1250)");
     },
     "--headless --seconds 2 --save @/save/progress.db --report @/report.json", 1,
     "value in INTEGER column preferences.value",
     [](const fs::path& dir) {
       // The report is written even though the run ends with code 1.
       EXPECT_EQ(ReadJson(dir / "report.json")["balance"], 1250);
       ExpectNoDamagedCopy(dir);
     }},
    {"WalkToAnUnknownObjectExitsTwo",
     [](const fs::path& dir) {
       // The first step is valid, so the error must name index 1, counted from zero.
       WriteText(dir / "inputs.json", R"({"steps": [{"wait": 1}, {"walkTo": "Nowhere"}]})");
     },
     "--headless --seconds 1 --save @/save/progress.db --inputs @/inputs.json", 2,
     "inputs.json: $.steps[1].walkTo: no object 'Nowhere' in the scene", nullptr},
    {"FolderGivenAsTheInputsFileExitsTwo",
     [](const fs::path& dir) { fs::create_directories(dir / "in"); },
     "--headless --seconds 1 --save @/save/progress.db --inputs @/in", 2,
     "/in: cannot use a folder as the inputs file", nullptr},
    {"FolderGivenAsTheSceneFileExitsOne",
     [](const fs::path& dir) { fs::create_directories(dir / "in"); },
     "--headless --seconds 1 --save @/save/progress.db --scene @/in", 1,
     "/in: cannot use a folder as the scene file", nullptr},
    {"ReadOnlyFolderNamesThePermission",
     [](const fs::path& dir) {
       fs::create_directories(dir / "save");
       // By default this call replaces the permissions, so the folder can be listed and entered
       // but nobody has the write bit.
       fs::permissions(dir / "save", fs::perms::owner_read | fs::perms::owner_exec |
                                         fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
     },
     "--headless --seconds 1 --save @/save/progress.db", 1,
     "progress.db: unable to open database file (Permission denied)",
     [](const fs::path& dir) { EXPECT_FALSE(fs::exists(dir / kSave)); }, true},
};

class HostileFileTest : public ::testing::TestWithParam<HostileCase> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("hostile_file_" + std::to_string(::getpid()) + "_" +
                                       std::to_string(GetParam().exitCode) + GetParam().name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Others may enter (not write) so that a case can run as another user.
    fs::permissions(dir, fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);
  }
  void TearDown() override {
    std::error_code ec;
    // The read-only case leaves a folder whose contents its owner could not delete, so write
    // access comes back first. Other cases may have no such folder, and the error code keeps that
    // from throwing.
    fs::permissions(dir / "save", fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }

  int Run(std::string args, bool asOtherUser) {
    // Fills in every "@", since a row may name several files, such as a save and a report.
    for (std::size_t at = args.find('@'); at != std::string::npos; at = args.find('@', at)) {
      args.replace(at, 1, dir.string());
    }
    std::string prefix;
    // An ordinary user is already bound by the permissions, so only root has to switch.
    if (asOtherUser && ::geteuid() == 0) {
      // The files the run writes beside the save (log, analytics) need a folder it may write.
      fs::permissions(dir, fs::perms::all, fs::perm_options::add);
      prefix = "runuser -u nobody -- ";
    }
    // The streams stay apart because the test looks for the message in one and allows nothing but
    // the summary in the other.
    const std::string command = prefix + RESTAURANT_BINARY + " " + args + " >" +
                                (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir;
};

TEST_P(HostileFileTest, ExitsWithItsCodeAndMessageAndKeepsTheProgressSafe) {
  const HostileCase& c = GetParam();
  c.make(dir);
  // Without this the game would run on a half-made fixture and give misleading failures.
  if (HasFatalFailure()) return;
  // Decided before the run, because root would write into the read-only folder and the case would
  // fail for the wrong reason.
  if (c.asOtherUser && ::geteuid() == 0 && std::system("command -v runuser >/dev/null") != 0) {
    GTEST_SKIP() << "running as root without runuser: permissions cannot be tried";
  }
  const int code = Run(c.args, c.asOtherUser);
  const std::string err = ReadText(dir / "err.txt");
  EXPECT_EQ(code, c.exitCode) << err;
  // A substring is enough, so rows can leave out the temp folder's path and details that vary.
  EXPECT_NE(err.find(c.message), std::string::npos) << err;
  // Nothing a sanitizer says, and standard output holds only the summary line.
  EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
  EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
  const std::string out = ReadText(dir / "out.txt");
  EXPECT_TRUE(out.empty() || out.rfind("Simulated ", 0) == 0) << out;
  // Comes last because it reads what the run left behind, and some checks open the store again.
  if (c.check != nullptr) c.check(dir);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileFileTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
