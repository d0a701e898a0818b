#include "engine/prefs/sqlite_prefs_store.h"

#include <sqlite3.h>

#include <cassert>
#include <cmath>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/readable_file.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

// What opening found: a file we can use, one that is not a prefs database (moved aside), or one
// we cannot reach right now (left alone: the progress in it may be intact).
enum class Verdict { SOUND, DAMAGED, UNAVAILABLE };

struct Attempt {
  sqlite3* db = nullptr;
  Verdict verdict = Verdict::SOUND;
  std::string why;
  int rc = SQLITE_OK;  // the failing call's result code, when one failed
  bool empty = false;  // the file holds no preferences yet
};

// A disk that is full now (or failing for a while) may have room later; a read-only file or
// directory stays so for the run.
bool MayPassLater(int _rc) {
  const int primary = _rc & 0xff;
  return primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

// Largest prefs file (or -wal) opened: a few hundred rows take kilobytes, and SQLite reads every
// page of a file we judge; something this big is not the game's.
constexpr uint64_t MAX_FILE_BYTES = 64ull << 20;
// The log is checkpointed into the file every few commits and cut back to this size after, so it
// stays at a few pages instead of SQLite's default 1000 (4 MB for a 12 KB file), which a small
// full disk cannot spare. Checkpoints change where committed data sits, never whether it is kept.
constexpr int WAL_CHECKPOINT_PAGES = 16;
constexpr int WAL_SIZE_LIMIT_BYTES = 64 * 1024;

bool IsDamage(int _rc) {
  int primary = _rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

std::string Describe(sqlite3* _db, int _rc) {
  return fmt::format("{} (code {})", _db ? sqlite3_errmsg(_db) : sqlite3_errstr(_rc), _rc);
}

// Closes a connection we refuse. It must not checkpoint on the way: a file moved aside keeps its
// log exactly as found.
void Close(sqlite3* _db) {
  if (_db) sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close_v2(_db);
}

Attempt Fail(sqlite3* _db, int _rc) {
  Attempt a;
  a.verdict = IsDamage(_rc) ? Verdict::DAMAGED : Verdict::UNAVAILABLE;
  a.why = Describe(_db, _rc);
  a.rc = _rc;
  Close(_db);
  return a;
}

// Failures while judging a file run only our own fixed SQL, so a plain SQLITE_ERROR there ("unsupported
// file format", a schema SQLite cannot parse) is the file's fault, the same as one that is not a
// database: it is moved aside rather than left to block every later start.
Attempt FailJudging(sqlite3* _db, int _rc) {
  Attempt a = Fail(_db, _rc);
  if ((_rc & 0xff) == SQLITE_ERROR) a.verdict = Verdict::DAMAGED;
  return a;
}

Attempt Accept(sqlite3* _db) { return Attempt{_db, Verdict::SOUND, ""}; }

Attempt Reject(sqlite3* _db, Verdict _verdict, std::string _why) {
  Close(_db);
  return Attempt{nullptr, _verdict, std::move(_why)};
}

// Runs a statement that takes no parameters and returns at most the first column of its first
// row as text. Only fixed SQL goes through here.
int QueryText(sqlite3* _db, const char* _sql, std::string* _firstValue) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(_db, _sql, -1, &s, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) {
    if (_firstValue) {
      const unsigned char* t = sqlite3_column_text(s, 0);
      *_firstValue = t ? reinterpret_cast<const char*>(t) : "";
    }
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(s);
  return rc;
}

int QueryCount(sqlite3* _db, const char* _sql, int* _count) {
  std::string text;
  int rc = QueryText(_db, _sql, &text);
  *_count = rc == SQLITE_OK ? std::atoi(text.c_str()) : 0;
  return rc;
}

// Our schema exactly: prefs(name TEXT PRIMARY KEY, type TEXT, value), no triggers acting on it.
// Anything else with tables in it belongs to someone else. An empty database is ours to fill.
Attempt CheckSchema(sqlite3* _db, bool* _fresh) {
  int tables = 0, ours = 0, triggers = 0;
  int rc = QueryCount(
      _db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
      &tables);
  if (rc == SQLITE_OK)
    rc = QueryCount(_db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &ours);
  if (rc == SQLITE_OK) rc = QueryCount(_db, "SELECT count(*) FROM sqlite_master WHERE type = 'trigger'", &triggers);
  if (rc != SQLITE_OK) return FailJudging(_db, rc);
  *_fresh = ours == 0;
  if (ours == 0) {
    if (tables > 0) return Reject(_db, Verdict::DAMAGED, fmt::format("foreign schema: {} tables, none named prefs", tables));
    return Accept(_db);
  }
  if (triggers > 0) return Reject(_db, Verdict::DAMAGED, "foreign schema: triggers");

  sqlite3_stmt* s = nullptr;
  rc = sqlite3_prepare_v2(_db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", -1, &s, nullptr);
  if (rc != SQLITE_OK) return FailJudging(_db, rc);
  std::string columns;
  bool nameIsKey = false;
  int keyColumns = 0;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const unsigned char* n = sqlite3_column_text(s, 0);
    std::string column = n ? reinterpret_cast<const char*>(n) : "";
    bool key = sqlite3_column_int(s, 1) != 0;
    keyColumns += key ? 1 : 0;
    if (column == "name" && key) nameIsKey = true;
    columns += (columns.empty() ? "" : ",") + column;
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) return FailJudging(_db, rc);
  if (columns != "name,type,value" || !nameIsKey || keyColumns != 1)
    return Reject(_db, Verdict::DAMAGED, fmt::format("foreign schema: prefs({})", columns));
  return Accept(_db);
}

Attempt Connect(const std::string& _path, int _flags) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(_path.c_str(), &db, _flags, nullptr);
  if (rc != SQLITE_OK) return Fail(db, rc);
  sqlite3_extended_result_codes(db, 1);
  // Another instance of the game may hold the lock for a moment; a frame must not stall longer.
  sqlite3_busy_timeout(db, 250);
  // The file is outside input: its schema may not run code or be edited behind SQLite's back.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  return Accept(db);
}

// Every statement the store runs; names and values are always bound, never put into the SQL text.
const char* const UPSERT_SQL =
    "INSERT INTO prefs(name, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(name) DO UPDATE SET type = excluded.type, value = excluded.value";
const char* const DELETE_SQL = "DELETE FROM prefs WHERE name = ?1";
const char* const DELETE_ALL_SQL = "DELETE FROM prefs";
const char* const LOAD_SQL = "SELECT name, type, value FROM prefs";
const char* const STATEMENTS[] = {UPSERT_SQL, DELETE_SQL, DELETE_ALL_SQL, LOAD_SQL};

// Reading every page is cheap for a few hundred rows and catches damage before we trust it.
Attempt Judge(Attempt _a, bool* _fresh) {
  if (_a.verdict != Verdict::SOUND) return _a;
  std::string integrity;
  int rc = QueryText(_a.db, "PRAGMA integrity_check", &integrity);
  if (rc != SQLITE_OK) return FailJudging(_a.db, rc);
  if (integrity != "ok") return Reject(_a.db, Verdict::DAMAGED, "integrity check: " + integrity);
  return CheckSchema(_a.db, _fresh);
}

bool Exists(const fs::path& _p);

// What lies at the path must be a regular file of a sane size before SQLite opens it: SQLite
// would wait for ever on a FIFO and read a device without end. Anything else there is not a
// database (moved aside like damage); a file we may not read, or a directory, is left alone.
Attempt CheckFiles(const std::string& _path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    ReadableFile::Problem problem;
    std::string why;
    if (auto file = ReadableFile::Open(_path + suffix, MAX_FILE_BYTES, problem, why)) {
      // SQLite opens a file whose header asks for a newer writer read-only, without a word: every
      // save would fail, run after run. Such a file is not one this game wrote.
      char header[20];
      if (!*suffix && file->Size() >= sizeof header && file->Read(header, sizeof header) &&
          std::memcmp(header, "SQLite format 3", 16) == 0 && static_cast<unsigned char>(header[18]) > 2)
        return Attempt{nullptr, Verdict::DAMAGED,
                       fmt::format("written in a format this SQLite cannot write (version {})",
                                   static_cast<unsigned char>(header[18]))};
      continue;
    }
    if (problem == ReadableFile::Problem::MISSING) continue;
    Attempt a;
    // A directory is not a file put in ours' place but a path that cannot hold one: left alone.
    std::error_code ec;
    const bool directory = fs::is_directory(_path + suffix, ec);
    a.verdict = problem == ReadableFile::Problem::UNREADABLE || directory ? Verdict::UNAVAILABLE : Verdict::DAMAGED;
    a.why = *suffix ? fmt::format("its {} file: {}", suffix, why) : why;
    return a;
  }
  return Attempt{};
}

Attempt TryOpen(const std::string& _path, bool _readOnly) {
  if (Attempt checked = CheckFiles(_path); checked.verdict != Verdict::SOUND) return checked;
  bool fresh = true;
  if (_readOnly) {
    Attempt a = Judge(Connect(_path, SQLITE_OPEN_READONLY), &fresh);
    if (a.verdict == Verdict::SOUND && fresh) {
      a = Reject(a.db, Verdict::UNAVAILABLE, "empty and read-only");
      a.empty = true;
    }
    return a;
  }
  // An existing file is judged through a read-only connection first: unlike a writable one,
  // closing it never checkpoints or deletes the -wal, so a damaged file is moved aside exactly as
  // found. If it cannot even be read that way (a hot rollback journal), the writable one judges.
  bool judged = false;
  if (Exists(_path)) {
    Attempt inspected = Judge(Connect(_path, SQLITE_OPEN_READONLY), &fresh);
    if (inspected.verdict == Verdict::DAMAGED) return inspected;
    judged = inspected.verdict == Verdict::SOUND;
    sqlite3_close_v2(inspected.db);
  }
  Attempt a = Connect(_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (!judged) a = Judge(a, &fresh);
  if (a.verdict != Verdict::SOUND) return a;
  // A schema can pass the checks above and still break our own statements (a CHECK or a hidden
  // generated column calling an unknown function, resolved only when a write is compiled, and
  // only on a connection that may write): such a file would never take a save. Compiling changes
  // nothing in the file, so it is still moved aside as found.
  if (!fresh)
    for (const char* sql : STATEMENTS) {
      sqlite3_stmt* s = nullptr;
      const int rc = sqlite3_prepare_v2(a.db, sql, -1, &s, nullptr);
      sqlite3_finalize(s);
      if (rc != SQLITE_OK) return FailJudging(a.db, rc);
    }
  // SQLite quietly opens a write-protected file read-only; every save would then fail.
  if (sqlite3_db_readonly(a.db, "main") == 1) return Reject(a.db, Verdict::UNAVAILABLE, "the file is read-only");

  // WAL: a killed process leaves the last commit whole or absent, and readers never block.
  // synchronous=FULL syncs the log at every commit, so a write that returned survives a power cut
  // too (NORMAL could lose the last writes then). Writes are rare (a level won, a purchase), so
  // the sync per write costs nothing the player notices.
  std::string mode;
  int rc = QueryText(a.db, "PRAGMA journal_mode = WAL", &mode);
  if (rc == SQLITE_OK && mode != "wal") Log::Warning("PREFS", "{}: WAL journal unavailable, using '{}'", _path, mode);
  if (rc == SQLITE_OK) rc = QueryText(a.db, "PRAGMA synchronous = FULL", nullptr);
  if (rc == SQLITE_OK)
    rc = QueryText(a.db, fmt::format("PRAGMA wal_autocheckpoint = {}", WAL_CHECKPOINT_PAGES).c_str(), nullptr);
  if (rc == SQLITE_OK)
    rc = QueryText(a.db, fmt::format("PRAGMA journal_size_limit = {}", WAL_SIZE_LIMIT_BYTES).c_str(), nullptr);
  if (rc == SQLITE_OK && fresh)
    rc = QueryText(a.db, "CREATE TABLE IF NOT EXISTS prefs(name TEXT PRIMARY KEY, type TEXT, value)", nullptr);
  if (rc != SQLITE_OK) return Fail(a.db, rc);
  return a;
}

bool Exists(const fs::path& _p) {
  std::error_code ec;
  return fs::symlink_status(_p, ec).type() != fs::file_type::not_found && !ec;
}

// Renames the database and its -wal/-shm/-journal to <path>.corrupt-<UTC time>[-n]; returns the
// new path, or "" with everything put back where it was. The companions must go with the file:
// left behind, SQLite would replay them into the fresh database.
std::string MoveAside(const std::string& _path) {
  static const char* const SUFFIXES[] = {"", "-wal", "-shm", "-journal"};
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  std::string base = _path + ".corrupt-" + stamp;
  auto taken = [&base] {
    for (const char* suffix : SUFFIXES)
      if (Exists(base + suffix)) return true;
    return false;
  };
  for (int n = 2; taken(); ++n) base = _path + ".corrupt-" + stamp + "-" + std::to_string(n);

  std::vector<std::string> moved;
  for (const char* suffix : SUFFIXES) {
    if (*suffix && !Exists(_path + suffix)) continue;
    std::error_code ec;
    fs::rename(_path + suffix, base + suffix, ec);
    if (ec) {
      Log::Error("PREFS", "cannot move {}{} aside: {}", _path, suffix, ec.message());
      for (const std::string& m : moved) fs::rename(base + m, _path + m, ec);
      return "";
    }
    moved.push_back(suffix);
  }
  return base;
}

// A database we may not write (a read-only directory with a WAL-mode file cannot even be read in
// place: SQLite needs to create its -shm there) is copied with its -wal into a private temporary
// directory and opened there, where SQLite can replay the log. Returns the copy's directory (to be
// removed by the caller) or "" when no copy could be made.
std::string CopyAside(const std::string& _path, std::string& _why) {
  std::error_code ec;
  fs::path temp = fs::temp_directory_path(ec);
  std::string pattern = ((ec ? fs::path("/tmp") : temp) / "ricochet-prefs-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    _why = fmt::format("no temporary directory for a copy: {}", std::strerror(errno));
    return "";
  }
  const fs::path copy = fs::path(pattern) / "prefs.sqlite3";
  fs::copy_file(_path, copy, ec);
  if (!ec && Exists(_path + "-wal")) fs::copy_file(_path + "-wal", copy.string() + "-wal", ec);
  if (ec) {
    _why = fmt::format("cannot copy it: {}", ec.message());
    fs::remove_all(pattern, ec);
    return "";
  }
  return pattern;
}

bool SameBits(float _a, float _b) { return std::memcmp(&_a, &_b, sizeof _a) == 0; }

}  // namespace

// ---- opening --------------------------------------------------------------------------------

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::string& _path) {
  Attempt a = TryOpen(_path, false);
  if (a.verdict == Verdict::DAMAGED) {
    Log::Warning("PREFS", "{} is not a sound preferences database ({}); moving it aside", _path, a.why);
    std::string moved = MoveAside(_path);
    if (moved.empty()) return nullptr;
    Log::Warning("PREFS", "the old file is now {}; starting with empty preferences", moved);
    a = TryOpen(_path, false);
  }
  if (a.verdict == Verdict::UNAVAILABLE && (Exists(_path) || MayPassLater(a.rc)))
    return OpenReadOnly(_path, a.why, MayPassLater(a.rc));
  if (a.verdict != Verdict::SOUND) {
    Log::Error("PREFS", "cannot open {}: {}", _path, a.why);
    return nullptr;
  }
  std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(a.db, _path));
  if (!store->Prepare()) return nullptr;
  store->Load();
  return store;
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::OpenReadOnly(const std::string& _path, const std::string& _why,
                                                                 bool _retry) {
  // The progress in the file is the player's: show it, even though this run cannot add to it.
  Attempt a = Exists(_path) ? TryOpen(_path, true) : Attempt{nullptr, Verdict::UNAVAILABLE, "missing", SQLITE_OK, true};
  std::string copyDir;
  std::error_code ignored;
  if (a.verdict == Verdict::UNAVAILABLE && !a.empty && fs::is_regular_file(_path, ignored)) {
    std::string copyWhy;
    copyDir = CopyAside(_path, copyWhy);
    if (copyDir.empty()) {
      a.why += "; " + copyWhy;
    } else {
      bool fresh = true;
      a = Judge(Connect((fs::path(copyDir) / "prefs.sqlite3").string(), SQLITE_OPEN_READWRITE), &fresh);
    }
  }
  // A file with nothing in it yet (it may have been made just now, on a full disk) reads as empty
  // preferences; later writes can only add to it, never overwrite progress we could not read.
  const bool empty = a.verdict != Verdict::SOUND && a.empty;
  if (a.verdict != Verdict::SOUND && !(empty && _retry)) {
    Log::Error("PREFS", "cannot open {}: {}; for writing: {}", _path, a.why, _why);
    if (!copyDir.empty()) fs::remove_all(copyDir, ignored);
    return nullptr;
  }
  std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(empty ? nullptr : a.db, _path));
  store->readOnly = true;
  if (_retry) {
    // Said as a failed write is, once: the first write that gets through says it works again.
    Log::Warning("PREFS", "cannot write {} ({}); the progress in it is read, and saving is tried again with each write",
                 _path, _why);
    store->reopenPending = true;
    store->failing = true;
  } else {
    Log::Warning("PREFS", "cannot write {} ({}); the progress in it is read, but nothing will be saved this run", _path,
                 _why);
  }
  if (store->db) {
    store->Load();
    // Everything is in the cache now; the file (or its copy) is not needed again this run.
    sqlite3_close_v2(store->db);
    store->db = nullptr;
  }
  if (!copyDir.empty()) fs::remove_all(copyDir, ignored);
  return store;
}

bool SqlitePrefsStore::Reopen() {
  if (!reopenPending) return false;
  Attempt a = TryOpen(path, false);
  if (a.verdict != Verdict::SOUND) return false;
  db = a.db;
  if (!Prepare()) {
    sqlite3_finalize(upsertStatement);
    sqlite3_finalize(deleteStatement);
    sqlite3_finalize(deleteAllStatement);
    upsertStatement = deleteStatement = deleteAllStatement = nullptr;
    sqlite3_close_v2(db);
    db = nullptr;
    return false;
  }
  // The file may hold rows this run could not read at its start (it was empty then, or they
  // were in a log not yet replayed): keep them for the names this run has not set itself.
  std::unordered_map<std::string, Value> mine = std::move(cache);
  cache.clear();
  if (!clearAllUnsaved) Load();
  for (const std::string& name : unsaved)
    if (!mine.contains(name)) cache.erase(name);  // deleted this run
  for (auto& [name, value] : mine) cache[name] = std::move(value);
  readOnly = false;
  reopenPending = false;
  return true;
}

SqlitePrefsStore::SqlitePrefsStore(sqlite3* _db, std::string _path) : db(_db), path(std::move(_path)) {}

SqlitePrefsStore::~SqlitePrefsStore() {
  if (readOnly && UnsavedCount() > 0) Reopen();  // the last chance to save this run's changes
  if (readOnly) {
    if (UnsavedCount() > 0)
      Log::Warning("PREFS", "{} changed values were not saved: {} could not be written this run", UnsavedCount(), path);
    return;
  }
  if (UnsavedCount() > 0 && !RetryUnsaved())
    Log::Error("PREFS", "{} changed values could not be saved to {}", UnsavedCount(), path);
  sqlite3_finalize(upsertStatement);
  sqlite3_finalize(deleteStatement);
  sqlite3_finalize(deleteAllStatement);
  sqlite3_close_v2(db);
}

bool SqlitePrefsStore::Prepare() {
  const struct {
    sqlite3_stmt** statement;
    const char* sql;
  } statements[] = {
      {&upsertStatement, UPSERT_SQL},
      {&deleteStatement, DELETE_SQL},
      {&deleteAllStatement, DELETE_ALL_SQL},
  };
  for (const auto& s : statements) {
    int rc = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr);
    if (rc != SQLITE_OK) {
      Log::Error("PREFS", "cannot prepare statements on {}: {}", path, Describe(db, rc));
      return false;
    }
  }
  return true;
}

void SqlitePrefsStore::Load() {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, LOAD_SQL, -1, &s, nullptr);
  size_t unreadable = 0;
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    if ((rc = sqlite3_step(s)) != SQLITE_ROW) break;
    if (sqlite3_column_type(s, 0) == SQLITE_NULL) {
      ++unreadable;
      continue;
    }
    const char* nameText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    std::string name(nameText ? nameText : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    const unsigned char* typeText = sqlite3_column_text(s, 1);
    std::string type = typeText ? reinterpret_cast<const char*>(typeText) : "";
    int storage = sqlite3_column_type(s, 2);
    Value value;
    if (type == "int" && storage == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(s, 2);
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) value = static_cast<int>(v);
    } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      value = static_cast<float>(sqlite3_column_double(s, 2));
    } else if (type == "float" && storage == SQLITE_NULL) {
      value = std::numeric_limits<float>::quiet_NaN();  // SQLite stores a NaN as NULL
    } else if (type == "string" && storage == SQLITE_TEXT) {
      const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
      value = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(s, 2)));
    }
    if (std::holds_alternative<std::monostate>(value)) ++unreadable;
    cache[std::move(name)] = std::move(value);
  }
  if (rc != SQLITE_DONE) Log::Warning("PREFS", "reading {} stopped early: {}", path, Describe(db, rc));
  sqlite3_finalize(s);
  if (unreadable > 0)
    Log::Warning("PREFS", "{} rows of {} have no name or an unknown type; they read as defaults and stay in the file",
                 unreadable, path);
}

// ---- writing --------------------------------------------------------------------------------

void SqlitePrefsStore::SetInt(const std::string& _name, int _value) { Put(_name, _value); }
void SqlitePrefsStore::SetFloat(const std::string& _name, float _value) { Put(_name, _value); }
void SqlitePrefsStore::SetString(const std::string& _name, const std::string& _value) { Put(_name, _value); }

void SqlitePrefsStore::Put(const std::string& _name, Value _value) {
  assert(std::this_thread::get_id() == owner && "preferences are main-thread only");
  auto it = cache.find(_name);
  if (it != cache.end() && !unsaved.contains(_name) && !clearAllUnsaved) {
    // The file already holds exactly this value: skip the sync.
    const Value& old = it->second;
    bool same = old.index() == _value.index() &&
                (std::holds_alternative<float>(old) ? SameBits(std::get<float>(old), std::get<float>(_value))
                                                   : old == _value);
    if (same && !std::holds_alternative<std::monostate>(old)) return;
  }
  cache[_name] = std::move(_value);
  Commit(_name);
}

void SqlitePrefsStore::DeleteKey(const std::string& _name) {
  assert(std::this_thread::get_id() == owner && "preferences are main-thread only");
  if (cache.erase(_name) == 0 && !unsaved.contains(_name)) return;
  Commit(_name);
}

void SqlitePrefsStore::DeleteAll() {
  assert(std::this_thread::get_id() == owner && "preferences are main-thread only");
  cache.clear();
  unsaved.clear();
  clearAllUnsaved = true;
  if (readOnly && !Reopen()) return;
  if (RetryUnsaved() && failing) {
    failing = false;
    Log::Info("PREFS", "saving to {} works again", path);
  }
}

void SqlitePrefsStore::Commit(const std::string& _name) {
  if (readOnly && !Reopen()) {  // said once at open; the run goes on with the value in memory
    unsaved.insert(_name);
    return;
  }
  // Earlier failed writes go first so the file catches up before this one lands.
  if (!RetryUnsaved() || !Persist(_name)) {
    unsaved.insert(_name);
    return;
  }
  unsaved.erase(_name);
  if (failing) {
    failing = false;
    Log::Info("PREFS", "saving to {} works again", path);
  }
}

bool SqlitePrefsStore::RetryUnsaved() {
  if (clearAllUnsaved) {
    if (!PersistClearAll()) return false;
    clearAllUnsaved = false;
  }
  for (auto it = unsaved.begin(); it != unsaved.end();) {
    if (!Persist(*it)) return false;
    it = unsaved.erase(it);
  }
  return true;
}

// Makes the file's row for `_name` match the cache: one statement, so one transaction.
bool SqlitePrefsStore::Persist(const std::string& _name) {
  auto it = cache.find(_name);
  sqlite3_stmt* s = it == cache.end() ? deleteStatement : upsertStatement;
  sqlite3_bind_text(s, 1, _name.data(), static_cast<int>(_name.size()), SQLITE_STATIC);
  if (it != cache.end()) {
    const Value& v = it->second;
    if (const int* i = std::get_if<int>(&v)) {
      sqlite3_bind_text(s, 2, "int", -1, SQLITE_STATIC);
      sqlite3_bind_int(s, 3, *i);
    } else if (const float* f = std::get_if<float>(&v)) {
      sqlite3_bind_text(s, 2, "float", -1, SQLITE_STATIC);
      sqlite3_bind_double(s, 3, static_cast<double>(*f));
    } else if (const std::string* t = std::get_if<std::string>(&v)) {
      sqlite3_bind_text(s, 2, "string", -1, SQLITE_STATIC);
      sqlite3_bind_text(s, 3, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
    } else {
      // An unreadable row loaded from the file is never rewritten: the file already has it.
      sqlite3_clear_bindings(s);
      return true;
    }
  }
  int rc = sqlite3_step(s);
  std::string error = rc == SQLITE_DONE ? "" : Describe(db, rc);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  if (rc == SQLITE_DONE) return true;
  Failed(fmt::format("saving '{}': {}", _name, error));
  return false;
}

bool SqlitePrefsStore::PersistClearAll() {
  int rc = sqlite3_step(deleteAllStatement);
  std::string error = rc == SQLITE_DONE ? "" : Describe(db, rc);
  sqlite3_reset(deleteAllStatement);
  if (rc == SQLITE_DONE) return true;
  Failed("deleting every value: " + error);
  return false;
}

void SqlitePrefsStore::Failed(const std::string& _what) {
  if (failing) return;  // one line per run of failures, not one per frame
  failing = true;
  Log::Warning("PREFS", "cannot write {}: {}; the game keeps the value and saves it again with the next write",
               path, _what);
}

// ---- reading --------------------------------------------------------------------------------

template <typename T>
T SqlitePrefsStore::Get(const std::string& _name, const T& _default) const {
  assert(std::this_thread::get_id() == owner && "preferences are main-thread only");
  auto it = cache.find(_name);
  if (it == cache.end()) return _default;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return _default;
}

int SqlitePrefsStore::GetInt(const std::string& _name, int _default) const { return Get<int>(_name, _default); }
float SqlitePrefsStore::GetFloat(const std::string& _name, float _default) const {
  return Get<float>(_name, _default);
}
std::string SqlitePrefsStore::GetString(const std::string& _name, const std::string& _default) const {
  return Get<std::string>(_name, _default);
}
bool SqlitePrefsStore::HasKey(const std::string& _name) const {
  assert(std::this_thread::get_id() == owner && "preferences are main-thread only");
  return cache.contains(_name);
}

}  // namespace eng
