#pragma once
// One arena (a sublevel): blocks to bounce off, skittles, walls, an optional key and the ball's
// start. Positions are offsets from the level holder's world position; rotations are world Euler
// angles in degrees. Stored as Resources "Levels/LevelData{N}", numbered from 0 without gaps.
#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace level {

class LevelData {
 public:
  struct BlockData {
    int id = 0;  // index into the spawner's block templates
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
  };
  struct SkittleData {
    glm::vec3 position{0.0f};
    float rotationAngle = 0.0f;  // degrees about the vertical axis
  };
  struct PosRotData {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
  };

  std::vector<BlockData> blocks;
  std::vector<SkittleData> skittles;
  std::vector<PosRotData> walls;
  std::vector<PosRotData> blackHoles;  // carried in the file; nothing is placed for them
  glm::vec3 positionBall{0.0f};
  glm::vec3 positionKey{0.0f};

  // Limits that keep a damaged or hostile file from building something absurd.
  static constexpr float MAX_COORDINATE = 100.0f;
  static constexpr size_t MAX_ENTRIES = 256;

  // Strict parse: every field present with the right type, finite numbers inside the limits and
  // block ids below `_blockKindCount`. On failure returns nullopt and says which field in `_error`.
  static std::optional<LevelData> FromJson(const nlohmann::json& _json, int _blockKindCount, std::string& _error);
  nlohmann::json ToJson() const;

  // Loads "Levels/LevelData{_index}" through the resources and applies the placement rules of
  // arena_check::CheckPlacement; a bad file (missing, not a regular file, too large, not JSON, a
  // field out of range, a ball outside the walls) logs "LEVEL: <file>: <why>" and gives nullopt.
  static std::optional<LevelData> Load(int _index, int _blockKindCount);
  static std::string ResourceName(int _index);
};

}  // namespace level
