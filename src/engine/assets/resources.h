#pragma once
// Resources by path: `LoadJson("Levels/LevelData3")` reads <root>/Resources/Levels/LevelData3.json.
// Failures are results: the caller gets nothing and the log says why.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace eng::Resources {

void SetRoot(const std::string& _assetsDir);
const std::string& Root();
// Full path of a resource file (with its extension).
std::string PathOf(const std::string& _resourcePath, const std::string& _extension = ".json");
// The parsed file; nullopt (and a "RESOURCES: " log line) when missing or not JSON.
std::optional<nlohmann::json> LoadJson(const std::string& _resourcePath);
std::optional<std::string> LoadText(const std::string& _resourcePath, const std::string& _extension);
// Number of files directly in a resource folder ("Levels"), optionally with one extension.
int CountInFolder(const std::string& _folder, const std::string& _extension = ".json");

}  // namespace eng::Resources
