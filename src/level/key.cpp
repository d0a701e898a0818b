/*
 * Animates a collectable key and handles its pick-up. An idle sequence loops from Start until the
 * ball enters the trigger; the pick-up then counts the key with the level flow, and AnimationHide
 * replaces the idle loop and schedules the object's removal. `sequence` holds whichever animation
 * is running, and `taken` makes the pick-up happen once.
 */
#include "level/key.h"

#include <fmt/format.h>

#include "ball/move_controller.h"
#include "core/audio_manager.h"
#include "core/wiring_check.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "level/level_manager.h"
#include "platform/analytics_eventer.h"

namespace level {

void Key::Awake() { trigger = GetComponent<eng::BoxCollider>(); }

void Key::Start() {
  eng::GameObject* v = view.Get();
  if (!v) return;
  eng::Transform* model = &v->transform;
  const float t = animationTime;
  // With t = 2 the model turns once in 2 s while it rises to 0.2 during the first second and sinks
  // to 0 during the second. The loop ends in the pose it began with, so the restart shows no jump.
  sequence = eng::Tweens::Sequence()
                 .Append(eng::Tweens::LocalRotate(model, glm::vec3(0.0f, 360.0f, 0.0f), t, eng::RotateMode::LOCAL_AXIS_ADD)
                             .SetEase(eng::Ease::LINEAR))
                 .Join(eng::Tweens::LocalMoveY(model, 0.2f, t * 0.5f).SetEase(eng::Ease::IN_SINE))
                 .Insert(t * 0.5f, eng::Tweens::LocalMoveY(model, 0.0f, t * 0.5f).SetEase(eng::Ease::OUT_SINE))
                 .SetLoops(-1, eng::LoopType::RESTART);
}

void Key::OnTriggerEnter(eng::Collider* _other) {
  // The trigger is switched off below, but a second report from the same step may still arrive.
  if (taken || !_other || !_other->gameObject->GetComponent<ball::MoveController>()) return;
  // Set before anything else runs, so a repeated report cannot count the key twice.
  taken = true;
  Lumo::Audio::AudioManager::Play("key");
  LevelManager* flow = core::Wired(levelManager, "LEVEL", "a key has no level flow to count for");
  // Without a flow the key still plays its effect and goes away, but nothing is counted and the
  // logged index is 0.
  if (flow) flow->AddKey();
  if (trigger) trigger->SetEnabled(false);
  if (eng::ParticleSystem* fx = effect.Get()) fx->Play();
  AnimationHide();
  platform::AnalyticsEventer::AddLog("Key", {platform::AnalyticsEventer_Parameter("Index", fmt::format("{0}", flow ? flow->CurrentLevel() : 0))});
}

void Key::AnimationHide() {
  // The idle loop drives the same height and rotation, so it must stop before the hide animation
  // takes over.
  sequence.Kill();
  eng::GameObject* v = view.Get();
  if (!v) {
    // With no model to animate, the object is still removed, after 1 s.
    eng::Destroy(gameObject, 1.0f);
    return;
  }
  eng::Transform* model = &v->transform;
  auto spin = eng::Tweens::Sequence();
  // Three full turns of 1/3 s each fill the same 1 s as the rise and the shrinking.
  for (int i = 0; i < 3; ++i)
    spin.Append(eng::Tweens::LocalRotate(model, glm::vec3(0.0f, 360.0f, 0.0f), 1.0f / 3.0f, eng::RotateMode::LOCAL_AXIS_ADD)
                    .SetEase(eng::Ease::LINEAR));
  // The callback holds a reference that can be tested, not a bare pointer, since the object may be
  // gone by the time it runs.
  eng::Ref<eng::GameObject> self(gameObject);
  sequence = eng::Tweens::Sequence()
                 .Append(eng::Tweens::LocalMoveY(model, 1.0f, 1.0f))
                 .Join(eng::Tweens::Scale(model, 0.0f, 1.0f))
                 .Join(spin)
                 .AppendCallback([self] {
                   if (self) eng::Destroy(self.Get(), 1.0f);
                 });
}

}  // namespace level
