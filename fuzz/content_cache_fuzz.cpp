// libFuzzer target: whatever bytes lie in a content cache file (the painted sprites, the
// synthesised sounds). Reading must give items or nothing, never a crash, a sanitizer report or a
// hang; whatever it gives must write and read back exactly.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/content_cache.h"
#include "engine/core/log.h"

namespace {
namespace fs = std::filesystem;

const fs::path& WorkDir() {
  static const fs::path dir = [] {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "ricochet-content-fuzz-XXXXXX").string();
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
  content::UseContentCache(dir.string());
  const fs::path file = dir / (std::string("sprites-") + content::ContentRecipesVersion() + ".bin");
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(_data), static_cast<std::streamsize>(_size));
  }
  // As a headless run reads it (heads only), then whole.
  auto heads = content::ReadCachedContent("sprites", 16);
  auto items = content::ReadCachedContent("sprites");
  if (items && !heads) std::abort();  // heads skip the checksums of what they do not read, never more
  if (items) {
    if (!content::WriteCachedContent("sprites", *items)) std::abort();
    auto back = content::ReadCachedContent("sprites");
    if (!back || back->size() != items->size()) std::abort();
    for (size_t i = 0; i < items->size(); ++i)
      if ((*back)[i].name != (*items)[i].name || (*back)[i].bytes != (*items)[i].bytes) std::abort();
  }
  content::UseContentCache("");
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
  return 0;
}
