#include "engine/input/sdl_event_hook.h"

#include <utility>
#include <vector>

namespace eng {
namespace {
struct Entry {
  int id;
  SdlEventListener listener;  // empty once removed; swept when nobody is dispatching
};
std::vector<Entry>& Listeners() {
  static std::vector<Entry> listeners;
  return listeners;
}
int nextId = 1;
int dispatchDepth = 0;

void Sweep() {
  auto& l = Listeners();
  std::erase_if(l, [](const Entry& e) { return !e.listener; });
}
}  // namespace

int AddSdlEventListener(SdlEventListener _listener) {
  if (!_listener) return 0;
  int id = nextId++;
  Listeners().push_back({id, std::move(_listener)});
  return id;
}

void RemoveSdlEventListener(int _id) {
  for (Entry& e : Listeners())
    if (e.id == _id) e.listener = nullptr;
  if (dispatchDepth == 0) Sweep();
}

void DispatchSdlEvent(const SDL_Event& _event) {
  ++dispatchDepth;
  // By index and by copy: a listener may add or remove listeners while it runs.
  for (size_t i = 0; i < Listeners().size(); ++i) {
    SdlEventListener listener = Listeners()[i].listener;
    if (listener) listener(_event);
  }
  if (--dispatchDepth == 0) Sweep();
}

}  // namespace eng
