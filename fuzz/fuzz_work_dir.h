#pragma once
// What the file-reading fuzz targets share: one directory per fuzzing process (in memory when the
// machine has /dev/shm), removed at exit, with the log kept to errors; and each input written
// there as the file under test.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"

namespace fuzz {

// Made on the first call with `_name` in its folder name; the same folder on every later call.
inline const std::filesystem::path& WorkDir(const char* _name) {
  namespace fs = std::filesystem;
  static const fs::path dir = [_name] {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / (std::string("ricochet-") + _name + "-fuzz-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) std::abort();
    eng::Log::SetConsoleLevel(eng::LogLevel::ERROR);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(dir, ec);
    });
    return fs::path(pattern);
  }();
  return dir;
}

inline void WriteInput(const std::filesystem::path& _file, const uint8_t* _data, size_t _size) {
  std::ofstream out(_file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(_data), static_cast<std::streamsize>(_size));
}

}  // namespace fuzz
