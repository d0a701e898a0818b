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

#include "fuzz_work_dir.h"
#include "engine/video/clip_facts_cache.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
  // A stand-in clip whose facts are looked up and kept.
  const fs::path& dir = fuzz::WorkDir("clip-facts");
  if (!fs::exists(dir / "strike.webm")) std::ofstream(dir / "strike.webm") << "a clip's bytes";
  const fs::path cache = dir / "cache";
  fs::create_directories(cache);
  fuzz::WriteInput(cache / "clip-facts.txt", _data, _size);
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
