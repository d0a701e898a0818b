#include "engine/video/av_library.h"

#include <dlfcn.h>

#include <mutex>

#include "engine/core/log.h"

namespace eng::av {

std::vector<std::string> DefaultLibraries() {
  auto so = [](const char* _name, int _major) { return std::string(_name) + ".so." + std::to_string(_major); };
  // Dependencies first, so a missing one is named as itself.
  return {so("libavutil", LIBAVUTIL_VERSION_MAJOR), so("libswscale", LIBSWSCALE_VERSION_MAJOR),
          so("libavcodec", LIBAVCODEC_VERSION_MAJOR), so("libavformat", LIBAVFORMAT_VERSION_MAJOR)};
}

std::unique_ptr<const Api> Load(const std::vector<std::string>& _libraries, std::string& _why) {
  std::vector<void*> handles;
  for (const std::string& lib : _libraries) {
    // Local: the symbols stay out of the global namespace other code resolves against.
    void* h = dlopen(lib.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
      const char* e = dlerror();
      _why = e ? e : "cannot open " + lib;
      return nullptr;
    }
    handles.push_back(h);
  }
  auto find = [&handles](const char* _name) -> void* {
    for (void* h : handles)
      if (void* f = dlsym(h, _name)) return f;
    return nullptr;
  };
  auto api = std::make_unique<Api>();
#define RICOCHET_AV_LOOKUP(name)                                        \
  api->name = reinterpret_cast<decltype(&::name)>(find(#name));         \
  if (!api->name) {                                                     \
    _why = "no function " #name " in the video libraries";              \
    return nullptr;                                                     \
  }
  RICOCHET_AV_FUNCTIONS(RICOCHET_AV_LOOKUP)
#undef RICOCHET_AV_LOOKUP
  return api;
}

const Api* Shared(std::string& _why) {
  static std::once_flag once;
  static std::unique_ptr<const Api> api;
  static std::string failure;
  std::call_once(once, [] {
    api = Load(DefaultLibraries(), failure);
    if (!api) Log::Warning("VIDEO", "video libraries unavailable ({}): clips show their stills", failure);
  });
  if (!api) _why = "video libraries unavailable: " + failure;
  return api.get();
}

}  // namespace eng::av
