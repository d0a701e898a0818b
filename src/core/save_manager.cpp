#include "core/save_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace Lumo::Save {

int SaveManager::GetKey(const std::string& _key, int _defaultValue) {
  return Store().GetInt(nameProjectRuntime + _key, _defaultValue);
}

float SaveManager::GetKey(const std::string& _key, float _defaultValue) {
  return Store().GetFloat(nameProjectRuntime + _key, _defaultValue);
}

std::string SaveManager::GetKey(const std::string& _key, const std::string& _defaultValue) {
  return Store().GetString(nameProjectRuntime + _key, _defaultValue);
}

bool SaveManager::GetKey(const std::string& _key, bool _defaultValue) {
  // -1 marks "absent": any stored integer other than 1 reads as false.
  int stored = Store().GetInt(nameProjectRuntime + _key, -1);
  if (stored == -1) return _defaultValue;
  return stored == 1;
}

bool SaveManager::HasKey(const std::string& _key) { return Store().HasKey(nameProjectRuntime + _key); }

void SaveManager::DeleteKey(const std::string& _key) { Store().DeleteKey(nameProjectRuntime + _key); }

void SaveManager::EditorDeleteKey(const std::string& _key) {
  const std::string name = nameProject + _key;
  if (Store().HasKey(name)) {
    Store().DeleteKey(name);
    eng::Log::Info("SAVE", "Ключ удалён");
  } else {
    eng::Log::Info("SAVE", "Такого ключа не существует");
  }
}

void SaveManager::ResetRuntimeState() {
  isBanSaveRuntime = false;
  nameProjectRuntime.clear();
  isDeleteObject = false;
}

void SaveManager::Awake() {
  if (!isDeleteObject) {
    isDeleteObject = true;
    eng::KeepAcrossLoads(gameObject);
  } else {
    eng::Destroy(gameObject);
    // Everything stored sits under the prefix: switching it makes saved progress look lost.
    if (nameProject != nameProjectRuntime)
      eng::Log::Warning("SAVE", "a second SaveManager on '{}' changes the project prefix from '{}' to '{}'",
                        gameObject->name, nameProjectRuntime, nameProject);
  }
  // A later duplicate still hands over its ban and prefix before it goes.
  isBanSaveRuntime = isBanSave;
  nameProjectRuntime = nameProject;
}

}  // namespace Lumo::Save
