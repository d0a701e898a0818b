#pragma once
// The project-prefixed key store over the engine's preferences store, and the component that
// configures it when it wakes. Every stored name is the project prefix followed by the key;
// booleans are stored as integers 1/0. Only SetKey consults the write ban.
#include <concepts>
#include <string>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/prefs/prefs_store.h"

namespace Lumo::Save {

// The value types the store keeps: integers, floats (a double is narrowed), strings, and
// booleans as integers 1/0. Other integer types would lose range or sign on the way.
template <typename T>
concept StorableValue =
    std::same_as<std::decay_t<T>, int> || std::same_as<std::decay_t<T>, float> || std::same_as<std::decay_t<T>, double> ||
    std::same_as<std::decay_t<T>, bool> || std::same_as<std::decay_t<T>, std::string> ||
    std::same_as<std::decay_t<T>, const char*> || std::same_as<std::decay_t<T>, char*>;

// A stored name with the one type it is kept as, so a reader cannot read it as another.
template <typename T>
struct StoredKey {
  std::string name;
};

class SaveManager : public eng::Component {
 public:
  enum class TypeOfKey : int32_t { INTEGER = 0, FLOAT = 1, STRING = 2 };

  // Set in the scene.
  TypeOfKey enKeyType = TypeOfKey::INTEGER;  // developer tooling only
  bool isBanSave = false;
  std::string nameProject;
  std::string key;    // developer tooling only
  std::string value;  // developer tooling only

  // The write ban in force.
  static inline bool isBanSaveRuntime = false;

  template <typename T>
  static void SetKey(const std::string& _key, T _value) {
    static_assert(StorableValue<T>,
                  "SetKey stores int, float, double, bool and strings only: convert the value first "
                  "(unsigned, int64_t, size_t and short have no slot of their own)");
    if (isBanSaveRuntime) return;
    eng::PrefsStore& store = Store();
    const std::string name = nameProjectRuntime + _key;
    using U = std::decay_t<T>;
    if constexpr (std::is_same_v<U, int>) store.SetInt(name, _value);
    if constexpr (std::is_same_v<U, float>) store.SetFloat(name, _value);
    if constexpr (std::is_same_v<U, double>) store.SetFloat(name, static_cast<float>(_value));
    if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, const char*> || std::is_same_v<U, char*>)
      store.SetString(name, std::string(_value));
    if constexpr (std::is_same_v<U, bool>) store.SetInt(name, _value ? 1 : 0);
  }
  // The same for a key of the game's list (core/stored_keys.h), in the type it is kept as.
  template <typename T>
  static void SetKey(const StoredKey<T>& _key, std::type_identity_t<T> _value) {
    SetKey<T>(_key.name, _value);
  }
  template <typename T>
  static T GetKey(const StoredKey<T>& _key, std::type_identity_t<T> _defaultValue) {
    return GetKey(_key.name, _defaultValue);
  }
  template <typename T>
  static bool HasKey(const StoredKey<T>& _key) {
    return HasKey(_key.name);
  }
  static int GetKey(const std::string& _key, int _defaultValue);
  static float GetKey(const std::string& _key, float _defaultValue);
  static std::string GetKey(const std::string& _key, const std::string& _defaultValue);
  static std::string GetKey(const std::string& _key, const char* _defaultValue) {
    return GetKey(_key, std::string(_defaultValue));
  }
  static bool GetKey(const std::string& _key, bool _defaultValue);
  static bool HasKey(const std::string& _key);
  static void DeleteKey(const std::string& _key);
  static std::string GetKeyProject() { return nameProjectRuntime; }

  // Developer tooling: deletes this component's own nameProject + _key and says so in the log.
  void EditorDeleteKey(const std::string& _key);

  // The engine store without any prefix (the one-shot analytics markers live there).
  static eng::PrefsStore& RawStore() { return Store(); }

  // Back to the unclaimed state, as at the start of a run (tests start fresh worlds).
  static void ResetRuntimeState();

  void Awake() override;

 private:
  static eng::PrefsStore& Store() { return eng::Prefs::Store(); }
  static inline std::string nameProjectRuntime;
  static inline bool isDeleteObject = false;
};

}  // namespace Lumo::Save
