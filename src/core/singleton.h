#pragma once
// Static access to the one component of type T in the loaded scenes, found on first use or
// created on a bare object named "(singleton) <full type name>". The cache is a handle, so an
// instance whose object was destroyed reads as absent and is found or created again.
// There is no duplicate removal and no keeping across scene loads.
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/core/world.h"

namespace core {

// `Base` is the component type T derives through (eng::Component, or an interface built on it).
template <typename T, typename Base = eng::Component>
class Singleton : public Base {
 public:
  // Never cache the result beyond a call; every use goes through Instance().
  static T* Instance() {
    if (T* cached = instance.Get()) return cached;
    T* found = eng::FindObjectOfType<T>();
    if (!found) {
      eng::GameObject* go = eng::GameObject::Create("(singleton) " + FullTypeName());
      found = go->AddComponent<T>();
    }
    instance = eng::Ref<T>(found);
    return found;
  }

  // "Lumo::Audio::AudioManager": the type's name with its namespaces.
  static std::string FullTypeName() {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && demangled) ? demangled : typeid(T).name();
    std::free(demangled);
    return out;
  }

 private:
  static inline eng::Ref<T> instance;
};

}  // namespace core
