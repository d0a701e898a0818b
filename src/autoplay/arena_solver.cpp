#include "autoplay/arena_solver.h"

#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <string>

#include "autoplay/shot_planner.h"
#include "ball/ball_factory.h"
#include "ball/move_controller.h"
#include "ball/player_input.h"
#include "content/character_skins.h"
#include "content/level_play_content.h"
#include "core/save_manager.h"
#include "economy/shop_manager.h"
#include "engine/app/app.h"
#include "engine/scene/game_object.h"
#include "level/level_manager.h"
#include "level/skittle.h"
#include "level/spawner.h"

namespace autoplay {
namespace {
constexpr float DT = 1.0f / 60.0f;
// The level flow judges a shot this long after it ends; skittles still toppling then count.
constexpr float VERDICT_DELAY = 1.0f;
// Standing skittles glide back to their start in 0.3 s before the next attempt.
constexpr float GLIDE_BACK = 0.35f;
int solverCount = 0;
}  // namespace

ArenaSolver::ArenaSolver(ShotTuning _tuning, SolverOptions _options) : tuning(std::move(_tuning)), options(_options) {
  assert(!eng::App::Current() && "the arena solver runs its own app");
  dataDir = std::filesystem::temp_directory_path() /
            ("ricochet-solver-" + std::to_string(::getpid()) + "-" + std::to_string(solverCount++));
  std::filesystem::remove_all(dataDir);
  eng::AppOptions o;
  o.headless = true;
  o.dataDir = dataDir.string();
  o.seedGiven = true;
  app = std::make_unique<eng::App>(o);
  app->GetWorld().CreateScene("ArenaSolver");
  eng::BuildScope scope;
  auto* save = eng::GameObject::Create("Save")->AddComponent<Lumo::Save::SaveManager>();
  save->nameProject = "Ricochet";
  economy::ShopManager::Instance()->itemsCharacters = content::CharacterSkins();
  auto* input = eng::GameObject::Create("Input")->AddComponent<ball::PlayerInput>();
  spawner = eng::GameObject::Create("Spawner")->AddComponent<level::Spawner>();
  content::FillSpawner(*spawner);
  spawner->levelParentFirst = eng::GameObject::Create("LevelFirst");
  spawner->levelParentSecond = eng::GameObject::Create("LevelSecond");
  flow = eng::GameObject::Create("LevelFlow")->AddComponent<level::LevelManager>();
  flow->playerInput = input;
  spawner->currentSkin = &economy::ShopManager::CurrentCharacterItem;
  flow->spawner = spawner;
  flow->levelTime = tuning.levelTime;
  ball = ball::CreateBall(nullptr, glm::vec3(0.0f, tuning.ballRadius, 0.0f), nullptr);
  ball->speed = tuning.speed;
  ball->speedCurve = tuning.speedCurve;
  spawner->ball = ball;
  flow->ball = ball;
  input->flow = flow;
  ball->flow = flow;
}

ArenaSolver::~ArenaSolver() {
  app.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}

void ArenaSolver::StepSeconds(float _seconds) {
  for (int i = 0, n = static_cast<int>(_seconds / DT + 0.5f); i < n; ++i) app->Step(DT);
}

void ArenaSolver::Build(const level::LevelData& _arena) {
  // The first frame lets the level flow build its own first arena; it is cleared with the rest.
  if (app->FramesRun() == 0) app->Step(DT);
  eng::Transform* holder = &spawner->levelParentFirst->transform;
  spawner->RemoveAllObjects(holder);
  spawner->RemoveAllObjects(&spawner->levelParentSecond->transform);
  app->Step(DT);  // the old arena is freed at the end of this frame
  spawner->RemoveActiveteSkittles();  // forgets the skittles that went with it
  spawner->SpawnBlocks(holder, _arena);
  spawner->SpawnSkittles(holder, _arena);
  spawner->SpawnBall(holder, _arena);
  spawner->SpawnWalls(holder, _arena);
  spawner->SetStartCountSkittlesOnLevel(static_cast<int>(_arena.skittles.size()));
  // Skittles take their start pose on their first frame, and the physics sees the new colliders.
  app->Step(DT);
  app->Step(DT);
}

int ArenaSolver::PlayShot(glm::vec2 _direction) {
  ++shotsSimulated;
  ball->StartMove(_direction);
  // Stopped one frame short of the end, where the ball would ask the level flow for its verdict:
  // the solver judges for itself. The curve has all but stopped the ball by then.
  while (flow->IsMoveBall() && ball->Timer() + DT < flow->levelTime) app->Step(DT);
  ball->SetPosition(ball->transform->GetPosition());
  StepSeconds(VERDICT_DELAY);
  return Standing();
}

void ArenaSolver::PrepareNextAttempt() {
  spawner->RemoveActiveteSkittles();
  spawner->SetStartTransformSkittles();
  spawner->SetStartTransformBall();
  StepSeconds(GLIDE_BACK);
}

int ArenaSolver::Standing() const { return spawner->GetCountNoActivateSkittles(); }

std::vector<glm::vec3> ArenaSolver::StandingPositions() const {
  std::vector<glm::vec3> out;
  for (const auto& s : spawner->CurrentSkittles())
    if (level::Skittle* k = s.Get(); k && !k->IsActivate()) out.push_back(k->transform->GetPosition());
  return out;
}

ArenaSolution ArenaSolver::Solve(const level::LevelData& _arena) {
  shotsSimulated = 0;
  ArenaSolution best;
  best.skittles = static_cast<int>(_arena.skittles.size());
  best.standingAfter = best.skittles + 1;
  auto finish = [&](ArenaSolution _s) {
    _s.shotsSimulated = shotsSimulated;
    return _s;
  };
  Build(_arena);
  if (Standing() == 0) return finish({true, {}, best.skittles, 0, 0});
  const glm::vec3 start = ball->transform->GetPosition();
  const std::vector<ShotScore> firsts = RankShots(start, {StandingPositions(), std::nullopt}, tuning,
                                                  options.firstShotCandidates);
  // First shots alone, remembering how many each leaves for the two-shot search.
  std::vector<std::pair<int, glm::vec2>> leftBy;
  for (size_t i = 0; i < firsts.size(); ++i) {
    if (i > 0) Build(_arena);
    const int left = PlayShot(firsts[i].direction);
    if (left == 0) return finish({true, {firsts[i].direction}, best.skittles, 0, 0});
    leftBy.emplace_back(left, firsts[i].direction);
    if (left < best.standingAfter) best = {false, {firsts[i].direction}, best.skittles, left, 0};
  }
  std::stable_sort(leftBy.begin(), leftBy.end(), [](const auto& _a, const auto& _b) { return _a.first < _b.first; });
  for (const auto& [unused, first] : leftBy) {
    for (int k = 0; k < options.secondShotCandidates; ++k) {
      Build(_arena);
      PlayShot(first);
      PrepareNextAttempt();
      // Planned on the arena as this replay left it, as a player would see it.
      const std::vector<ShotScore> seconds =
          RankShots(ball->transform->GetPosition(), {StandingPositions(), std::nullopt}, tuning, k + 1);
      if (static_cast<int>(seconds.size()) <= k) break;
      const int left = PlayShot(seconds[static_cast<size_t>(k)].direction);
      if (left == 0) return finish({true, {first, seconds[static_cast<size_t>(k)].direction}, best.skittles, 0, 0});
      if (left < best.standingAfter) best = {false, {first, seconds[static_cast<size_t>(k)].direction}, best.skittles, left, 0};
    }
  }
  return finish(best);
}

ArenaSolution SolveArena(const level::LevelData& _arena, const ShotTuning& _tuning) {
  ArenaSolver solver(_tuning);
  return solver.Solve(_arena);
}

}  // namespace autoplay
