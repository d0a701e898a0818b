// libFuzzer target: whatever bytes lie in prefs.sqlite3 when the game starts. The store must open
// them (moving a damaged file aside and starting fresh), read and write values that reach the file,
// and close, never crashing or tripping a sanitizer.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/sqlite_prefs_store.h"

namespace {
namespace fs = std::filesystem;

// One directory per fuzzing process, in memory when the machine has /dev/shm: each input is
// written there as the database file, and everything the store leaves is removed after it.
const fs::path& WorkDir() {
  static const fs::path dir = [] {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "ricochet-prefs-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    eng::Log::SetConsoleLevel(eng::LogLevel::ERROR);
    std::atexit([] { fs::remove_all(WorkDir()); });
    return fs::path(pattern);
  }();
  return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
  const fs::path& dir = WorkDir();
  const fs::path db = dir / "prefs.sqlite3";
  {
    std::ofstream out(db, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(_data), static_cast<std::streamsize>(_size));
  }
  {
    auto store = eng::SqlitePrefsStore::Open(db.string());
    if (!store) std::abort();  // a file we can write always gives a store
    // What the game reads at start, then one of each write.
    (void)store->GetInt("RicochetLevel", 0);
    (void)store->GetInt("RicochetCountKeys", 0);
    (void)store->GetFloat("RicochetPercentSkin", 0.0f);
    (void)store->GetString("RicochetName", "");
    (void)store->HasKey("RicochetMoney");
    store->SetInt("RicochetLevel", 4);
    store->SetFloat("RicochetPercentSkin", 0.5f);
    store->SetString("RicochetName", "fuzz");
    store->DeleteKey("RicochetMoney");
    if (store->GetInt("RicochetLevel", 0) != 4) std::abort();
    // Whatever was there, the store now keeps what it is given: a file it could never write would
    // lose every later run's progress.
    if (store->UnsavedCount() != 0) std::abort();
  }
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
  return 0;
}
