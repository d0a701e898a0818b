#pragma once
// Multicast events. Callbacks run in subscription order; a subscription tied to an owner object
// is dropped once that object is destroyed, so a dead subscriber is never called.
#include <cassert>
#include <functional>
#include <vector>

#include "engine/core/object.h"

namespace eng {

template <typename... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  // A subscription that lives as long as the event.
  void Subscribe(Callback _callback) { subscribers.push_back({false, Ref<Object>(), std::move(_callback)}); }
  // A subscription that dies with `_owner` (usually the subscribing component).
  void Subscribe(Object* _owner, Callback _callback) {
    assert(_owner && "an owned subscription needs its owner; use Subscribe(callback) for none");
    subscribers.push_back({true, Ref<Object>(_owner), std::move(_callback)});
  }
  void Clear() { subscribers.clear(); }
  bool HasSubscribers() {
    Prune();
    return !subscribers.empty();
  }
  size_t Count() {
    Prune();
    return subscribers.size();
  }

  // Calls every live subscriber. Subscriptions added during the call wait for the next one.
  void Invoke(Args... _args) {
    Prune();
    if (subscribers.empty()) return;
    auto snapshot = subscribers;
    for (auto& s : snapshot) {
      if (s.owned && s.owner == nullptr) continue;
      s.callback(_args...);
    }
  }
  void operator()(Args... _args) { Invoke(_args...); }

 private:
  struct Subscriber {
    bool owned;
    Ref<Object> owner;
    Callback callback;
  };
  void Prune() {
    std::erase_if(subscribers, [](const Subscriber& s) { return s.owned && s.owner == nullptr; });
  }
  std::vector<Subscriber> subscribers;
};

}  // namespace eng
