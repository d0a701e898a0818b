#pragma once
// Static access to the one component of type T in the loaded scenes, found on first use or
// created on a bare object named "(singleton) <full type name>". The cache is a handle, so an
// instance whose object was destroyed reads as absent and is found or created again.
// There is no duplicate removal and no keeping across scene loads.
//
// The static facades forward through Instance() to the one the scene placed; components are
// handed what they use by the scene instead. A bare one means a scene without it: it still stands
// in with its class defaults, but says so as an error line in every build.
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace core {

// `Base` is the component type T derives through (eng::Component, or an interface built on it).
template <typename T, typename Base = eng::Component>
class Singleton : public Base {
 public:
  // For the static facades. Never cache the result beyond a call.
  static T* Instance() {
    if (T* cached = instance.Get()) return cached;
    T* found = eng::FindObjectOfType<T>();
    if (!found) {
      eng::Log::Error("SINGLETON", "no {} in the scene; a bare one with its class defaults stands in", FullTypeName());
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
