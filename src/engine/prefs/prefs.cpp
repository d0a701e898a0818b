#include "engine/prefs/memory_prefs_store.h"

namespace eng {
namespace {
PrefsStore* store = nullptr;
}

void Prefs::SetStore(PrefsStore* _store) { store = _store; }

PrefsStore& Prefs::Store() {
  // Code that runs without an app (engine tests) still gets a working store.
  static MemoryPrefsStore fallback;
  return store ? *store : fallback;
}

}  // namespace eng
