/*
 * Builds an arena from random draws and keeps it only if level::arena_check::Check finds no
 * problem. GenerateArena seeds one Rng and passes it to TryGenerate for up to 100 attempts; the
 * walls, ball and skittles go in first, because blocks and then the key are tested against what
 * already stands. The draws share that single stream, so adding, removing or moving one changes
 * the arena a given seed yields. Floor points held in a glm::vec2 use y for the world's z, and the
 * ball starts at the low z end.
 */
#include "arena_generator.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <random>

#include "level/arena_check.h"
#include "level/arena_metrics.h"

namespace designer {
namespace {
using content::WALL_SIZE;

struct Rng {
  std::mt19937_64 g;
  explicit Rng(uint64_t _seed) : g(_seed) {}
  float Uniform(float _a, float _b) { return std::uniform_real_distribution<float>(_a, _b)(g); }
  int Int(int _a, int _bInclusive) { return std::uniform_int_distribution<int>(_a, _bInclusive)(g); }
  bool Chance(float _p) { return Uniform(0.0f, 1.0f) < _p; }
};

// Walls along the inside boundary of a width x depth rectangle centred on the origin.
void AddWalls(level::LevelData& _d, float _width, float _depth) {
  // Wall centres sit half a thickness outside the rectangle, so the inner faces lie on its edge.
  // Segments 3 long would tile a width of 9 with centres at -3, 0 and 3.
  const float t = WALL_SIZE.z * 0.5f;
  const float seg = WALL_SIZE.x;
  for (int side = 0; side < 2; ++side) {
    float z = side == 0 ? -_depth * 0.5f - t : _depth * 0.5f + t;
    for (float x = -_width * 0.5f + seg * 0.5f; x < _width * 0.5f; x += seg)
      _d.walls.push_back({{x, 0.0f, z}, {0.0f, 0.0f, 0.0f}});
  }
  for (int side = 0; side < 2; ++side) {
    float x = side == 0 ? -_width * 0.5f - t : _width * 0.5f + t;
    for (float z = -_depth * 0.5f + seg * 0.5f; z < _depth * 0.5f; z += seg)
      _d.walls.push_back({{x, 0.0f, z}, {0.0f, 90.0f, 0.0f}});
  }
}

// Returns offsets from the formation's centre; TryGenerate moves them into place. Below difficulty
// 0.25 only the row and the pins can be drawn.
std::vector<glm::vec2> Formation(Rng& _r, int _count, float _difficulty) {
  std::vector<glm::vec2> pts;
  const float gap = 1.3f;
  int kind = _r.Int(0, _difficulty < 0.25f ? 1 : 3);
  switch (kind) {
    case 0:  // a row across
      for (int i = 0; i < _count; ++i) pts.push_back({(static_cast<float>(i) - (_count - 1) * 0.5f) * gap, 0.0f});
      break;
    case 1: {  // pins: rows of 1, 2, 3, ... pointing at the ball
      int row = 0, placed = 0;
      while (placed < _count) {
        for (int i = 0; i <= row && placed < _count; ++i, ++placed)
          pts.push_back({(static_cast<float>(i) - row * 0.5f) * gap, static_cast<float>(row) * gap * 0.9f});
        ++row;
      }
      break;
    }
    case 2: {  // two groups on either side
      for (int i = 0; i < _count; ++i) {
        float side = (i % 2 == 0) ? -1.0f : 1.0f;
        // Four skittles fill one depth row, at x -2.2, 2.2, -3.5 and 3.5; the fifth starts the
        // next row, 1.3 further back.
        pts.push_back({side * (2.2f + static_cast<float>(i / 2 % 2) * gap), static_cast<float>(i / 4) * gap});
      }
      break;
    }
    default: {  // a loose cluster
      // Points too close to an earlier one are thrown away, so after 400 tries the cluster may
      // hold fewer than _count.
      for (int tries = 0; static_cast<int>(pts.size()) < _count && tries < 400; ++tries) {
        glm::vec2 p(_r.Uniform(-2.5f, 2.5f), _r.Uniform(-1.5f, 1.5f));
        bool ok = std::all_of(pts.begin(), pts.end(), [&](glm::vec2 q) { return glm::distance(p, q) >= gap; });
        if (ok) pts.push_back(p);
      }
    }
  }
  return pts;
}

std::optional<level::LevelData> TryGenerate(Rng& _r, float _difficulty) {
  level::LevelData d;
  const float width = (_difficulty > 0.35f && _r.Chance(0.6f)) ? 12.0f : 9.0f;
  const float depth = _difficulty < 0.2f ? 15.0f : (_r.Chance(0.5f) ? 15.0f : 18.0f);
  AddWalls(d, width, depth);
  const float hw = width * 0.5f, hd = depth * 0.5f;

  d.positionBall = {_r.Uniform(-hw + 1.5f, hw - 1.5f), content::BALL_RADIUS, -hd + 2.0f};

  // Three skittles at difficulty 0, eight at 1; 0.5 gives 3 + lround(2.5) = 6.
  const int count = 3 + static_cast<int>(std::lround(_difficulty * 5.0f));
  glm::vec2 centre(_r.Uniform(-hw + 3.0f, hw - 3.0f), _r.Uniform(0.5f, hd - 3.5f));
  for (glm::vec2 p : Formation(_r, count, _difficulty)) {
    glm::vec2 q = centre + p;
    q.x = std::clamp(q.x, -hw + 0.9f, hw - 0.9f);
    // The ball is at -hd + 2, so every skittle stays at least 3 units beyond it in z.
    q.y = std::clamp(q.y, -hd + 5.0f, hd - 0.9f);
    d.skittles.push_back({{q.x, 0.0f, q.y}, _r.Uniform(150.0f, 210.0f)});  // facing the ball, roughly
  }

  // Harder arenas put a long bar between the ball and the formation, so the way in is a bank shot.
  if (_difficulty > 0.4f) {
    glm::vec2 ball(d.positionBall.x, d.positionBall.z);
    glm::vec2 mid = glm::mix(ball, centre, 0.55f);
    float yaw = _r.Uniform(-20.0f, 20.0f);
    d.blocks.push_back({3, {mid.x, 0.0f, mid.y}, {0.0f, yaw, 0.0f}});
  }
  const int blocks = static_cast<int>(std::lround(_difficulty * 4.0f));
  // Only accepted blocks advance i; after 200 tries the arena goes on with fewer blocks than
  // planned.
  for (int i = 0, tries = 0; i < blocks && tries < 200; ++tries) {
    level::LevelData::BlockData b;
    b.id = _r.Int(0, content::BLOCK_KIND_COUNT - 1);
    b.position = {_r.Uniform(-hw + 1.2f, hw - 1.2f), 0.0f, _r.Uniform(-hd + 4.0f, hd - 1.2f)};
    b.rotation = {0.0f, b.id == 2 ? 45.0f * static_cast<float>(_r.Int(0, 7)) : _r.Uniform(0.0f, 90.0f), 0.0f};
    level::LevelData trial = d;
    trial.blocks.push_back(b);
    trial.positionKey = d.positionBall + glm::vec3(0, 0, 100);  // keep the key out of this check
    auto problems = level::arena_check::Check(trial);
    // Relies on the checker's messages for the key starting with "positionKey"; any other problem
    // rejects the block.
    bool onlyKey = std::all_of(problems.begin(), problems.end(),
                               [](const std::string& p) { return p.rfind("positionKey", 0) == 0; });
    if (onlyKey) {
      d.blocks.push_back(b);
      ++i;
    }
  }

  // The first key position that leaves the whole arena without problems ends the attempt;
  // otherwise the caller starts afresh.
  for (int tries = 0; tries < 200; ++tries) {
    d.positionKey = {_r.Uniform(-hw + 1.2f, hw - 1.2f), 0.6f, _r.Uniform(-hd + 4.0f, hd - 1.2f)};
    if (level::arena_check::Check(d).empty()) return d;
  }
  return std::nullopt;
}
}  // namespace

std::optional<level::LevelData> GenerateArena(uint64_t _seed, float _difficulty) {
  // The product wraps modulo 2^64, and the odd factor keeps different seeds different.
  Rng r(_seed * 0x9E3779B97F4A7C15ull + 17);
  _difficulty = std::clamp(_difficulty, 0.0f, 1.0f);
  for (int attempt = 0; attempt < 100; ++attempt)
    if (auto d = TryGenerate(r, _difficulty)) return d;
  return std::nullopt;
}

// With 45 arenas there are 15 levels: index 2 gives 0.16, index 3 drops back to about 0.06, and
// index 44 reaches 1.06, clamped to 1.
float DifficultyForIndex(int _index, int _count) {
  if (_count <= 1) return 0.0f;
  int levels = std::max(1, _count / 3);
  float level = static_cast<float>(_index / 3) / static_cast<float>(std::max(1, levels - 1));
  float sub = static_cast<float>(_index % 3) * 0.08f;
  return std::clamp(level * 0.9f + sub, 0.0f, 1.0f);
}

}  // namespace designer
