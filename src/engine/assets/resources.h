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
// Largest resource file read, in bytes: assets are small, and a damaged or hostile folder (a link
// to a device, a huge file) must not make the game read without end.
inline constexpr size_t MAX_FILE_BYTES = 4u << 20;

// The file's bytes, or nullopt with the reason in `_why` (missing, not a regular file, larger than
// MAX_FILE_BYTES, unreadable). Logs nothing: the caller says what the file was for.
std::optional<std::string> ReadFile(const std::string& _resourcePath, const std::string& _extension, std::string& _why);
// As ReadFile, parsed as JSON; "not valid JSON" is one more reason.
std::optional<nlohmann::json> ReadJson(const std::string& _resourcePath, std::string& _why);

// The parsed file; nullopt (and a "RESOURCES: " log line) when missing or not JSON.
std::optional<nlohmann::json> LoadJson(const std::string& _resourcePath);
std::optional<std::string> LoadText(const std::string& _resourcePath, const std::string& _extension);
// Number of files directly in a resource folder ("Levels"), optionally with one extension.
int CountInFolder(const std::string& _folder, const std::string& _extension = ".json");

}  // namespace eng::Resources
