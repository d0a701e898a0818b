/*
 * Each setter writes one name's entry in a map of tagged values, and the getters share one lookup
 * that answers only when the tag matches the type asked for. Nothing converts between types. The
 * map is the only state, so the values end with the object.
 */
#pragma once
// A preferences store that lives in memory only (tests, and the fallback when no file opens).
#include <map>
#include <variant>

#include "engine/prefs/prefs_store.h"

namespace eng {

class MemoryPrefsStore : public PrefsStore {
 public:
  void SetInt(const std::string& _name, int _value) override { values[_name] = _value; }
  void SetFloat(const std::string& _name, float _value) override { values[_name] = _value; }
  void SetString(const std::string& _name, const std::string& _value) override { values[_name] = _value; }
  int GetInt(const std::string& _name, int _default) const override { return Get<int>(_name, _default); }
  float GetFloat(const std::string& _name, float _default) const override { return Get<float>(_name, _default); }
  std::string GetString(const std::string& _name, const std::string& _default) const override {
    return Get<std::string>(_name, _default);
  }
  bool HasKey(const std::string& _name) const override { return values.count(_name) > 0; }
  void DeleteKey(const std::string& _name) override { values.erase(_name); }
  void DeleteAll() override { values.clear(); }

 private:
  template <typename T>
  T Get(const std::string& _name, const T& _default) const {
    auto it = values.find(_name);
    if (it == values.end()) return _default;
    // After SetInt("lives", 3), GetFloat("lives", 1.5f) finds an int here, gets a null pointer and
    // returns 1.5, although HasKey("lives") is true.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return _default;
  }
  std::map<std::string, std::variant<int, float, std::string>> values;
};

}  // namespace eng
