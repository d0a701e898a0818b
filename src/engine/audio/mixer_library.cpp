/*
 * Loads SDL_mixer at run time and fills a table of its functions, once per process; success or
 * failure is remembered for later calls.
 */
#include "engine/audio/mixer_library.h"

#include <memory>
#include <mutex>

#include "engine/core/log.h"
#include "engine/core/runtime_library.h"

namespace eng::mixer {

const Api* Shared(std::string& _why) {
  static std::once_flag once;
  static std::unique_ptr<Api> api;
  static std::string failure;
  std::call_once(once, [] {
    RuntimeLibraries library;
    auto loaded = std::make_unique<Api>();
    bool ok = library.Open({"libSDL2_mixer-2.0.so.0"}, failure);  // the soname of every SDL_mixer 2
// The && skips the remaining lookups after the first failure, so a partly filled table is never
// published.
#define RICOCHET_MIXER_BIND(name) ok = ok && library.Bind(loaded->name, #name, failure);
    RICOCHET_MIXER_FUNCTIONS(RICOCHET_MIXER_BIND)
#undef RICOCHET_MIXER_BIND
    if (ok)
      api = std::move(loaded);
    else
      Log::Warning("AUDIO", "the sound mixer library is unavailable ({}); carrying on silently", failure);
  });
  // Outside the call_once, so later callers get the reason as well as the first.
  if (!api) _why = "no sound mixer: " + failure;
  return api.get();
}

}  // namespace eng::mixer
