#include "economy/shots_left_view.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "level/level_manager.h"

namespace economy {

ShotsLeftView::Shown ShotsLeftView::ForFlow(int _attempts, int _attemptsTaken, bool _shotUnderWay, bool _waitingForShot) {
  Shown s;
  // A shot counts as taken from its release: the attempt itself is only counted at its verdict.
  s.left = std::max(0, _attempts - _attemptsTaken - (_shotUnderWay ? 1 : 0));
  // Only once a shot has gone: an arena played in a single attempt needs no warning.
  s.lastShotCue = s.left == 1 && _attempts > 1 && _attemptsTaken > 0 && _waitingForShot && !_shotUnderWay;
  return s;
}

void ShotsLeftView::LateUpdate() {
  if (!flow) return;
  Show(ForFlow(flow->numberOfAttempts, flow->CurrentAttempts(), flow->IsMoveBall() || flow->IsJudging(),
               flow->IsWaitInput()));
}

void ShotsLeftView::Show(Shown _shown) {
  if (_shown.left == shown.left && _shown.lastShotCue == shown.lastShotCue) return;
  const int before = shown.left;
  shown = _shown;
  for (size_t i = 0; i < icons.size(); ++i) {
    eng::GameObject* icon = icons[i].Get();
    if (!icon || icon->transform.ChildCount() == 0) continue;
    const bool full = static_cast<int>(i) < shown.left;
    icon->transform.GetChild(0)->gameObject->SetActive(full);
    // The ball that just went gives a small pop, so the eye catches the change.
    if (!full && static_cast<int>(i) < before && popSeconds > 0.0f) {
      pop.Kill(true);
      icon->transform.SetLocalScale(glm::vec3(1.3f));
      pop = eng::Tweens::Scale(&icon->transform, 1.0f, popSeconds).SetLink(gameObject);
    }
  }
  if (eng::GameObject* cue = lastShotCue.Get()) cue->SetActive(shown.lastShotCue);
}

}  // namespace economy
