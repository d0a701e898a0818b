#pragma once
// The preferences store in an SQLite file (see prefs_store.h for the schema).
#include <memory>
#include <string>

#include "engine/prefs/prefs_store.h"

struct sqlite3;

namespace eng {

class SqlitePrefsStore : public PrefsStore {
 public:
  // Opens or creates the file. A file that cannot be opened or fails its integrity check is moved
  // aside (never deleted) and a fresh one is made. Returns nullptr only when no file can be made.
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

 private:
  explicit SqlitePrefsStore(sqlite3* _db, std::string _path);
  sqlite3* db;
  std::string path;
};

}  // namespace eng
