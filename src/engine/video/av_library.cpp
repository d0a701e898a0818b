/*
 * Fills the table of decoding functions at run time: Shared runs Load once on the names from
 * DefaultLibraries, and later callers read the same result.
 */
#include "engine/video/av_library.h"

#include <mutex>

#include "engine/core/log.h"
#include "engine/core/runtime_library.h"

namespace eng::av {

std::vector<std::string> DefaultLibraries() {
  auto so = [](const char* _name, int _major) { return std::string(_name) + ".so." + std::to_string(_major); };
  // Dependencies first, so a missing one is named as itself.
  return {so("libavutil", LIBAVUTIL_VERSION_MAJOR), so("libswscale", LIBSWSCALE_VERSION_MAJOR),
          so("libavcodec", LIBAVCODEC_VERSION_MAJOR), so("libavformat", LIBAVFORMAT_VERSION_MAJOR)};
}

std::unique_ptr<const Api> Load(const std::vector<std::string>& _libraries, std::string& _why) {
  RuntimeLibraries libraries;
  if (!libraries.Open(_libraries, _why)) return nullptr;
  auto api = std::make_unique<Api>();
// The field's name doubles as the symbol to look up, and the first one not found drops the whole
// table, so a returned Api has every entry bound.
#define RICOCHET_AV_BIND(name) \
  if (!libraries.Bind(api->name, #name, _why)) return nullptr;
  RICOCHET_AV_FUNCTIONS(RICOCHET_AV_BIND)
#undef RICOCHET_AV_BIND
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
  // The load is not tried again: after a failure each later call copies out the reason kept from
  // the first.
  if (!api) _why = "video libraries unavailable: " + failure;
  return api.get();
}

}  // namespace eng::av
