#pragma once
// Shared libraries opened while the game runs rather than linked: for backends a run may never
// use (a headless run plays no sound and decodes no video), so their libraries, and everything
// those pull in, cost nothing until then, and a machine without them still starts the game.
#include <string>
#include <vector>

namespace eng {

class RuntimeLibraries {
 public:
  // Opens every one of `_names` (sonames or paths); false with the loader's reason in `_why`
  // when one cannot be opened. What was opened stays loaded for the life of the process.
  bool Open(const std::vector<std::string>& _names, std::string& _why);
  // The address of `_symbol` in the first of the libraries that exports it, or nullptr.
  void* Find(const char* _symbol) const;
  // Points `_function` at `_symbol`; false with the reason in `_why` when none exports it.
  template <typename F>
  bool Bind(F*& _function, const char* _symbol, std::string& _why) const {
    _function = reinterpret_cast<F*>(Find(_symbol));
    if (!_function) _why = std::string("no function ") + _symbol + " in " + Names();
    return _function != nullptr;
  }

 private:
  std::string Names() const;
  std::vector<std::string> names;
  std::vector<void*> handles;
};

}  // namespace eng
