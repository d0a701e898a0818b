#pragma once
// A UI event without arguments (a button's onClick, a window's close event): listeners run in the
// order they were added. A listener tied to an owner is skipped once the owner is destroyed.
#include <functional>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class UIEvent {
 public:
  void AddListener(std::function<void()> _listener) { listeners.push_back({false, nullptr, std::move(_listener)}); }
  void AddListener(Object* _owner, std::function<void()> _listener) {
    listeners.push_back({true, Ref<Object>(_owner), std::move(_listener)});
  }
  void RemoveAllListeners() { listeners.clear(); }
  size_t ListenerCount() const { return listeners.size(); }

  // Listeners added or removed by a listener take effect from the next call.
  void Invoke() {
    auto snapshot = listeners;
    for (auto& l : snapshot)
      if (!l.owned || l.owner != nullptr) l.func();
  }

 private:
  struct Listener {
    bool owned;
    Ref<Object> owner;
    std::function<void()> func;
  };
  std::vector<Listener> listeners;
};

}  // namespace eng
