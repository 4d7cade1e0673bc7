// The saved-progress key-value store of the game: ints, floats and strings kept in an SQLite file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Durability: every Set* is its own committed SQLite transaction in WAL mode with
// synchronous=NORMAL. Once a Set* returns, the value survives the process being killed at any
// moment. A power loss or OS crash can lose only the last moments of writes (those not yet
// checkpointed to disk) and never corrupts the file.
//
// Kinds: each key holds exactly one kind, the kind of its last write (writing a key with another
// kind replaces the kind). Reading a key with a getter of another kind returns the default value
// passed to that getter, with no conversion: an int written as the text "12" reads as GetInt's
// default, a float read with GetInt returns the int default, an int read with GetString returns
// the string default, and so on. A missing key also reads as the default.
//
// A file whose value column was declared with a type (TEXT, INTEGER, REAL, NUMERIC) converts
// what is stored, so there a loaded value reads by what it holds: the text "12" reads as the int
// 12 and the float 12, an integer 2 as the float 2. Such a file is not damaged.
//
// Values the game never writes but a hand-edited file may hold load as follows: an integer outside
// int32 and a blob load as strings of their text, a NULL loads as a float NaN (SQLite stores a NaN
// float as NULL), a real outside the float range loads as an infinity.
//
// Reads never touch SQLite: the whole store is cached at open. Not thread-safe: use it from one
// thread.
class Preferences {
 public:
  enum class Kind { Int, Float, String };
  using Value = std::variant<int32_t, float, std::string>;

  struct Entry {
    std::string key;
    Kind kind;
    Value value;
  };

  enum class OpenStatus {
    Ok,         // The file opened as it was (or was created).
    Recovered,  // The file was damaged: it was moved aside and a fresh store started.
    Failed,     // No store: the message says why. Progress on disk was not overwritten.
  };

  // Defined below the class, since it holds a Preferences.
  struct OpenResult;

  // Opens or creates the store at `file`, creating missing parent folders. A damaged file (not a
  // database, an unreadable header, truncated, failing the full integrity check, holding other
  // tables or a preferences table of another shape) and its -wal, -shm and -journal companions are
  // renamed to `file.damaged` (or `.damaged.1`, `.damaged.2`, ... so an earlier one is never
  // replaced) before starting fresh. Never throws.
  static OpenResult Open(const std::filesystem::path& file);

  // A store with no file: same behaviour, nothing persists. For tests and runs without saving.
  static Preferences InMemory();

  // $XDG_DATA_HOME/restaurant/progress.db, else $HOME/.local/share/restaurant/progress.db (a
  // relative XDG_DATA_HOME is ignored; without HOME, the account's home folder is used).
  static std::filesystem::path DefaultPath();

  Preferences(Preferences&& other) noexcept;
  Preferences& operator=(Preferences&& other) noexcept;
  ~Preferences();

  void SetInt(std::string_view key, int32_t value);
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  void SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  void SetString(std::string_view key, std::string_view value);
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  bool HasKey(std::string_view key) const;

  // Every key with its kind and value, ordered by key (byte order), for state dumps.
  std::vector<Entry> Snapshot() const;

  // Why the last write could not be saved, or empty while writes succeed. Reads keep returning
  // the written value either way; a failed key is written again with the next successful write.
  const std::string& WriteError() const { return writeError_; }
  // Writes again what earlier failures left only in memory; true once everything is saved.
  bool RetryUnsaved();
  bool HasUnsaved() const { return !unsaved_.empty(); }

 private:
  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const;
  };
  struct Attempt;

  Preferences() = default;
  static Attempt TryOpen(const std::filesystem::path& file, bool inMemory);
  void Set(std::string_view key, Value value);
  // Returns an SQLite result code.
  int Write(const std::string& key, const Value& value);

  // Declared before the statement so the statement is finalized first.
  std::unique_ptr<sqlite3, DbCloser> db_;
  std::unique_ptr<sqlite3_stmt, StmtFinalizer> upsert_;
  std::map<std::string, Value, std::less<>> cache_;
  // Keys whose last write failed: they must not be skipped as unchanged and are retried.
  std::set<std::string, std::less<>> unsaved_;
  std::string path_;
  std::string writeError_;
  // The value column has a declared type (a hand-made file): loaded values read by what they
  // hold until the game writes the key (then its kind is the written one).
  bool isLoose_ = false;
  std::set<std::string, std::less<>> written_;
  std::vector<decltype(cache_)::node_type> spareEntries_;

  void KeepSpareEntries();

  int32_t LooseInt(std::string_view key, int32_t defaultValue) const;
  float LooseFloat(std::string_view key, float defaultValue) const;
};

struct Preferences::OpenResult {
  OpenStatus status = OpenStatus::Failed;
  // Empty when Ok; otherwise names the paths involved and what happened.
  std::string message;
  // Set unless Failed. A caller that must keep going can fall back to InMemory().
  std::optional<Preferences> store;
  // Where the damaged file was moved to, when Recovered.
  std::filesystem::path movedTo;
};

}  // namespace engine
