#pragma once
// `ricochet --bench arena [--skittles game]`: the arena benchmark scenario built in-process with
// the engine's own components and run headless, frame by frame, with one JSON line as the result.
//
// The frame timed is World::Step for one 1/60 s step: the physics step and its contact reports
// (knocks included), the game code (every Update, the animators, the ragdolls replacing knocked
// skittles, the next shot's set-up), and the five aim rays, whose time is also given on its own.
#include <string>
#include <vector>

namespace scenes::arena_bench {

enum class SkittleKind {
  PEER,  // one sleeping capsule each, a six-body ragdoll once the ball touches it
  GAME,  // the game's own skittle template and knock-down
};

// What a skittle the ball knocks is given: the game's own knock-down, or the scenario's push
// (every ragdoll part the ball's direction and speed, as the peer-style skittles get).
enum class KnockPush { GAME, SCENARIO };

struct ArenaBenchResult {
  SkittleKind skittles = SkittleKind::PEER;
  KnockPush push = KnockPush::SCENARIO;
  std::vector<double> frameMicros;  // wall time of every frame of the run
  std::vector<int> knocked;         // skittles knocked down per shot
  double physicsMicros = 0.0;       // summed over the run: the steps and their contact reports
  double rayMicros = 0.0;           // summed over the run: the aim rays
  long long rayHits = 0;
  double totalSeconds = 0.0;
  // Frames with ten standing skittles and the ball at rest, no rays (the scene's own cost).
  std::vector<double> idleFrameMicros;
};

// Runs `_shots` shots of the scenario (10 in the benchmark; fewer in tests). Peer-style skittles
// always get the scenario's push.
ArenaBenchResult RunArenaBench(SkittleKind _skittles, int _shots = 10, int _idleFrames = 300,
                               KnockPush _push = KnockPush::GAME);

// {"bench":"arena","skittles":..,"frames":..,"mean_us":..,"median_us":..,"p95_us":..,"max_us":..,
//  "total_s":..,"knocked":[..],"physics_us":..,"rays_us":..,"game_us":..,"ray_hits":..,
//  "idle_frames":..,"idle_mean_us":..,"idle_median_us":..,"push":..}; the *_us splits are means per frame.
std::string ToJson(const ArenaBenchResult& _result);

// The command: `_name` must be "arena", `_skittles` "peer" or "game", `_push` empty (the
// skittles' own), "scenario", or "game" with the game's skittles. Prints the JSON line to stdout
// and returns 0, or prints one line to stderr and returns 2.
int RunBenchCommand(const std::string& _name, const std::string& _skittles, const std::string& _push = "");

}  // namespace scenes::arena_bench
