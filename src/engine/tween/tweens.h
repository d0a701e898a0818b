#pragma once
// The tween factories: each makes a tween, hands it to the current world's TweenManager and
// returns a handle (the manager owns the tween; the handle only refers to it). Durations are
// seconds of game time unless the tween is set to real time. Tweens use OutQuad unless an ease is
// set, and start from the value they find when they start (after their delay).
//
//   eng::Tweens::MoveX(cam, x, 1.0f).OnComplete([this] { ClearOldArena(); });
//   eng::Tweens::Sequence().AppendInterval(1.0f).AppendCallback([this] { Verdict(); });
#include <functional>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/sequence.h"
#include "engine/tween/shake_tween.h"
#include "engine/tween/tween.h"
#include "engine/tween/value_tween.h"

namespace eng {

class Transform;

// How a rotation given as Euler angles (degrees, the engine's Z-X-Y order) is reached.
enum class RotateMode {
  FAST,             // the shortest way to that orientation
  FAST_BEYOND_360,  // each angle counts up or down to its value: (0, 360, 0) is a full turn
  LOCAL_AXIS_ADD,   // the angles are a turn added about the object's own axes
};

namespace Tweens {

// World position, local position, and one world or local axis (the other axes are left to
// whatever else moves them).
TweenHandle Move(Transform* _transform, const glm::vec3& _position, float _duration);
TweenHandle LocalMove(Transform* _transform, const glm::vec3& _position, float _duration);
TweenHandle MoveX(Transform* _transform, float _x, float _duration);
TweenHandle MoveY(Transform* _transform, float _y, float _duration);
TweenHandle MoveZ(Transform* _transform, float _z, float _duration);
TweenHandle LocalMoveX(Transform* _transform, float _x, float _duration);
TweenHandle LocalMoveY(Transform* _transform, float _y, float _duration);
TweenHandle LocalMoveZ(Transform* _transform, float _z, float _duration);

// World and local rotation: to a quaternion the shortest way, or by Euler angles.
TweenHandle Rotate(Transform* _transform, const glm::quat& _rotation, float _duration);
TweenHandle LocalRotate(Transform* _transform, const glm::quat& _rotation, float _duration);
TweenHandle Rotate(Transform* _transform, const glm::vec3& _eulerDegrees, float _duration,
                   RotateMode _mode = RotateMode::FAST);
TweenHandle LocalRotate(Transform* _transform, const glm::vec3& _eulerDegrees, float _duration,
                        RotateMode _mode = RotateMode::FAST);

// Local scale, per axis or uniform.
TweenHandle Scale(Transform* _transform, const glm::vec3& _scale, float _duration);
TweenHandle Scale(Transform* _transform, float _scale, float _duration);

// Any value through a getter and a setter: float (fill amounts, alpha), int (counters, rounded),
// vec2 (anchored positions), vec3, vec4 (colours). The tween dies with `_owner`, the object that
// the getter and setter touch; nullptr only when they touch nothing that can be destroyed.
template <typename T>
  requires TweenValue<T>
TweenHandle To(Object* _owner, std::type_identity_t<std::function<T()>> _getter,
               std::type_identity_t<std::function<void(T)>> _setter, T _endValue, float _duration);

// A number running from `_from` to `_to`, handed to `_onValue` on every step.
TweenHandle Value(Object* _owner, float _from, float _to, float _duration, std::function<void(float)> _onValue);

// Calls `_callback` once after `_delay` seconds (dies with `_owner` when one is given).
TweenHandle DelayedCall(float _delay, TweenCallback _callback, Object* _owner = nullptr);

// Shakes the local position and returns it exactly to where it was; see shake_tween.h.
TweenHandle ShakePosition(Transform* _transform, float _duration, float _strength = 1.0f, int _vibrato = 10,
                          float _randomness = 90.0f, bool _snapping = false, bool _fadeOut = true);
TweenHandle ShakePosition(Transform* _transform, float _duration, const glm::vec3& _strength, int _vibrato = 10,
                          float _randomness = 90.0f, bool _snapping = false, bool _fadeOut = true);

// An empty sequence to fill with Append, Join, Insert, intervals and callbacks.
SequenceHandle Sequence();

// Kills the tweens targeting `_target` (a scene object: also those targeting its components or
// its transform); returns how many.
int Kill(Object* _target, bool _complete = false);
int Kill(Transform* _transform, bool _complete = false);
void KillAll(bool _complete = false);
bool IsTweening(Object* _target);

// Hands a tween made elsewhere to the current world's manager.
TweenHandle Add(std::shared_ptr<Tween> _tween);

}  // namespace Tweens

// ---- template bodies ----------------------------------------------------------------------------

template <typename T>
  requires TweenValue<T>
TweenHandle Tweens::To(Object* _owner, std::type_identity_t<std::function<T()>> _getter,
                       std::type_identity_t<std::function<void(T)>> _setter, T _endValue, float _duration) {
  auto t = std::make_shared<ValueTween<T>>(std::move(_getter), std::move(_setter), _endValue, _duration);
  t->SetTarget(_owner);
  return Add(std::move(t));
}

}  // namespace eng
