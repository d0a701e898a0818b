#pragma once
// Engine-internal: lets other engine modules see the raw SDL events the input system polls (the
// window takes resizes, F11 and F12). Not for game code, which never sees SDL. Pointer input for
// the UI is better read from eng::Input, which also carries injected input.
// Targets that see SDL only through the engine's libraries (tests) lack SDL's include folder.
#if __has_include(<SDL.h>)
#include <SDL.h>
#else
#include <SDL2/SDL.h>
#endif

#include <functional>

namespace eng {

using SdlEventListener = std::function<void(const SDL_Event&)>;

// Listeners are called on the main thread during InputSystem::BeginFrame, for every event, in
// the order they were added, after the input system has taken the event in. Returns an id for
// RemoveSdlEventListener. A listener may remove itself (or another) while being called.
int AddSdlEventListener(SdlEventListener _listener);
void RemoveSdlEventListener(int _id);

// Called by the input system for each polled event.
void DispatchSdlEvent(const SDL_Event& _event);

}  // namespace eng
