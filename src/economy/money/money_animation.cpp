/*
 * Launches coin icons one at a time from a coroutine and flies each along its own tween to the
 * counter. Play makes one shared flight record, held by the coroutine and by the tween of each
 * launched coin, so a landing is counted on the right fly-in even when several overlap. Land is
 * the single place that advances the count and calls the landing callback; coins that cannot be
 * shown and coins cut off by deactivation go through it too.
 */
#include "economy/money/money_animation.h"

#include <algorithm>
#include <cmath>

#include "core/audio_manager.h"
#include "core/vibrate_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_rect.h"

namespace Lumo::Money {

namespace {
// Uniform over the unit disc.
glm::vec2 InsideUnitCircle() {
  // Draws points in the square around the disc until one falls inside, which keeps the density
  // even; about 79 in 100 draws are accepted.
  for (;;) {
    glm::vec2 p(eng::Random::Range(-1.0f, 1.0f), eng::Random::Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

eng::TweenHandle MoveTo(eng::UIRect* _rect, glm::vec2 _canvasPoint, float _duration) {
  // The tween outlives this call, so it holds a Ref and checks it at each step in case the coin is
  // destroyed mid-flight.
  eng::Ref<eng::UIRect> ref(_rect);
  return eng::Tweens::To<glm::vec2>(
      _rect->gameObject, [ref] { return ref ? ref->GetCanvasPosition() : glm::vec2(0.0f); },
      [ref](glm::vec2 _p) {
        if (ref) ref->SetCanvasPosition(_p);
      },
      _canvasPoint, _duration);
}
}  // namespace

void MoneyAnimation::Play(std::function<void()> _func, eng::UIRect* _startPosition, OnLand _onLand) {
  eng::UIRect* start = _startPosition;
  if (!start || !start->gameObject) start = defaultStartTransform.Get();
  // The start may vanish while the coins are launched (its screen closes): the routine keeps
  // launching from where it last was.
  glm::vec2 point = start ? start->GetCanvasPosition() : transform->GetPosition();
  if (!start) eng::Log::Warning("MONEY", "money animation without a start; coins start at the animation");
  flights.erase(std::remove_if(flights.begin(), flights.end(), [](const FlightPtr& _f) { return _f->landed >= _f->count; }),
                flights.end());
  auto flight = std::make_shared<Flight>();
  flight->count = std::max(1, countSpawnedIcons);
  flight->onLand = std::move(_onLand);
  flights.push_back(flight);
  ++running;
  StartCoroutine(FlyIn(std::move(_func), eng::Ref<eng::UIRect>(start), point, std::move(flight)));
}

void MoneyAnimation::OnDisable() {
  running = 0;
  // The routines stop here; money must not stay off the counter for coins nobody will see land.
  std::vector<FlightPtr> left;
  // The list is emptied before any callback runs, so a callback that starts another fly-in cannot
  // disturb this loop.
  left.swap(flights);
  for (const FlightPtr& f : left)
    while (f->landed < f->count) Land(f);
}

void MoneyAnimation::Land(const FlightPtr& _flight) {
  // Once OnDisable has landed the remaining coins, a tween that still completes stops here, so no
  // landing is reported twice.
  if (_flight->landed >= _flight->count) return;
  ++_flight->landed;
  if (_flight->onLand) _flight->onLand(_flight->landed, _flight->count);
}

eng::Routine MoneyAnimation::FlyIn(std::function<void()> _func, eng::Ref<eng::UIRect> _start, glm::vec2 _startPoint,
                                   FlightPtr _flight) {
  using Audio::AudioManager;
  AudioManager::Play(AudioManager::EnFixedClip::SPAWN_MONEY);
  for (int i = 0; i < _flight->count; ++i) {
    if (eng::UIRect* s = _start.Get()) _startPoint = s->GetCanvasPosition();
    LaunchIcon(_startPoint, _flight);
    co_await eng::Seconds(timeBetweenSpawn);
  }
  --running;
  if (_func) _func();
}

void MoneyAnimation::LaunchIcon(glm::vec2 _start, FlightPtr _flight) {
  eng::GameObject* icon = iconPrefab ? iconPrefab(transform) : nullptr;
  eng::UIRect* rect = icon ? icon->GetComponent<eng::UIRect>() : nullptr;
  if (!rect) {
    if (icon) eng::Destroy(icon);
    Land(_flight);  // nothing to see fly: it lands now
    return;
  }
  eng::UIRect* finish = finishTransform.Get();
  if (finish) {
    rect->anchorMin = finish->anchorMin;
    rect->anchorMax = finish->anchorMax;
  }
  rect->SetCanvasPosition(_start);
  icon->transform.SetLocalScale(glm::vec3(0.0f));

  // With the defaults each leg lasts 0.4 to 0.6 s, so a coin lands 0.8 to 1.2 s after its launch,
  // and coins can land out of launch order.
  const float d1 = eng::Random::Range(spawnTime - deviationTime, spawnTime + deviationTime);
  const float d2 = eng::Random::Range(flyTime - deviationTime, flyTime + deviationTime);
  const glm::vec2 scatter = _start + InsideUnitCircle() * circleRadius;
  const glm::vec2 target = finish ? finish->GetCanvasPosition() : _start;

  eng::Ref<eng::GameObject> iconRef(icon);
  eng::Ref<MoneyAnimation> self(this);
  // The growth from scale 0 is joined to the scatter leg, and the flight to the counter starts
  // after both. Land is static, so the coin still counts if the animation is gone by then.
  eng::Tweens::Sequence()
      .Append(MoveTo(rect, scatter, d1))
      .Join(eng::Tweens::Scale(&icon->transform, 1.0f, d1))
      .Append(MoveTo(rect, target, d2))
      .OnComplete([iconRef, self, _flight] {
        eng::Destroy(iconRef.Get());
        Land(_flight);
        using Audio::AudioManager;
        AudioManager::Play(AudioManager::EnFixedClip::ADD_COIN);
        Vibrate::VibrateManager::VibratePop();
        if (MoneyAnimation* a = self.Get()) a->PulseFinishIcon();
      });
}

void MoneyAnimation::PulseFinishIcon() {
  eng::UIRect* coin = finishIcon.Get();
  if (!coin) return;
  eng::Tweens::Sequence()
      .Append(eng::Tweens::Scale(coin->transform, finishScale, 0.05f))
      .Append(eng::Tweens::Scale(coin->transform, 1.0f, 0.05f));
}

}  // namespace Lumo::Money
