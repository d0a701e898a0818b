/*
 * Maps resource paths to files under one shared root, which SetRoot changes for later calls.
 * ReadFile checks the path and reads with a size cap, and ReadJson parses what it returns.
 * LoadText and LoadJson wrap those two and turn the reason for a failure into a log line.
 */
#include "engine/assets/resources.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/readable_file.h"

namespace eng::Resources {
namespace fs = std::filesystem;
namespace {
std::string root = RICOCHET_SOURCE_ASSETS;

// Resource paths come from data; keep them inside the Resources folder.
bool SafeRelative(const std::string& _p) {
  fs::path p(_p);
  // Joining an absolute path with / would drop the root in front of it.
  if (p.is_absolute()) return false;
  // Compares whole parts without touching the disk: "a..b" passes, while "Levels/../x" is refused
  // though it stays inside.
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

std::optional<std::string> ReadFile(const std::string& _resourcePath, const std::string& _extension, std::string& _why) {
  if (!SafeRelative(_resourcePath)) {
    _why = "refused: the path leaves the resources folder";
    return std::nullopt;
  }
  ReadableFile::Problem problem;
  return ReadableFile::ReadAll(PathOf(_resourcePath, _extension), MAX_FILE_BYTES, problem, _why);
}

std::optional<nlohmann::json> ReadJson(const std::string& _resourcePath, std::string& _why) {
  auto text = ReadFile(_resourcePath, ".json", _why);
  if (!text) return std::nullopt;
  // With exceptions off, bad text gives a discarded value instead of a throw.
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded()) {
    _why = "not valid JSON";
    return std::nullopt;
  }
  return j;
}

std::optional<std::string> LoadText(const std::string& _resourcePath, const std::string& _extension) {
  std::string why;
  auto text = ReadFile(_resourcePath, _extension, why);
  if (!text) Log::Warning("RESOURCES", "{}: {}", PathOf(_resourcePath, _extension), why);
  return text;
}

std::optional<nlohmann::json> LoadJson(const std::string& _resourcePath) {
  std::string why;
  auto j = ReadJson(_resourcePath, why);
  if (!j) Log::Error("RESOURCES", "{}: {}", PathOf(_resourcePath), why);
  return j;
}

int CountInFolder(const std::string& _folder, const std::string& _extension) {
  if (!SafeRelative(_folder)) return 0;
  fs::path dir = fs::path(root) / "Resources" / _folder;
  std::error_code ec;
  int n = 0;
  // A missing folder sets ec at once and counts 0; an error midway ends the loop with the count so
  // far. The separate fileError lets one unreadable entry be skipped without ending it.
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (std::error_code fileError; it->is_regular_file(fileError) &&
                                    (_extension.empty() || it->path().extension() == _extension))
      ++n;
  return n;
}

}  // namespace eng::Resources
