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

#include "fuzz_work_dir.h"
#include "engine/prefs/sqlite_prefs_store.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
  // Each input is the database file; everything the store leaves is removed after it.
  const fs::path& dir = fuzz::WorkDir("prefs");
  const fs::path db = dir / "prefs.sqlite3";
  fuzz::WriteInput(db, _data, _size);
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
