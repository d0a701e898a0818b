#pragma once
// A multicast callback without arguments that any thread may subscribe to, leave or raise.
// The analytics start-up raises it on the SDK's worker thread while the main thread enables and
// disables subscribers.
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace Nook {

class SharedEvent {
 public:
  using Callback = std::function<void()>;
  using Token = uint64_t;

  // Returns the token that Unsubscribe takes.
  Token Subscribe(Callback _callback);
  // Once this returns the callback is not running and never runs again, so a subscriber may
  // unsubscribe in its OnDisable and then be destroyed safely.
  void Unsubscribe(Token _token);
  bool HasSubscribers() const;

  // Calls the subscribers in subscription order. An exception escaping one is recorded as a crash
  // report; the others still run.
  void Invoke();

 private:
  mutable std::recursive_mutex mutex;  // a subscriber may subscribe or leave while being called
  std::vector<std::pair<Token, Callback>> subscribers;
  Token nextToken = 1;
};

}  // namespace Nook
