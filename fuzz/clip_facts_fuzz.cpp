// libFuzzer target: whatever bytes lie in the cache's clip-facts.txt. Finding a clip's facts must
// give them or nothing, never a crash, a sanitizer report or a hang; keeping new facts must
// replace whatever was there with a file that reads them back exactly.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/video/clip_facts_cache.h"

namespace {
namespace fs = std::filesystem;

// One directory per fuzzing process (in memory when the machine has /dev/shm), with a stand-in
// clip whose facts are looked up and kept.
const fs::path& WorkDir() {
  static const fs::path dir = [] {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "ricochet-clip-facts-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    eng::Log::SetConsoleLevel(eng::LogLevel::ERROR);
    std::ofstream(fs::path(pattern) / "strike.webm") << "a clip's bytes";
    std::atexit([] { fs::remove_all(WorkDir()); });
    return fs::path(pattern);
  }();
  return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
  const fs::path& dir = WorkDir();
  const fs::path cache = dir / "cache";
  fs::create_directories(cache);
  {
    std::ofstream out(cache / "clip-facts.txt", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(_data), static_cast<std::streamsize>(_size));
  }
  const std::string clip = (dir / "strike.webm").string();
  eng::ClipFacts::UseCacheDir(cache.string());
  (void)eng::ClipFacts::Find(clip);
  (void)eng::ClipFacts::Find((dir / "gone.webm").string());
  const eng::ClipFacts::Facts kept{320, 568, 30.0, 2.5, 75};
  eng::ClipFacts::Keep(clip, kept);
  eng::ClipFacts::UseCacheDir(cache.string());  // as the next start-up finds it
  auto back = eng::ClipFacts::Find(clip);
  if (!back || back->width != kept.width || back->height != kept.height || back->frameRate != kept.frameRate ||
      back->length != kept.length || back->frameCount != kept.frameCount)
    std::abort();
  eng::ClipFacts::UseCacheDir("");
  std::error_code ec;
  fs::remove_all(cache, ec);
  return 0;
}
