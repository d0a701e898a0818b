// Built by the SetKeyRefuses tests, not by a test program: with STORED_TYPE one of the types the
// key store has no slot for, SaveManager::SetKey must stop the build with its message; with int
// (the control) the same file builds, so the failure is the type's and nothing else's.
#include <cstddef>
#include <cstdint>

#include "core/save_manager.h"

void StoreOne() { Lumo::Save::SaveManager::SetKey("Count", static_cast<STORED_TYPE>(1)); }
