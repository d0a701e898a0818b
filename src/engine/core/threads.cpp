#include "engine/core/threads.h"

namespace eng {

bool ThreadsAvailable() { return true; }

}  // namespace eng
