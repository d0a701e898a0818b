#include "autoplay/screens/play_area_player.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <vector>

#include "autoplay/shot_planner.h"
#include "ball/move_controller.h"
#include "ball/player_input.h"
#include "economy/game_screen.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/core/world.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "level/key.h"
#include "level/level_manager.h"
#include "level/skittle.h"
#include "level/spawner.h"
#include "ui/ui_default_animation.h"  // UIManager reads its fade component inline
#include "ui/ui_manager.h"

namespace autoplay {
namespace {
// Candidates a repeated situation cycles through.
constexpr int ALTERNATIVES = 4;
// The finger starts this far round from the chosen direction and turns onto it while aiming.
constexpr float AIM_SWING_RADIANS = 0.6f;

glm::vec2 Rotate(glm::vec2 _v, float _radians) {
  const float c = std::cos(_radians), s = std::sin(_radians);
  return {c * _v.x - s * _v.y, s * _v.x + c * _v.y};
}
}  // namespace

bool PlayAreaPlayer::Plays(const Look& _look) {
  return _look.screen == _look.MainScreen() || _look.screen == _look.flow.gameScreen.Get();
}

void PlayAreaPlayer::Play(const Look& _look) {
  level::LevelManager& flow = _look.flow;
  if (!flow.IsWaitInput() || flow.IsMoveBall()) {
    waitingFor = 0.0;
    return;
  }
  waitingFor += eng::Time::unscaledDeltaTime;
  if (waitingFor < hands.settings.settleSeconds) return;
  if (_look.screen == flow.gameScreen.Get() && LeaveLevelNow(flow)) {
    economy::GameScreen* game = _look.screen->GetComponent<economy::GameScreen>();
    if (game && hands.Tap(game->buttonBack.Get())) {
      eng::Log::Info("AUTOPLAY", "leaving level {} by the back button", flow.CurrentLevel() + 1);
      leaveAtSublevel = -1;
      waitingFor = 0.0;
    }
    return;
  }
  if (Aim(_look)) waitingFor = 0.0;
}

bool PlayAreaPlayer::LeaveLevelNow(level::LevelManager& _flow) {
  if (leaveDecidedFor != _flow.CurrentLevel()) {
    leaveDecidedFor = _flow.CurrentLevel();
    leaveAtSublevel = hands.Chance(hands.settings.leaveLevelShare)
                          ? std::uniform_int_distribution<int>(0, std::max(0, _flow.countSublevels - 1))(hands.rng)
                          : -1;
  }
  return leaveAtSublevel >= 0 && _flow.CurrentSublevel() >= leaveAtSublevel;
}

bool PlayAreaPlayer::ClearWayToPlayArea(const Look& _look, eng::GameObject* _cover) {
  // Something lies over the play area (a window, a panel this player does not know): its
  // outermost parent below the screen manager (or the canvas) holds the buttons to close it.
  if (!_cover || hands.blockedFor < UNKNOWN_SCREEN_SECONDS) return false;
  const eng::Transform* container = _look.screens ? &_look.screens->gameObject->transform : nullptr;
  eng::Transform* t = &_cover->transform;
  if (t == container) return false;
  while (t->GetParent() && t->GetParent() != container && t->GetParent()->GetParent()) t = t->GetParent();
  eng::Button* b = LeaveButton(t->gameObject);
  if (!b) return false;
  eng::Log::Info("AUTOPLAY", "'{}' covers the play area: tapping '{}'", t->gameObject->name, b->gameObject->name);
  const double was = hands.blockedFor;
  const bool tapped = hands.Tap(b);
  hands.blockedFor = tapped ? 0.0 : was;
  return tapped;
}

bool PlayAreaPlayer::Aim(const Look& _look) {
  level::LevelManager& flow = _look.flow;
  level::Spawner* spawner = flow.spawner.Get();
  ball::PlayerInput* input = flow.playerInput.Get();
  ball::MoveController* ball = spawner ? spawner->ball.Get() : nullptr;
  eng::Camera* cam = input ? input->cam.Get() : nullptr;
  if (!cam) cam = eng::Camera::Main();
  eng::UISystem* ui = eng::UISystem::Current();
  if (!spawner || !input || !ball || !cam || !ui || !input->gameObject->ActiveInHierarchy()) {
    hands.blockedFor += eng::Time::unscaledDeltaTime;
    return false;
  }
  const glm::vec3 ballPosition = ball->transform->GetPosition();
  ShotTargets targets;
  for (const auto& s : spawner->CurrentSkittles())
    if (level::Skittle* k = s.Get(); k && !k->IsActivate()) targets.skittles.push_back(k->transform->GetPosition());
  for (level::Key* k : eng::FindObjectsOfType<level::Key>())
    if (!k->IsTaken()) {
      targets.key = k->transform->GetPosition();
      break;
    }
  // The same arena at the same attempt with the same skittles left gets the next candidate each
  // time it comes round (a restart, a second chance), so a shot that failed is not repeated.
  const long long situation = (static_cast<long long>(flow.LevelFileIndex()) * 64 + flow.CurrentAttempts()) * 1024 +
                              static_cast<long long>(targets.skittles.size());
  const int tries = triesOf[situation]++;
  const std::vector<ShotScore> best = RankShots(ballPosition, targets, ShotTuning::From(*ball, flow), ALTERNATIVES);
  glm::vec2 direction = best.empty() ? lastAim : best[static_cast<size_t>(tries) % best.size()].direction;
  if (hands.Chance(hands.settings.wildShotShare)) {
    const float angle = std::uniform_real_distribution<float>(0.0f, 2.0f * std::numbers::pi_v<float>)(hands.rng);
    direction = glm::vec2(std::cos(angle), std::sin(angle));
  }

  // The joystick's centre is the ball on screen; the finger pulls back from it, so it ends on the
  // far side of the chosen direction. Screen and canvas differ by a uniform scale only.
  const glm::vec3 projected = cam->WorldToScreenPoint(ballPosition);
  const glm::vec2 centre(projected.x, projected.y);
  const float unit = static_cast<float>(std::min(eng::Screen::width, eng::Screen::height));
  for (float share : {0.18f, 0.12f, 0.26f, 0.08f, 0.34f}) {
    const float radius = share * unit;
    const glm::vec2 end = centre - direction * radius;
    if (!OnScreen(end) || !Reaches(ui->Raycast(end), input->gameObject)) continue;
    for (float swing : {AIM_SWING_RADIANS, -AIM_SWING_RADIANS, AIM_SWING_RADIANS * 0.5f, 0.0f}) {
      const glm::vec2 start = centre - Rotate(direction, swing) * radius;
      if (!OnScreen(start) || !Reaches(ui->Raycast(start), input->gameObject)) continue;
      const float frameSeconds = eng::Time::unscaledDeltaTime > 0.0f ? eng::Time::unscaledDeltaTime : 1.0f / 60.0f;
      const int frames = std::max(2, static_cast<int>(std::lround(hands.settings.aimSeconds / frameSeconds)));
      std::deque<glm::vec2> path;
      for (int i = 0; i <= frames; ++i) {
        // Eased onto the direction, so the line settles before the release.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        path.push_back(centre - Rotate(direction, swing * (1.0f - eased)) * radius);
      }
      // Held still at the end: the release uses the direction of the frame before it.
      path.push_back(end);
      path.push_back(end);
      hands.finger.Drag(path);
      lastAim = direction;
      hands.blockedFor = 0.0;
      return true;
    }
  }
  hands.blockedFor += eng::Time::unscaledDeltaTime;
  ClearWayToPlayArea(_look, ui->Raycast(centre));
  return false;
}

}  // namespace autoplay
