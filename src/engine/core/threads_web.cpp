/*
 * Reports that no thread can be started, whoever is asking.
 */
#include "engine/core/threads.h"

namespace eng {

bool ThreadsAvailable() { return false; }

}  // namespace eng
