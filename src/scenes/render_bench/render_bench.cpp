/*
 * Times how much CPU a frame of a fixed arena costs and reports it as one JSON line.
 * RunRenderBenchCommand calls RunRenderBench, which sets up a world with the animator and render
 * systems, builds the scene, steps it untimed and then times each step together with the wait for
 * the GPU. The frame list travels in RenderBenchResult to ToJson, which condenses it. An empty
 * list is the sign that no context could be made. Motion depends only on the number of steps, so
 * runs with equal arguments draw the same frames.
 */
#include "scenes/render_bench/render_bench.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <numeric>

#include <glm/gtc/constants.hpp>

#include "ball/ball_factory.h"
#include "ball/ball_tuning.h"
#include "content/ball_skins.h"
#include "content/character_skins.h"
#include "content/environments.h"
#include "content/item_ball.h"
#include "content/skittle_template.h"
#include "content/wall_template.h"
#include "engine/anim/animator_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "level/arena_metrics.h"
#include "scenes/frame_time_summary.h"

namespace scenes::render_bench {
namespace {
// Simulated time per frame, fixed however long the drawing takes, so a slow machine renders the
// same poses as a fast one.
constexpr float STEP = 1.0f / 60.0f;

// The first authored arena's walls: three segments across each end, five down each side.
struct WallPlace {
  glm::vec3 position;
  float yawDegrees;
};
// Gives 2 x 3 + 2 x 5 = 16 segments, spaced 3 units apart. Those at z = ±7.75 keep yaw 0 and run
// along x; those at x = ±4.75 are turned by 90 degrees to run along z.
std::vector<WallPlace> Walls() {
  std::vector<WallPlace> out;
  for (float z : {-7.75f, 7.75f})
    for (float x : {-3.0f, 0.0f, 3.0f}) out.push_back({{x, 0.0f, z}, 0.0f});
  for (float x : {-4.75f, 4.75f})
    for (float z : {-6.0f, -3.0f, 0.0f, 3.0f, 6.0f}) out.push_back({{x, 0.0f, z}, 90.0f});
  return out;
}

// Ten skittles in a bowling triangle, apex toward the ball's end.
constexpr glm::vec2 SKITTLES[10] = {{0.0f, 1.0f},  {-0.7f, 2.2f}, {0.7f, 2.2f},  {-1.4f, 3.4f}, {0.0f, 3.4f},
                                    {1.4f, 3.4f},  {-2.1f, 4.6f}, {-0.7f, 4.6f}, {0.7f, 4.6f},  {2.1f, 4.6f}};

// The ball rolls round an ellipse inside the walls at about the game's shot speed, spinning as it
// rolls, so its shadow and highlights move every frame.
class RollingBall : public eng::Component {
 public:
  // Advances by STEP and not by a measured delta. Each step adds 9 / 60 / 3.2 = 0.047 radians, so
  // a lap takes about 134 steps, and the command's 20 warm-up and 120 timed frames cover a little
  // more than one. The path stays within x = ±3.2 and z = -6.5 to 1.5, inside the walls.
  void Update() override {
    angle += STEP * SPEED / RADIUS_X;
    glm::vec3 p(RADIUS_X * std::cos(angle), ball::BALL_RADIUS, -2.5f + RADIUS_Z * std::sin(angle));
    transform->SetPosition(p);
    // The spin is simply six times the path angle, there to keep the surface moving; it is not
    // derived from the distance rolled.
    transform->SetEulerAngles({glm::degrees(angle) * 6.0f, glm::degrees(angle), 0.0f});
  }

 private:
  static constexpr float SPEED = 9.0f;  // world units per second
  static constexpr float RADIUS_X = 3.2f, RADIUS_Z = 4.0f;
  float angle = 0.0f;
};

// Must run inside a BuildScope with a scene already created, as RunRenderBench does it. The arena
// is the parent of the walls and skittles, whose positions are written in world terms, so it has
// to stay at the origin.
void BuildScene() {
  eng::GameObject* sun = eng::GameObject::Create("Sun");
  sun->transform.SetEulerAngles({55.0f, -35.0f, 0.0f});  // as the game scene's
  sun->AddComponent<eng::Light>()->shadows = eng::LightShadows::SOFT;
  ball::CreateCameraRig(nullptr, glm::vec3(0.0f));

  eng::GameObject* arena = eng::GameObject::Create("Arena");
  content::CreateEnvironment(0, &arena->transform);
  for (const WallPlace& w : Walls()) {
    eng::GameObject* wall = content::CreateWall(&arena->transform);
    wall->transform.SetPosition(w.position);
    wall->transform.SetEulerAngles({0.0f, w.yawDegrees, 0.0f});
  }
  for (const glm::vec2& s : SKITTLES) {
    eng::GameObject* skittle = content::CreateSkittle(&arena->transform);
    skittle->transform.SetPosition({s.x, 0.0f, s.y});
    skittle->transform.SetEulerAngles({0.0f, 180.0f, 0.0f});  // facing the ball
  }
  // Takes the first skin of the catalogue, which must not be empty.
  const content::ItemBall& skin = *content::BallSkins().front();
  eng::GameObject* ballObject = eng::GameObject::Create("Ball");
  ballObject->AddComponent<eng::MeshFilter>()->mesh = skin.mesh.Get();
  ballObject->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(skin.material);
  ballObject->AddComponent<RollingBall>();
}

// Sums the CPU time of all threads of the process; time spent asleep does not count. Seconds and
// nanoseconds both become microseconds: 2 s and 500000 ns give 2000500. Only differences between
// two calls mean something here.
double ProcessCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

using Summary = FrameTimeSummary;
// Takes its own copy, so the caller's list keeps the order in which the frames were drawn.
Summary Summarise(std::vector<double> _v) { return SummariseFrameTimes(std::move(_v)); }
}  // namespace

// `_frames` should be at least 1, since an empty list is read as a missing context. The world
// lives only for this call, so the statistics, screenshot and size are taken before it returns.
RenderBenchResult RunRenderBench(int _width, int _height, int _frames, int _warmup, bool _gles,
                                 const std::string& _screenshot) {
  RenderBenchResult out;
  eng::World world;
  eng::WindowSettings settings;
  settings.width = _width;
  settings.height = _height;
  settings.hidden = true;
  settings.gles = _gles;
  world.AddSystem(std::make_unique<eng::AnimatorSystem>(), eng::AnimatorSystem::ORDER);
  auto* render = world.AddSystem(std::make_unique<eng::RenderSystem>(settings), eng::RenderSystem::ORDER);
  // Without a context nothing further can be built or drawn; the still empty result tells the
  // caller.
  if (render->IsNull()) return out;
  world.CreateScene("RenderBench");
  // The skin catalogues are content set-up (the game builds them while loading), not frame work.
  content::CharacterSkins();
  {
    eng::BuildScope scope;
    BuildScene();
  }
  // Past the first uploads and the shaders' first use.
  for (int i = 0; i < _warmup; ++i) world.Step(STEP);
  // Waits for the warm-up's remaining GPU work, which would otherwise be charged to the first
  // timed frame.
  render->Finish();
  out.frameMicros.reserve(static_cast<size_t>(_frames));
  for (int i = 0; i < _frames; ++i) {
    const double start = ProcessCpuMicros();
    world.Step(STEP);
    // Inside the timed span on purpose: Step alone may return with drawing still queued, and its
    // cost would slip into a later frame.
    render->Finish();
    out.frameMicros.push_back(ProcessCpuMicros() - start);
  }
  out.stats = render->LastSceneStats();
  // Comes after the loop, so reading back and writing the image does not enter the timings.
  if (!_screenshot.empty()) render->SaveScreenshot(_screenshot);
  // Reports the pixels really drawn, which can differ from the window size asked for on a
  // high-density display.
  render->GetWindow()->GetDrawableSize(out.width, out.height);
  return out;
}

std::string ToJson(const RenderBenchResult& _r) {
  // Doubled braces in the format string print as single ones. The times have one decimal, and
  // "frames" is the length of the list, not the number requested.
  const Summary f = Summarise(_r.frameMicros);
  return fmt::format(
      "{{\"bench\":\"render\",\"frames\":{},\"mean_us\":{:.1f},\"median_us\":{:.1f},\"p95_us\":{:.1f},"
      "\"triangles\":{},\"draw_calls\":{},\"width\":{},\"height\":{}}}",
      _r.frameMicros.size(), f.mean, f.median, f.p95, _r.stats.triangles, _r.stats.drawCalls, _r.width, _r.height);
}

int RunRenderBenchCommand(int _width, int _height, bool _gles, const std::string& _screenshot) {
  // The scene has colliders but no physics (nothing in it collides): their warning says nothing here.
  eng::Log::SetConsoleLevel(eng::LogLevel::ERROR);
  const RenderBenchResult r = RunRenderBench(_width, _height, 120, 20, _gles, _screenshot);
  if (r.frameMicros.empty()) {
    std::fprintf(stderr, "--bench render: no OpenGL context could be made\n");
    return 1;
  }
  std::printf("%s\n", ToJson(r).c_str());
  std::fflush(stdout);
  return 0;
}

}  // namespace scenes::render_bench
