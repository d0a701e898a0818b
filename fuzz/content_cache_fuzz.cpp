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
#include "fuzz_work_dir.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
  const fs::path& dir = fuzz::WorkDir("content");
  content::UseContentCache(dir.string());
  const fs::path file = dir / (std::string("sprites-") + content::ContentRecipesVersion() + ".bin");
  fuzz::WriteInput(file, _data, _size);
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
