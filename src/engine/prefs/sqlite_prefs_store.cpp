#include "engine/prefs/sqlite_prefs_store.h"

// Placeholder until the SQLite store lands.
namespace eng {
std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::string&) { return nullptr; }
SqlitePrefsStore::SqlitePrefsStore(sqlite3* _db, std::string _path) : db(_db), path(std::move(_path)) {}
SqlitePrefsStore::~SqlitePrefsStore() = default;
void SqlitePrefsStore::SetInt(const std::string&, int) {}
void SqlitePrefsStore::SetFloat(const std::string&, float) {}
void SqlitePrefsStore::SetString(const std::string&, const std::string&) {}
int SqlitePrefsStore::GetInt(const std::string&, int d) const { return d; }
float SqlitePrefsStore::GetFloat(const std::string&, float d) const { return d; }
std::string SqlitePrefsStore::GetString(const std::string&, const std::string& d) const { return d; }
bool SqlitePrefsStore::HasKey(const std::string&) const { return false; }
void SqlitePrefsStore::DeleteKey(const std::string&) {}
void SqlitePrefsStore::DeleteAll() {}
}  // namespace eng
