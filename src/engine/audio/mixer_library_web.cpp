// The browser build links SDL_mixer into the module (there are no shared libraries to open), so
// the table points at the linked functions and is never missing.
#include "engine/audio/mixer_library.h"

namespace eng::mixer {

const Api* Shared(std::string&) {
  static const Api api = [] {
    Api a;
#define RICOCHET_MIXER_LINKED(name) a.name = &::name;
    RICOCHET_MIXER_FUNCTIONS(RICOCHET_MIXER_LINKED)
#undef RICOCHET_MIXER_LINKED
    return a;
  }();
  return &api;
}

}  // namespace eng::mixer
