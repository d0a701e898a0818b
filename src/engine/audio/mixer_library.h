#pragma once
// SDL_mixer's functions, looked up in its shared library when a sound device is first opened
// instead of linked: it pulls in a synthesiser, codecs and sound servers (a fifth of the game's
// dynamic linking), which a headless run never uses. Without it the game plays silently.
// Engine-internal: only the audio system calls through the table.
#include <SDL_mixer.h>

#include <string>

namespace eng::mixer {

#define RICOCHET_MIXER_FUNCTIONS(X)                                                                     \
  X(Mix_OpenAudioDevice) X(Mix_CloseAudio) X(Mix_AllocateChannels) X(Mix_QuickLoad_RAW) X(Mix_FreeChunk) \
  X(Mix_PlayChannel) X(Mix_HaltChannel) X(Mix_Pause) X(Mix_Resume) X(Mix_Volume) X(Mix_MasterVolume) \
  X(Mix_SetPostMix)

struct Api {
#define RICOCHET_MIXER_FIELD(name) decltype(&::name) name = nullptr;
  RICOCHET_MIXER_FUNCTIONS(RICOCHET_MIXER_FIELD)
#undef RICOCHET_MIXER_FIELD
};

// The table, loaded on the first call; nullptr when the library is missing, said
// once in an "AUDIO:" warning, with the reason in `_why` on every failure.
const Api* Shared(std::string& _why);

}  // namespace eng::mixer
