/*
 * Times a fixed arena scene in which a ball is launched at a triangle of skittles, either
 * peer-style or the game's own. RunBenchCommand checks the arguments, RunArenaBench steps the
 * world shot by shot and then optionally at rest, and ToJson turns the raw samples into one line.
 * Physics and ray time are summed on the side while the frames run, so the result can split a mean
 * frame into physics, rays and the remainder. The running sums must be read before the idle part,
 * which would add to them.
 */
#include "scenes/arena_bench/arena_bench.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <numeric>

#include "content/character_skins.h"
#include "content/skittle_template.h"
#include "engine/anim/animator_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/game_object.h"
#include "level/skittle.h"
#include "scenes/arena_bench/arena_bench_ball.h"
#include "scenes/arena_bench/arena_scenario.h"
#include "scenes/arena_bench/peer_skittle.h"
#include "scenes/frame_time_summary.h"

namespace scenes::arena_bench {
namespace {
using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time cannot distort a sample, and keeps
// fractions of a microsecond.
double MicrosSince(Clock::time_point _start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - _start).count();
}

// Two marks around the physics system (order 0): the time between them is the physics step
// with its contact reports, whatever the handlers of those reports do.
struct PhysicsClock {
  Clock::time_point start;
  // Summed over all steps and not reset between shots; ToJson divides it by the frame count.
  double micros = 0.0;
};
// The END = false mark stores the start and the END = true mark adds the time since. Both must
// point to the same PhysicsClock and run on either side of the physics system, or the sum means
// nothing.
template <bool END>
class PhysicsMark : public eng::FrameSystem {
 public:
  explicit PhysicsMark(PhysicsClock* _clock) : clock(_clock) {}
  void FixedStep(float) override {
    if constexpr (END)
      clock->micros += MicrosSince(clock->start);
    else
      clock->start = Clock::now();
  }

 private:
  PhysicsClock* clock;
};

// Owns the world and the scene for one run. The marks and the ball hold plain pointers to
// physicsClock and rayMicros inside this object, so it must not be moved or copied while in use.
class ArenaBench {
 public:
  ArenaBench(SkittleKind _kind, KnockPush _push) : kind(_kind) {
    // Layers are set up before any object is built, because the objects below are given these
    // layer numbers.
    eng::Layers::ResetToDefaults();
    wallLayer = eng::Layers::Add("Wall");
    floorLayer = eng::Layers::Add("Floor");
    ballLayer = eng::Layers::Add("Ball");
    skittleLayer = eng::Layers::Add("Skittle");
    // The ball has no gravity and a frozen height, so it needs no floor to rest on, and contacts
    // with it would only add work.
    eng::Layers::IgnoreCollision(ballLayer, floorLayer);
    world.CreateScene("ArenaBench");
    // One order before and one after the physics system, so the pair encloses it; another system
    // given the same orders could end up inside the measurement.
    world.AddSystem(std::make_unique<PhysicsMark<false>>(&physicsClock), eng::PhysicsWorld::ORDER - 1);
    world.AddSystem(std::make_unique<eng::PhysicsWorld>(), eng::PhysicsWorld::ORDER);
    world.AddSystem(std::make_unique<PhysicsMark<true>>(&physicsClock), eng::PhysicsWorld::ORDER + 1);
    world.AddSystem(std::make_unique<eng::AnimatorSystem>(), eng::AnimatorSystem::ORDER);
    // The skin catalogue the game's skittle template dresses itself from is content set-up (the
    // game builds it while loading), not frame work.
    if (kind == SkittleKind::GAME) content::CharacterSkins();
    eng::BuildScope scope;
    // Sunk by half its thickness so that its top face lies at height 0.
    StaticBox("Floor", {0.0f, -0.5f * FLOOR_SIZE.y, 0.0f}, FLOOR_SIZE, 0.0f, floorLayer);
    for (const Box& w : WALLS) StaticBox("Wall", w.centre, w.size, w.yawDegrees, wallLayer);
    // A block's x and y are its place on the floor plan and its z is the yaw in degrees. The unit
    // cube is centred at 0.5 so that it stands on the floor.
    for (const glm::vec3& b : BLOCKS) StaticBox("Block", {b.x, 0.5f, b.y}, glm::vec3(1.0f), b.z, wallLayer);
    eng::GameObject* go = eng::GameObject::Create("Ball");
    go->layer = ballLayer;
    go->transform.SetPosition(BALL_START);
    go->AddComponent<eng::SphereCollider>()->radius = BALL_RADIUS;
    auto* body = go->AddComponent<eng::Rigidbody>();
    body->mass = BALL_MASS;
    body->useGravity = false;
    body->constraints = eng::Freeze::POSITION_Y;
    ball = go->AddComponent<ArenaBenchBall>();
    ball->wallLayer = wallLayer;
    // The ball adds its ray time to this bench's sum.
    ball->rayMicros = &rayMicros;
    // Only game skittles under the scenario rule are pushed by the ball; under the game rule their
    // own knock-down does it.
    ball->pushGameSkittles = kind == SkittleKind::GAME && _push == KnockPush::SCENARIO;
  }

  // Everything of the last shot goes; ten fresh skittles stand in the triangle.
  void NewSkittles() {
    // Null before the first shot, when there is nothing to clear.
    if (shotRoot) {
      shotRoot->SetActive(false);  // out of the simulation at once, freed at the end of the frame
      eng::Destroy(shotRoot);
    }
    eng::BuildScope scope;
    shotRoot = eng::GameObject::Create("Shot");
    for (const glm::vec2& at : SKITTLES) {
      if (kind == SkittleKind::PEER) {
        CreatePeerSkittle(&shotRoot->transform, {at.x, SKITTLE_CENTRE_Y, at.y}, skittleLayer);
      } else {
        // The game's skittle stands on its feet: its origin is on the floor, its centre 1 above.
        eng::GameObject* s = content::CreateSkittle(&shotRoot->transform);
        s->transform.SetPosition({at.x, SKITTLE_CENTRE_Y - 0.5f * SKITTLE_HEIGHT, at.y});
      }
    }
  }

  // Knocked this shot: the peer-style ones are gone (their ragdolls took their place), so the
  // ball counts them; the game's own stay, activated.
  int Knocked() const {
    if (kind == SkittleKind::PEER) return ball->Knocks();
    // Game skittles are direct children of shotRoot, so NewSkittles must have run before this
    // count.
    int n = 0;
    for (eng::Transform* t : shotRoot->transform.Children())
      if (auto* s = t->gameObject->GetComponent<level::Skittle>(); s && s->IsActivate()) ++n;
    return n;
  }

  eng::World world;
  ArenaBenchBall* ball = nullptr;
  PhysicsClock physicsClock;
  double rayMicros = 0.0;

 private:
  // Adds a collider but no rigidbody, so the box stays where it is put. The yaw turns it about the
  // vertical axis.
  void StaticBox(const char* _name, glm::vec3 _centre, glm::vec3 _size, float _yaw, int _layer) {
    eng::GameObject* go = eng::GameObject::Create(_name);
    go->layer = _layer;
    go->transform.SetPosition(_centre);
    go->transform.SetEulerAngles({0.0f, _yaw, 0.0f});
    go->AddComponent<eng::BoxCollider>()->size = _size;
  }

  SkittleKind kind;
  int wallLayer = -1, floorLayer = -1, ballLayer = -1, skittleLayer = -1;
  eng::GameObject* shotRoot = nullptr;
};

using Summary = FrameTimeSummary;
// Takes its own copy, so the samples in the result stay intact for the caller.
Summary Summarise(std::vector<double> _v) { return SummariseFrameTimes(std::move(_v)); }

const char* KindName(SkittleKind _k) { return _k == SkittleKind::PEER ? "peer" : "game"; }

}  // namespace

// Plays _shots shots of FRAMES_PER_SHOT frames each, then _idleFrames frames at rest if that is
// above 0. Each sample is the wall time of one frame in microseconds.
ArenaBenchResult RunArenaBench(SkittleKind _skittles, int _shots, int _idleFrames, KnockPush _push) {
  ArenaBenchResult out;
  out.skittles = _skittles;
  // Peer skittles have no knock-down of their own, so the result records the scenario push
  // whatever was asked for.
  out.push = _skittles == SkittleKind::PEER ? KnockPush::SCENARIO : _push;
  ArenaBench bench(_skittles, out.push);
  const auto runStart = Clock::now();
  // Reserved up front so that growing the vector does not add to totalSeconds.
  out.frameMicros.reserve(static_cast<size_t>(_shots * FRAMES_PER_SHOT));
  for (int shot = 0; shot < _shots; ++shot) {
    for (int frame = 0; frame < FRAMES_PER_SHOT; ++frame) {
      const auto start = Clock::now();
      // Rebuilding the skittles and launching the ball fall inside the timed part, so the first
      // frame of each shot carries that cost and can show up in the maximum.
      if (frame == 0) {
        bench.NewSkittles();
        // The angles repeat after SHOTS shots, so a longer run replays the same series.
        bench.ball->Launch(SHOT_ANGLES[static_cast<size_t>(shot % SHOTS)]);
      }
      bench.world.Step(STEP);
      out.frameMicros.push_back(MicrosSince(start));
    }
    // Counted before the next shot begins, because NewSkittles discards the skittles that this
    // reads.
    out.knocked.push_back(bench.Knocked());
  }
  out.totalSeconds = std::chrono::duration<double>(Clock::now() - runStart).count();
  // Copied before the idle part: the marks keep adding during those steps, while ToJson divides by
  // the shot frames alone.
  out.physicsMicros = bench.physicsClock.micros;
  out.rayMicros = bench.rayMicros;
  out.rayHits = bench.ball->RayHits();
  // The scene on its own: ten standing skittles, the ball at rest. The first frames (the new
  // skittles' first update and settling) are not counted.
  if (_idleFrames > 0) {
    bench.NewSkittles();
    bench.ball->Park();
    constexpr int SETTLE_FRAMES = 30;
    // These frames are stepped but not sampled.
    for (int i = 0; i < SETTLE_FRAMES; ++i) bench.world.Step(STEP);
    for (int i = 0; i < _idleFrames; ++i) {
      const auto start = Clock::now();
      bench.world.Step(STEP);
      out.idleFrameMicros.push_back(MicrosSince(start));
    }
  }
  return out;
}

// Physics and ray times are sums over the run and become means per frame here. What is left of the
// mean frame is reported as game time: a mean of 900 with 500 of physics and 100 of rays gives
// 300. It is held at 0 or above, in case the parts add up to more than the mean.
std::string ToJson(const ArenaBenchResult& _r) {
  const Summary f = Summarise(_r.frameMicros);
  const Summary idle = Summarise(_r.idleFrameMicros);
  // At least 1, so a run without shots does not divide by zero.
  const double frames = static_cast<double>(std::max<size_t>(_r.frameMicros.size(), 1));
  const double physics = _r.physicsMicros / frames, rays = _r.rayMicros / frames;
  std::string knocked;
  // Puts a comma before every entry but the first: counts 3 and 7 become 3,7.
  for (size_t i = 0; i < _r.knocked.size(); ++i) knocked += fmt::format("{}{}", i ? "," : "", _r.knocked[i]);
  // Doubled braces print as single ones. The arguments fill the placeholders by position, so a new
  // field needs its value at the same place in the list.
  return fmt::format(
      "{{\"bench\":\"arena\",\"skittles\":\"{}\",\"frames\":{},\"mean_us\":{:.1f},\"median_us\":{:.1f},"
      "\"p95_us\":{:.1f},\"max_us\":{:.1f},\"total_s\":{:.3f},\"knocked\":[{}],\"physics_us\":{:.1f},"
      "\"rays_us\":{:.1f},\"game_us\":{:.1f},\"ray_hits\":{},\"idle_frames\":{},\"idle_mean_us\":{:.1f},"
      "\"idle_median_us\":{:.1f},\"push\":\"{}\"}}",
      KindName(_r.skittles), _r.frameMicros.size(), f.mean, f.median, f.p95, f.max, _r.totalSeconds, knocked, physics,
      rays, std::max(0.0, f.mean - physics - rays), _r.rayHits, _r.idleFrameMicros.size(), idle.mean, idle.median,
      _r.push == KnockPush::SCENARIO ? "scenario" : "game");
}

// Returns 0 after a run and 2 for an argument it does not accept, with the reason on stderr; the
// result line goes to stdout.
int RunBenchCommand(const std::string& _name, const std::string& _skittles, const std::string& _push) {
  if (_name != "arena") {
    std::fprintf(stderr, "--bench: unknown benchmark '%s' (there is: arena)\n", _name.c_str());
    return 2;
  }
  if (_skittles != "peer" && _skittles != "game") {
    std::fprintf(stderr, "--skittles: expected peer or game, not '%s'\n", _skittles.c_str());
    return 2;
  }
  // The push may be left empty: game skittles then use their own knock-down, and peer ones the
  // scenario push.
  if (!_push.empty() && _push != "game" && _push != "scenario") {
    std::fprintf(stderr, "--push: expected game or scenario, not '%s'\n", _push.c_str());
    return 2;
  }
  if (_push == "game" && _skittles != "game") {
    std::fprintf(stderr, "--push game: only the game's own skittles (--skittles game) have a knock-down of their own\n");
    return 2;
  }
  // Keeps messages below warning level off the console while the benchmark runs.
  eng::Log::SetConsoleLevel(eng::LogLevel::WARNING);
  // Ten shots, then 300 idle frames.
  const ArenaBenchResult r = RunArenaBench(_skittles == "game" ? SkittleKind::GAME : SkittleKind::PEER, 10, 300,
                                           _push == "scenario" ? KnockPush::SCENARIO : KnockPush::GAME);
  std::printf("%s\n", ToJson(r).c_str());
  std::fflush(stdout);
  return 0;
}

}  // namespace scenes::arena_bench
