#pragma once
// The preferences store in an SQLite file (see prefs_store.h for the schema).
//
// Reads are served from a write-through cache loaded at open: this process is the file's only
// writer, so the cache always agrees with it, a read in a frame never waits on the disk, and a
// value whose write failed still reads back for the rest of the run.
// Every write is its own transaction, committed with synchronous=FULL in WAL mode: once a Set
// returns, the value survives a killed process and a power cut.
// A write that fails (disk full, read-only file) is logged once per run of failures and kept in
// the cache; it is written again before the next write, and when the store closes.
// Main thread only.
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/prefs/prefs_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqlitePrefsStore : public PrefsStore {
 public:
  // Opens or creates the file. A file that is not a sound prefs database (not SQLite, failing its
  // integrity check, or with a foreign schema) is moved aside with its -wal and -shm, never
  // deleted, and a fresh one is made. A sound file that cannot be written (a read-only file or
  // directory) is read whole into memory, through a private copy when SQLite cannot read it in
  // place, with one warning that nothing will be saved this run; writes then stay in memory.
  // A file that cannot be made or written because the disk is full is read the same way, but
  // every later write tries to open it for writing again, and once that works everything changed
  // meanwhile is saved. Anything at the path that is not a regular file of a sane size (a FIFO, a
  // device, a directory) is moved aside like a damaged file.
  // Returns nullptr only when no file can be made. The caller owns the store.
  static std::unique_ptr<SqlitePrefsStore> Open(const std::string& _path);
  ~SqlitePrefsStore() override;

  void SetInt(const std::string& _name, int _value) override;
  void SetFloat(const std::string& _name, float _value) override;
  void SetString(const std::string& _name, const std::string& _value) override;
  int GetInt(const std::string& _name, int _default) const override;
  float GetFloat(const std::string& _name, float _default) const override;
  std::string GetString(const std::string& _name, const std::string& _default) const override;
  bool HasKey(const std::string& _name) const override;
  void DeleteKey(const std::string& _name) override;
  void DeleteAll() override;

  // Writes still waiting to reach the file after failures (0 when everything is saved).
  size_t UnsavedCount() const { return unsaved.size() + (clearAllUnsaved ? 1 : 0); }

 private:
  // monostate: a row whose type or value this version cannot read; present, but reads default.
  using Value = std::variant<std::monostate, int, float, std::string>;

  SqlitePrefsStore(sqlite3* _db, std::string _path);
  // `_retry`: the file could not be written for now (a full disk); it is opened for writing
  // again with the next write, until that works.
  static std::unique_ptr<SqlitePrefsStore> OpenReadOnly(const std::string& _path, const std::string& _why, bool _retry);
  bool Reopen();
  bool Prepare();
  void Load();
  void Put(const std::string& _name, Value _value);
  void Commit(const std::string& _name);
  bool Persist(const std::string& _name);
  bool PersistClearAll();
  bool RetryUnsaved();
  void Failed(const std::string& _what);
  template <typename T>
  T Get(const std::string& _name, const T& _default) const;

  sqlite3* db;  // nullptr once a read-only store has loaded everything
  bool readOnly = false;
  bool reopenPending = false;  // read-only only until the file can be written (see OpenReadOnly)
  std::string path;
  sqlite3_stmt* upsertStatement = nullptr;
  sqlite3_stmt* deleteStatement = nullptr;
  sqlite3_stmt* deleteAllStatement = nullptr;
  std::unordered_map<std::string, Value> cache;
  std::unordered_set<std::string> unsaved;  // names whose file row lags the cache
  bool clearAllUnsaved = false;             // a DeleteAll has not reached the file yet
  bool failing = false;                     // inside a run of failed writes (logged once)
  std::thread::id owner = std::this_thread::get_id();
};

}  // namespace eng
