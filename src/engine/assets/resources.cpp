#include "engine/assets/resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace eng::Resources {
namespace fs = std::filesystem;
namespace {
std::string root = RICOCHET_SOURCE_ASSETS;

// Resource paths come from data; keep them inside the Resources folder.
bool SafeRelative(const std::string& _p) {
  fs::path p(_p);
  if (p.is_absolute()) return false;
  for (auto& part : p)
    if (part == "..") return false;
  return true;
}
}  // namespace

void SetRoot(const std::string& _assetsDir) { root = _assetsDir; }
const std::string& Root() { return root; }

std::string PathOf(const std::string& _resourcePath, const std::string& _extension) {
  return (fs::path(root) / "Resources" / (_resourcePath + _extension)).string();
}

std::optional<std::string> LoadText(const std::string& _resourcePath, const std::string& _extension) {
  if (!SafeRelative(_resourcePath)) {
    Log::Error("RESOURCES", "refused resource path '{}': it leaves the resources folder", _resourcePath);
    return std::nullopt;
  }
  std::string path = PathOf(_resourcePath, _extension);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("RESOURCES", "missing resource {}", path);
    return std::nullopt;
  }
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::optional<nlohmann::json> LoadJson(const std::string& _resourcePath) {
  auto text = LoadText(_resourcePath, ".json");
  if (!text) return std::nullopt;
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded()) {
    Log::Error("RESOURCES", "{} is not valid JSON", PathOf(_resourcePath));
    return std::nullopt;
  }
  return j;
}

int CountInFolder(const std::string& _folder, const std::string& _extension) {
  if (!SafeRelative(_folder)) return 0;
  fs::path dir = fs::path(root) / "Resources" / _folder;
  std::error_code ec;
  int n = 0;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (std::error_code fileError; it->is_regular_file(fileError) &&
                                    (_extension.empty() || it->path().extension() == _extension))
      ++n;
  return n;
}

}  // namespace eng::Resources
