#pragma once
// The string-keyed preferences store: integer, float and string values under a name.
// `SqlitePrefsStore` keeps them in prefs.sqlite3 (table prefs(name TEXT PRIMARY KEY, type TEXT,
// value), WAL, every write its own transaction); `MemoryPrefsStore` is for tests.
// A value read with the wrong type gives the caller's default, as if absent.
#include <memory>
#include <string>

namespace eng {

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;
  virtual void SetInt(const std::string& _name, int _value) = 0;
  virtual void SetFloat(const std::string& _name, float _value) = 0;
  virtual void SetString(const std::string& _name, const std::string& _value) = 0;
  virtual int GetInt(const std::string& _name, int _default) const = 0;
  virtual float GetFloat(const std::string& _name, float _default) const = 0;
  virtual std::string GetString(const std::string& _name, const std::string& _default) const = 0;
  virtual bool HasKey(const std::string& _name) const = 0;
  virtual void DeleteKey(const std::string& _name) = 0;
  virtual void DeleteAll() = 0;
};

// The store the game uses (set by the app; a memory store until then).
namespace Prefs {
void SetStore(PrefsStore* _store);
PrefsStore& Store();
}  // namespace Prefs

}  // namespace eng
