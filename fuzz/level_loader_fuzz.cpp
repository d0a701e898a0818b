// libFuzzer target: an arena file as the game reads it (JSON text -> LevelData -> the placement
// rules of the arena check). Every input must end in an arena or a reason, never a crash, a
// sanitizer report or a hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "level/arena_check.h"
#include "level/arena_metrics.h"
#include "level/level_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
  static const bool quiet = [] {
    eng::Log::SetConsoleLevel(eng::LogLevel::ERROR);
    return true;
  }();
  (void)quiet;
  auto j = nlohmann::json::parse(_data, _data + _size, nullptr, false);
  if (j.is_discarded()) return 0;
  std::string error;
  auto arena = level::LevelData::FromJson(j, content::BLOCK_KIND_COUNT, error);
  if (!arena) return 0;
  // What the game does with a file it accepted: the placement rules, the designer's full check,
  // and writing it back out.
  level::arena_check::CheckPlacement(*arena);
  level::arena_check::Check(*arena);
  auto again = level::LevelData::FromJson(arena->ToJson(), content::BLOCK_KIND_COUNT, error);
  if (!again) __builtin_trap();  // an accepted arena must read back
  return 0;
}
