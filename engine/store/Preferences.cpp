// The saved-progress store: validation and recovery at open, a write-through cache afterwards.
#include "engine/store/Preferences.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/store/SqliteMemory.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTable = "preferences";
// The value column has no declared type on purpose: with no affinity SQLite keeps each value's
// own storage class, so 1.0f stays REAL and the text "12" stays TEXT; that class is the kind.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)";
// Long enough to ride out another process committing, short enough not to freeze a frame.
constexpr int kBusyTimeoutMs = 250;
constexpr std::array<std::string_view, 3> kCompanions = {"-wal", "-shm", "-journal"};
constexpr int kMaxAsideNames = 10000;
constexpr int kWriteAttempts = 3;
// Keys a game writes for the first time in play (a new save has none) take one of these entries
// made at open, so that save allocates nothing; a whole game writes about fifty keys.
constexpr std::size_t kSpareEntries = 128;
constexpr std::size_t kSpareKeyLength = 48;

enum class Outcome { Ok, Damaged, Failed };

// Snapshot turns the value's alternative index into its Kind.
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<size_t>(Preferences::Kind::Int),
                                                        Preferences::Value>,
                             int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<
                                 static_cast<size_t>(Preferences::Kind::Float), Preferences::Value>,
                             float>);
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<size_t>(Preferences::Kind::String),
                                              Preferences::Value>,
                   std::string>);

// Only these codes say the bytes themselves are bad; everything else (busy, I/O, permissions,
// full disk) is about the surroundings, and moving the file aside for it would lose good progress.
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt); }
};

int Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Runs `sql` and collects the first column of every row as text.
int QueryTexts(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
  Statement s;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
    rows.emplace_back(text != nullptr ? text : "");
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// SQLite binds a null pointer as NULL, and an empty string_view may have one.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  return sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(),
                             SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnBytes(sqlite3_stmt* stmt, int column) {
  const void* bytes = sqlite3_column_blob(stmt, column);
  const int size = sqlite3_column_bytes(stmt, column);
  if (bytes == nullptr || size <= 0) return {};
  return std::string(static_cast<const char*>(bytes), static_cast<size_t>(size));
}

Preferences::Value LoadValue(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: {
      const int64_t v = sqlite3_column_int64(stmt, column);
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        return std::to_string(v);
      }
      return static_cast<int32_t>(v);
    }
    case SQLITE_FLOAT: {
      const double d = sqlite3_column_double(stmt, column);
      if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) {
        return d > 0 ? std::numeric_limits<float>::infinity()
                     : -std::numeric_limits<float>::infinity();
      }
      return static_cast<float>(d);
    }
    case SQLITE_NULL:
      // SetFloat(NaN) is the only way the game stores a NULL.
      return std::numeric_limits<float>::quiet_NaN();
    default:
      return ColumnBytes(stmt, column);
  }
}

bool SameValue(const Preferences::Value& a, const Preferences::Value& b) {
  if (a.index() != b.index()) return false;
  // Bitwise, so that 0.0 and -0.0 differ and a NaN equals itself.
  if (const auto* f = std::get_if<float>(&a)) {
    return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
  }
  return a == b;
}

template <typename T>
T Read(const std::map<std::string, Preferences::Value, std::less<>>& cache, std::string_view key,
       T defaultValue) {
  const auto it = cache.find(key);
  if (it == cache.end()) return defaultValue;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return defaultValue;
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  // An error other than "missing" counts as taken: a name we cannot check must not be replaced.
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  result += std::string(suffix);
  return result;
}

// Renames without ever replacing `to`; returns 0 or an errno value.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // Some file systems lack the flag; a hard link also refuses an existing name.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  if (::unlink(from.c_str()) != 0) return errno;
  return 0;
}

// Moves `file` and its companions to the first free `.damaged[.N]` name. Companions go first: a
// stale -wal left beside a fresh file would be replayed into it.
bool MoveAside(const fs::path& file, fs::path& movedTo, std::string& error) {
  for (int n = 0; n < kMaxAsideNames; ++n) {
    const fs::path base = WithSuffix(file, n == 0 ? ".damaged" : ".damaged." + std::to_string(n));
    bool taken = Exists(base);
    for (std::string_view companion : kCompanions) {
      taken = taken || Exists(WithSuffix(base, companion));
    }
    if (taken) continue;
    for (std::string_view companion : kCompanions) {
      const fs::path from = WithSuffix(file, companion);
      if (!Exists(from)) continue;
      const fs::path to = WithSuffix(base, companion);
      if (const int err = RenameNoReplace(from, to); err != 0) {
        error = "cannot rename " + from.string() + " to " + to.string() + ": " + std::strerror(err);
        return false;
      }
    }
    const int err = RenameNoReplace(file, base);
    if (err == EEXIST) continue;  // Taken since we looked; the companions are already safe.
    if (err != 0) {
      error = "cannot rename it to " + base.string() + ": " + std::strerror(err);
      return false;
    }
    movedTo = base;
    return true;
  }
  error =
      "every name from .damaged to .damaged." + std::to_string(kMaxAsideNames - 1) + " is taken";
  return false;
}

// Why `file` cannot be opened for reading and writing (or created), as an errno value; 0 when
// nothing in the way is visible.
int AccessError(const fs::path& file) {
  std::error_code ec;
  if (fs::exists(file, ec)) return ::access(file.c_str(), R_OK | W_OK) == 0 ? 0 : errno;
  const fs::path parent = file.has_parent_path() ? file.parent_path() : fs::path(".");
  return ::access(parent.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

// The file format write version of an SQLite file's header (byte 18), or 0 when the file has
// no SQLite header to read.
int WriteVersion(const fs::path& file) {
  std::array<unsigned char, 100> header{};
  FILE* in = std::fopen(file.c_str(), "rb");
  if (in == nullptr) return 0;
  const std::size_t got = std::fread(header.data(), 1, header.size(), in);
  std::fclose(in);
  constexpr std::string_view kMagic{"SQLite format 3\0", 16};
  if (got < header.size() || std::memcmp(header.data(), kMagic.data(), kMagic.size()) != 0) {
    return 0;
  }
  return header[18];
}

std::string HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  std::array<char, 4096> buffer{};
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  return {};
}

}  // namespace

struct Preferences::Attempt {
  Outcome outcome = Outcome::Failed;
  std::string reason;
  Preferences store;
};

// close_v2 waits for statements still open, so a move assignment, which replaces db_ before
// upsert_, is safe too.
void Preferences::DbCloser::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}
void Preferences::StmtFinalizer::operator()(sqlite3_stmt* stmt) const {
  sqlite3_finalize(stmt);
}

Preferences::Preferences(Preferences&& other) noexcept = default;
Preferences& Preferences::operator=(Preferences&& other) noexcept = default;
Preferences::~Preferences() = default;

Preferences::Attempt Preferences::TryOpen(const fs::path& file, bool inMemory) {
  SqliteMemory::Install();
  Attempt attempt;
  Preferences& p = attempt.store;
  p.path_ = inMemory ? std::string("memory") : file.string();
  sqlite3* raw = nullptr;
  const auto fail = [](Outcome why, std::string reason) {
    Attempt failed;
    failed.outcome = why;
    failed.reason = std::move(reason);
    return failed;
  };
  const auto failSql = [&](int rc) {
    std::string reason = p.db_ ? sqlite3_errmsg(p.db_.get()) : sqlite3_errstr(rc);
    // SQLite's own text ("unable to open database file") does not say why; the OS error does.
    // SQLite's last errno may come from a probe of a companion file that is simply missing, so
    // a file that cannot be opened asks the OS directly.
    int err = p.db_ ? sqlite3_system_errno(p.db_.get()) : 0;
    if ((rc & 0xff) == SQLITE_CANTOPEN && !inMemory) err = AccessError(file);
    if (err != 0) reason += std::string(" (") + std::strerror(err) + ")";
    // A header that names a schema format no SQLite knows reads as a plain error, and one that
    // asks for a newer writer makes a writable file refuse writes.
    const bool isBadHeader = ((rc & 0xff) == SQLITE_ERROR && reason == "unsupported file format") ||
                             ((rc & 0xff) == SQLITE_READONLY && !inMemory &&
                              AccessError(file) == 0 && ::access(file.c_str(), W_OK) == 0);
    if (isBadHeader && (rc & 0xff) == SQLITE_READONLY) {
      reason = "its header does not let this SQLite write it (" + reason + ")";
    }
    return fail(IsDamage(rc) || isBadHeader ? Outcome::Damaged : Outcome::Failed,
                std::move(reason));
  };
  // A header asking for a newer writer makes SQLite open the file read-only without a word, and
  // in WAL mode nothing fails until the first write: look at it before.
  if (!inMemory) {
    if (const int version = WriteVersion(file); version > 2) {
      return fail(Outcome::Damaged, "its header does not let this SQLite write it (write version " +
                                        std::to_string(version) + ")");
    }
  }
  int rc =
      sqlite3_open_v2(inMemory ? ":memory:" : file.c_str(), &raw,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  p.db_.reset(raw);
  if (rc != SQLITE_OK) return failSql(rc);
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Until the file is known to be good, closing must not checkpoint its WAL into it: a damaged
  // file moves aside together with its WAL exactly as found.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(raw, "main") == 1) {
    // SQLite also opens a file read-only when its header asks for a newer writer: that is a
    // damaged header, not a permission.
    if (!inMemory && ::access(file.c_str(), W_OK) == 0) {
      return fail(Outcome::Damaged, "its header is not one this SQLite can write");
    }
    return fail(Outcome::Failed, "the file is read-only");
  }

  std::vector<std::string> rows;
  // The full check: quick_check passes a flipped byte in a key ("row not in PRIMARY KEY order").
  if (rc = QueryTexts(raw, "PRAGMA integrity_check", rows); rc != SQLITE_OK) {
    return failSql(rc);
  }
  if (rows.size() != 1 || rows[0] != "ok") {
    // The first few findings are enough to say why; one line each.
    std::string found;
    for (std::size_t i = 0; i < rows.size() && i < 3; ++i) {
      std::string row = rows[i];
      std::replace(row.begin(), row.end(), '\n', ' ');
      found += (found.empty() ? "" : "; ") + row;
    }
    return fail(Outcome::Damaged, "integrity check: " + (found.empty() ? "no answer" : found));
  }

  rows.clear();
  if (rc = QueryTexts(raw, "SELECT name FROM sqlite_master WHERE type = 'table'", rows);
      rc != SQLITE_OK) {
    return failSql(rc);
  }
  bool haveTable = false;
  std::string others;
  for (const std::string& name : rows) {
    if (name == kTable) {
      haveTable = true;
    } else if (name.rfind("sqlite_", 0) != 0) {
      others += (others.empty() ? "" : ", ") + name;
    }
  }
  // An empty database is what a process killed while creating the file leaves behind: not damage.
  if (!haveTable && !others.empty()) {
    return fail(Outcome::Damaged, "it holds other tables: " + others);
  }
  if (haveTable) {
    rows.clear();
    if (rc =
            QueryTexts(raw, "SELECT name || ':' || pk FROM pragma_table_info('preferences')", rows);
        rc != SQLITE_OK) {
      return failSql(rc);
    }
    if (rows != std::vector<std::string>{"key:1", "value:0"}) {
      return fail(Outcome::Damaged, "its preferences table has unexpected columns");
    }
    rows.clear();
    if (rc = QueryTexts(
            raw, "SELECT upper(type) FROM pragma_table_info('preferences') ORDER BY cid", rows);
        rc != SQLITE_OK) {
      return failSql(rc);
    }
    // A declared type gives the column an affinity that converts what is stored (TEXT turns 12
    // into "12"), so the storage class no longer tells the kind: such values read by what they
    // hold instead of being lost to their defaults.
    if (rows.size() == 2 && !rows[1].empty() && rows[1] != "BLOB") {
      p.isLoose_ = true;
      Log::Warning("Saved progress file " + p.path_ + ": its value column is declared " + rows[1] +
                   "; values are read by what they hold");
    }
  }

  if (!inMemory) {
    // A file system without shared memory stays in rollback-journal mode: still atomic, slower.
    rows.clear();
    if (rc = QueryTexts(raw, "PRAGMA journal_mode = WAL", rows); rc != SQLITE_OK) {
      return failSql(rc);
    }
  }
  if (rc = Exec(raw, "PRAGMA synchronous = NORMAL"); rc != SQLITE_OK) {
    return failSql(rc);
  }
  if (rc = Exec(raw, kCreateTable); rc != SQLITE_OK) return failSql(rc);

  {
    Statement select;
    rc = sqlite3_prepare_v2(raw, "SELECT key, value FROM preferences", -1, &select.stmt, nullptr);
    if (rc != SQLITE_OK) return failSql(rc);
    int repaired = 0;
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
      std::string key = ColumnBytes(select.stmt, 0);
      Value value = LoadValue(select.stmt, 1);
      // Text goes on to the HUD and into JSON dumps, which need UTF-8; the file keeps its bytes.
      if (!Utf8::IsValid(key)) {
        key = Utf8::Repaired(key);
        ++repaired;
      }
      if (auto* text = std::get_if<std::string>(&value); text != nullptr && !Utf8::IsValid(*text)) {
        *text = Utf8::Repaired(*text);
        ++repaired;
      }
      p.cache_.insert_or_assign(std::move(key), std::move(value));
    }
    if (rc != SQLITE_DONE) return failSql(rc);
    if (repaired > 0) {
      Log::Warning("Saved progress file " + p.path_ + ": " + std::to_string(repaired) +
                   " keys or texts were not valid UTF-8; read with U+FFFD in their place");
    }
  }

  sqlite3_stmt* upsert = nullptr;
  rc = sqlite3_prepare_v3(raw, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  p.upsert_.reset(upsert);
  if (rc != SQLITE_OK) return failSql(rc);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  p.KeepSpareEntries();
  attempt.outcome = Outcome::Ok;
  return attempt;
}

void Preferences::KeepSpareEntries() {
  decltype(cache_) made;
  for (std::size_t i = 0; i < kSpareEntries; ++i) made.emplace(std::to_string(i), Value{});
  while (!made.empty()) {
    auto entry = made.extract(made.begin());
    entry.key().reserve(kSpareKeyLength);
    spareEntries_.push_back(std::move(entry));
  }
}

Preferences::OpenResult Preferences::Open(const fs::path& requested) {
  OpenResult result;
  if (requested.empty()) {
    result.message = "No path given for the saved progress file";
    return result;
  }
  std::error_code ec;
  // Absolute, so that no file name is mistaken for a name SQLite reserves (":memory:").
  fs::path file = fs::absolute(requested, ec);
  if (ec) file = requested;
  const std::string name = file.string();

  if (const fs::path parent = file.parent_path(); !parent.empty()) {
    fs::create_directories(parent, ec);
    if (ec) {
      result.message = "Cannot create folder " + parent.string() + " for saved progress file " +
                       name + ": " + ec.message();
      return result;
    }
  }
  if (fs::is_directory(file, ec)) {
    result.message = "Cannot use " + name + " as the saved progress file: it is a folder";
    return result;
  }

  std::string damage;
  {
    Attempt first = TryOpen(file, false);
    if (first.outcome == Outcome::Ok) {
      result.status = OpenStatus::Ok;
      result.store.emplace(std::move(first.store));
      return result;
    }
    if (first.outcome == Outcome::Failed) {
      result.message = "Cannot open saved progress file " + name + ": " + first.reason;
      return result;
    }
    damage = std::move(first.reason);
  }  // The damaged file is closed here, before it moves.

  std::string error;
  if (!MoveAside(file, result.movedTo, error)) {
    result.message = "Saved progress file " + name + " is damaged (" + damage +
                     ") and could not be moved aside (" + error + "); it was left untouched";
    return result;
  }
  Attempt fresh = TryOpen(file, false);
  if (fresh.outcome != Outcome::Ok) {
    result.message = "Saved progress file " + name + " was damaged (" + damage + ") and moved to " +
                     result.movedTo.string() +
                     ", but a fresh file cannot be started: " + fresh.reason;
    return result;
  }
  result.status = OpenStatus::Recovered;
  result.message = "Saved progress file " + name + " was damaged (" + damage + "); moved it to " +
                   result.movedTo.string() + " and started fresh progress";
  result.store.emplace(std::move(fresh.store));
  return result;
}

Preferences Preferences::InMemory() {
  // Only running out of memory fails here; the store then has no database and the cache alone
  // behaves the same.
  return std::move(TryOpen({}, true).store);
}

fs::path Preferences::DefaultPath() {
  fs::path base;
  // Relative values are to be ignored, as the XDG base directory rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME");
      xdg != nullptr && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else {
    base = fs::path(HomeDirectory()) / ".local" / "share";
  }
  return base / "restaurant" / "progress.db";
}

int Preferences::Write(const std::string& key, const Value& value) {
  if (!upsert_) return SQLITE_OK;
  sqlite3_stmt* stmt = upsert_.get();
  int rc = BindText(stmt, 1, key);
  // A failed bind leaves NULL behind, which would save a string as a NaN float: never step then.
  if (rc == SQLITE_OK) {
    if (const auto* i = std::get_if<int32_t>(&value)) {
      rc = sqlite3_bind_int(stmt, 2, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      rc = sqlite3_bind_double(stmt, 2, static_cast<double>(*f));
    } else {
      rc = BindText(stmt, 2, std::get<std::string>(value));
    }
  }
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
  }
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc;
}

void Preferences::Set(std::string_view key, Value value) {
  if (isLoose_ && !written_.contains(key)) written_.emplace(key);
  auto it = cache_.find(key);
  const auto unsaved = unsaved_.find(key);
  if (it != cache_.end() && unsaved == unsaved_.end() && SameValue(it->second, value)) return;
  if (it == cache_.end() && !spareEntries_.empty() && key.size() <= kSpareKeyLength) {
    auto entry = std::move(spareEntries_.back());
    spareEntries_.pop_back();
    entry.key().assign(key);
    entry.mapped() = std::move(value);
    it = cache_.insert(std::move(entry)).position;
  } else if (it == cache_.end()) {
    it = cache_.emplace(std::string(key), std::move(value)).first;
  } else {
    it->second = std::move(value);
  }

  // Busy and I/O errors can pass; a few quick tries before the value counts as unsaved.
  int rc = Write(it->first, it->second);
  for (int attempt = 1; attempt < kWriteAttempts && rc != SQLITE_OK; ++attempt) {
    rc = Write(it->first, it->second);
  }
  if (rc == SQLITE_OK) {
    if (unsaved != unsaved_.end()) unsaved_.erase(unsaved);
    // Writing works again: save what an earlier failure left only in memory.
    for (auto retry = unsaved_.begin(); retry != unsaved_.end() && rc == SQLITE_OK;) {
      rc = Write(*retry, cache_.find(*retry)->second);
      retry = rc == SQLITE_OK ? unsaved_.erase(retry) : retry;
    }
    if (rc == SQLITE_OK) {
      writeError_.clear();
      return;
    }
  } else {
    unsaved_.emplace(it->first);
  }
  const bool firstFailure = writeError_.empty();
  writeError_ = "Cannot save progress to " + path_ + ": " + sqlite3_errmsg(db_.get());
  // Once per run of failures: a write can come every frame.
  if (firstFailure) Log::Error(writeError_);
}

bool Preferences::RetryUnsaved() {
  for (auto retry = unsaved_.begin(); retry != unsaved_.end();) {
    if (Write(*retry, cache_.find(*retry)->second) != SQLITE_OK) return false;
    retry = unsaved_.erase(retry);
  }
  writeError_.clear();
  return true;
}

void Preferences::SetInt(std::string_view key, int32_t value) {
  Set(key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
  Set(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) const {
  if (isLoose_ && !written_.contains(key)) return LooseInt(key, defaultValue);
  return Read(cache_, key, defaultValue);
}
float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  if (isLoose_ && !written_.contains(key)) return LooseFloat(key, defaultValue);
  return Read(cache_, key, defaultValue);
}

int32_t Preferences::LooseInt(std::string_view key, int32_t defaultValue) const {
  const auto it = cache_.find(key);
  if (it == cache_.end()) return defaultValue;
  if (const auto* i = std::get_if<int32_t>(&it->second)) return *i;
  if (const auto* f = std::get_if<float>(&it->second)) {
    // REAL affinity stores 12 as 12.0.
    const float v = *f;
    if (std::isfinite(v) && v == std::trunc(v) && v >= -2147483648.0f && v < 2147483648.0f) {
      return static_cast<int32_t>(v);
    }
    return defaultValue;
  }
  const std::string& text = std::get<std::string>(it->second);
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() ||
      v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
    return defaultValue;
  }
  return static_cast<int32_t>(v);
}

float Preferences::LooseFloat(std::string_view key, float defaultValue) const {
  const auto it = cache_.find(key);
  if (it == cache_.end()) return defaultValue;
  if (const auto* f = std::get_if<float>(&it->second)) return *f;
  // INTEGER or NUMERIC affinity stores 2.0 as 2.
  if (const auto* i = std::get_if<int32_t>(&it->second)) return static_cast<float>(*i);
  const std::string& text = std::get<std::string>(it->second);
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return defaultValue;
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return defaultValue;
  return static_cast<float>(v);
}
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = cache_.find(key);
  if (it == cache_.end()) return std::string(defaultValue);
  if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  // INTEGER affinity stores the text "12" as 12.
  if (const auto* i = std::get_if<int32_t>(&it->second);
      i != nullptr && isLoose_ && !written_.contains(key)) {
    return std::to_string(*i);
  }
  return std::string(defaultValue);
}
bool Preferences::HasKey(std::string_view key) const {
  return cache_.find(key) != cache_.end();
}

std::vector<Preferences::Entry> Preferences::Snapshot() const {
  std::vector<Entry> entries;
  entries.reserve(cache_.size());
  for (const auto& [key, value] : cache_) {
    entries.push_back({key, static_cast<Kind>(value.index()), value});
  }
  return entries;
}

}  // namespace engine
