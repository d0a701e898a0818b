#pragma once
// A reference that the scene or a template must set: missing, it logs an error in every build
// (so a release build never fails silently) and stops a debug build, where it is fixed.
#include <cassert>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace core {

// True when `_wired`; otherwise "<_tag>: <_what>" as an error line, then a failed assert.
inline bool WiringCheck(bool _wired, std::string_view _tag, std::string_view _what) {
  if (_wired) return true;
  eng::Log::Error(_tag, "{}", _what);
  assert(false && "a wiring check failed; see the error line above");
  return false;
}

// The component the scene handed over in `_ref`; nullptr (after the check's error) when none was.
template <typename T>
T* Wired(const eng::Ref<T>& _ref, std::string_view _tag, std::string_view _what) {
  T* handed = _ref.Get();
  WiringCheck(handed != nullptr, _tag, _what);
  return handed;
}

}  // namespace core
