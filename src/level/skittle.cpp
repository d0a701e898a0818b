#include "level/skittle.h"

#include "ball/move_controller.h"
#include "core/audio_manager.h"
#include "core/vibrate_manager.h"
#include "core/wiring_check.h"
#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "level/item_character.h"

namespace level {

void Skittle::Awake() {
  rig = GetComponent<eng::Rigidbody>();
  core::WiringCheck(rig, "SKITTLE", "the skittle template puts a rigid body on the root");
  for (const eng::Ref<eng::Collider>& c : ragdollColliders) {
    eng::Rigidbody* body = c ? c->gameObject->GetComponent<eng::Rigidbody>() : nullptr;
    core::WiringCheck(body, "SKITTLE", "every ragdoll collider sits on an object with its own rigid body");
    ragdollRig.emplace_back(body);
    if (body)
      if (eng::Joint* j = body->GetComponent<eng::Joint>()) ragdollJoints.emplace_back(j);
  }
}

std::vector<eng::Rigidbody*> Skittle::RagdollRigidbodies() const {
  std::vector<eng::Rigidbody*> out;
  out.reserve(ragdollRig.size());
  for (const eng::Ref<eng::Rigidbody>& r : ragdollRig)
    if (eng::Rigidbody* body = r.Get()) out.push_back(body);
  return out;
}

void Skittle::Start() {
  startPosition = transform->GetPosition();
  startRotation = transform->GetEulerAngles();
  started = true;
  // The ragdoll's joints bend about the pose it stands in now, however long it stands before
  // it falls and whatever the idle animation is doing then.
  if (eng::Animator* a = animator.Get()) a->ApplyPose();
  for (const eng::Ref<eng::Joint>& j : ragdollJoints)
    if (j) j->TakeFrameNow();
  SetIsActivate(false);
  // It stands where it was placed, on the floor: asleep, it costs no solver work until the ball
  // or a falling neighbour touches it and wakes it.
  if (rig) rig->Sleep();
}

bool Skittle::TiltedTooFar(float _angle) const {
  // Open bounds: exactly m or exactly 180 degrees still stands. Angles read back from the
  // rotation carry float noise of a few millionths of a degree, which must not tip the verdict.
  constexpr float NOISE = 0.001f;
  const float m = static_cast<float>(minAngleForActivate);
  return (_angle > m + NOISE && _angle < 180.0f - NOISE) || (_angle > 180.0f + NOISE && _angle < 360.0f - m - NOISE);
}

void Skittle::Update() {
  if (isActivate || !started) return;
  // Asleep it has not moved, and the verdict on an unchanged pose is the one already given.
  const glm::vec3 position = transform->GetPosition();
  const glm::quat rotation = transform->GetLocalRotation();
  const glm::vec2 limits(static_cast<float>(minAngleForActivate), minDistanceForActivate);
  if (poseChecked && position == checkedPosition && rotation == checkedRotation && limits == checkedLimits) return;
  poseChecked = true;
  checkedPosition = position;
  checkedRotation = rotation;
  checkedLimits = limits;
  glm::vec3 e = transform->GetLocalEulerAngles();
  if (TiltedTooFar(e.x) || TiltedTooFar(e.z) || glm::distance(startPosition, position) > minDistanceForActivate)
    SetIsActivate(true);
}

void Skittle::OnCollisionEnter(const eng::Collision& _collision) {
  if (isActivate || !_collision.gameObject) return;
  if (!_collision.gameObject->GetComponent<ball::MoveController>()) return;
  float speed = _collision.rigidbody ? glm::length(_collision.rigidbody->GetVelocity()) : 0.0f;
  if (speed <= minBallSpeedForActivate) return;
  isActivateBall = true;
  SetIsActivate(true);
}

void Skittle::SetIsActivate(bool _value) {
  isActivate = _value;
  SeActiveRagdoll(_value);
  if (!_value) return;
  returnSequence.Kill();
  if (eng::MeshRenderer* head = headMeshRenderer.Get()) head->GetMaterial()->SetFloat("_Grayscale", 1.0f);
  if (eng::MeshRenderer* character = characterMeshRenderer.Get()) {
    auto body = character->GetMaterial();
    body->SetFloat("_Grayscale", 1.0f);
    for (const eng::Ref<eng::MeshRenderer>& r : limbRenderers)
      if (r) r->SetSharedMaterial(body);
  }
  Lumo::Audio::AudioManager::PlayRandom("hit");
  Lumo::Vibrate::VibrateManager::VibratePeek();
}

void Skittle::SeActiveRagdoll(bool _state) {
  if (eng::Animator* a = animator.Get()) a->SetEnabled(!_state);
  if (eng::Collider* idle = idleCollider.Get()) idle->SetEnabled(!_state);
  const glm::vec3 kick = isActivateBall ? glm::vec3(0.0f, forceUp, 0.0f) : glm::vec3(0.0f);
  const glm::vec3 v = rig ? rig->GetVelocity() / 3.0f : glm::vec3(0.0f);
  const glm::vec3 w = rig ? rig->GetAngularVelocity() / 3.0f : glm::vec3(0.0f);
  // Standing, the parts are only drawn and animated: their bodies and joints join the simulation
  // when the ragdoll takes over, from the pose the animation left them in.
  for (size_t i = 0; i < ragdollColliders.size() && i < ragdollRig.size(); ++i) {
    eng::Rigidbody* part = ragdollRig[i].Get();
    if (part) part->SetEnabled(_state);
    if (eng::Collider* c = ragdollColliders[i].Get()) c->SetEnabled(_state);
    if (!part) continue;
    part->isKinematic = !_state;
    part->SetVelocity(part->GetVelocity() + v + kick);
    part->SetAngularVelocity(part->GetAngularVelocity() + w);
  }
  // Legs first, head last: in this order the solver lets an unkicked ragdoll give way at much
  // the same moment whatever rounding it starts from (measured); head first it varied by 0.1 s.
  for (size_t k = ragdollJoints.size(); k-- > 0;)
    if (eng::Joint* j = ragdollJoints[k].Get()) j->SetEnabled(_state);
  // The root has no collider left once the parts take over; held still and out of the
  // simulation, it neither falls away under the parts it carries nor costs a step.
  if (_state && rig) {
    rig->SetVelocity(glm::vec3(0.0f));
    rig->SetAngularVelocity(glm::vec3(0.0f));
    rig->isKinematic = true;
    rig->SetEnabled(false);
  }
}

void Skittle::SetSkin(const ItemCharacter& _skin) {
  if (headMeshFilter && _skin.head) headMeshFilter->mesh = _skin.head;
  if (!_skin.defaultMaterial) return;
  if (headMeshRenderer) headMeshRenderer->SetSharedMaterial(_skin.defaultMaterial);
  if (characterMeshRenderer) characterMeshRenderer->SetSharedMaterial(_skin.defaultMaterial);
  for (const eng::Ref<eng::MeshRenderer>& r : limbRenderers)
    if (r) r->SetSharedMaterial(_skin.defaultMaterial);
}

void Skittle::SetAnimations(int _indexIdle, int _indexWin) {
  eng::Animator* a = animator.Get();
  if (!a) return;
  a->SetInteger("indexIdle", _indexIdle);
  a->SetInteger("indexWin", _indexWin);
}

void Skittle::PlayWinAnimation() {
  if (animator) animator->SetTrigger("win");
}

void Skittle::SetStartTransform() {
  returnSequence.Kill();
  returnSequence = eng::Tweens::Sequence()
                       .Append(eng::Tweens::Move(transform, startPosition, 0.3f))
                       .Join(eng::Tweens::Rotate(transform, startRotation, 0.3f, eng::RotateMode::FAST))
                       .AppendCallback([this] {
                         if (!rig) return;
                         rig->SetVelocity(glm::vec3(0.0f));
                         rig->SetAngularVelocity(glm::vec3(0.0f));
                         // Back on its spot it stands asleep again, as it did from the start.
                         rig->Sleep();
                       });
  returnSequence.SetLink(gameObject);
}

}  // namespace level
