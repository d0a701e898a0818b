#include "engine/time/process_clock.h"

#include <chrono>

namespace eng::ProcessClock {
namespace {
// Initialised with the program's other statics, before main.
const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();
}  // namespace

double SecondsSinceStart() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - programStart).count();
}

double UnixSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}
}  // namespace eng::ProcessClock
