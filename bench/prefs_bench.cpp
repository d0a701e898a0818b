// Cost of the preferences store: a durable write (one synced transaction), a cached read, and
// opening a file with a few hundred values (integrity check included).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/prefs/sqlite_prefs_store.h"

namespace {
namespace fs = std::filesystem;

// mkdtemp replaces the six X's in place, so the pattern is a mutable string that holds the new
// directory's path after the call.
fs::path FreshDir() {
  std::string pattern = (fs::temp_directory_path() / "ricochet-bench-XXXXXX").string();
  return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path();
}

void BM_PrefsWrite(benchmark::State& _state) {
  fs::path dir = FreshDir();
  auto store = eng::SqlitePrefsStore::Open((dir / "prefs.sqlite3").string());
  int money = 0;
  // The pre-increment makes each pass store a new value (1, 2, 3 and so on), so no write repeats
  // the one before.
  for (auto _ : _state) store->SetInt("RicochetMoney", ++money);
  // Let go of the store before its directory is deleted.
  store.reset();
  fs::remove_all(dir);
}
BENCHMARK(BM_PrefsWrite)->Unit(benchmark::kMicrosecond);

void BM_PrefsRead(benchmark::State& _state) {
  fs::path dir = FreshDir();
  auto store = eng::SqlitePrefsStore::Open((dir / "prefs.sqlite3").string());
  for (int i = 0; i < 300; ++i) store->SetInt("RicochetKey" + std::to_string(i), i);
  // Built outside the loop so that making the string is not timed.
  const std::string name = "RicochetKey150";
  for (auto _ : _state) benchmark::DoNotOptimize(store->GetInt(name, 0));
  store.reset();
  fs::remove_all(dir);
}
BENCHMARK(BM_PrefsRead);

void BM_PrefsOpen(benchmark::State& _state) {
  fs::path dir = FreshDir();
  std::string path = (dir / "prefs.sqlite3").string();
  {
    // The inner scope ends this store before the timed opens begin.
    auto store = eng::SqlitePrefsStore::Open(path);
    for (int i = 0; i < 300; ++i) store->SetString("RicochetKey" + std::to_string(i), std::string(40, 'v'));
  }
  // The temporary result dies at the end of each pass, so its destruction is timed too.
  for (auto _ : _state) benchmark::DoNotOptimize(eng::SqlitePrefsStore::Open(path));
  fs::remove_all(dir);
}
BENCHMARK(BM_PrefsOpen)->Unit(benchmark::kMillisecond);

}  // namespace
