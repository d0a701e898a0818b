#pragma once
// The level designer's solvability check: for one arena, a shot (or two) found by the autoplayer's
// search that knocks down every skittle, each candidate verified by playing it headless with the
// real ball, skittle and wall templates built by the real spawner.
//
// The solver runs its own headless app (a scratch data directory, removed again), so it is meant
// for tools and tests: construct it while no other app exists.
#include <filesystem>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "autoplay/shot_tuning.h"
#include "level/level_data.h"

namespace eng {
class App;
}
namespace ball {
class MoveController;
}  // namespace ball
namespace level {
class LevelManager;
class Spawner;
}  // namespace level

namespace autoplay {

struct ArenaSolution {
  bool solved = false;
  // The directions that cleared the arena, in order (one or two); for an unsolved arena, the
  // best attempt found.
  std::vector<glm::vec2> shots;
  int skittles = 0;        // in the arena
  int standingAfter = 0;   // still standing after `shots` (0 when solved)
  int shotsSimulated = 0;  // candidate shots played to find it
};

struct SolverOptions {
  int firstShotCandidates = 6;   // best-ranked first shots to play
  int secondShotCandidates = 4;  // best-ranked second shots tried after each of them
};

class ArenaSolver {
 public:
  explicit ArenaSolver(ShotTuning _tuning = ShotTuning::Defaults(), SolverOptions _options = {});
  ~ArenaSolver();
  ArenaSolver(const ArenaSolver&) = delete;
  ArenaSolver& operator=(const ArenaSolver&) = delete;

  ArenaSolution Solve(const level::LevelData& _arena);

  // Plays one shot along `_direction` on the arena as it stands, through the time the level flow
  // would wait before its verdict; returns the skittles still standing.
  int PlayShot(glm::vec2 _direction);
  // Rebuilds `_arena` fresh: every skittle standing, the ball at its start.
  void Build(const level::LevelData& _arena);
  // What the level flow does before another attempt: fallen skittles go, the rest glide back.
  void PrepareNextAttempt();
  int Standing() const;

 private:
  std::vector<glm::vec3> StandingPositions() const;
  void StepSeconds(float _seconds);

  ShotTuning tuning;
  SolverOptions options;
  std::filesystem::path dataDir;
  std::unique_ptr<eng::App> app;
  level::Spawner* spawner = nullptr;
  ball::MoveController* ball = nullptr;
  level::LevelManager* flow = nullptr;
  int shotsSimulated = 0;
};

// One arena with a solver of its own.
ArenaSolution SolveArena(const level::LevelData& _arena, const ShotTuning& _tuning = ShotTuning::Defaults());

}  // namespace autoplay
