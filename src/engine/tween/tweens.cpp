/*
 * Builds tweens and registers them with the current world's manager. The move, rotate and scale
 * factories reduce to two helpers, one for plain values and one for quaternions, which wrap the
 * transform in a getter and a setter, set its object as the target and pass the tween to Add. Add
 * shares the tween between the manager and the returned handle. Their start values are read when
 * the tween starts, not when the factory is called, so a delayed one begins from wherever the
 * transform is by then.
 */
#include "engine/tween/tweens.h"

#include <cassert>

#include "engine/core/world.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"

namespace eng {
namespace {

// A tween with nothing to animate: delayed calls.
class EmptyTween final : public Tween {
 public:
  EmptyTween() : Tween(0.0f) {}
};

// Transform tweens read and write through the transform and die with its object. Misuse (no
// transform) is caught in debug builds; release builds get a tween that does nothing.
template <typename T, typename Get, typename Set>
TweenHandle TransformTween(Transform* _t, Get _get, Set _set, T _end, float _duration) {
  assert(_t && "tween of a null transform");
  typename ValueTween<T>::Getter getter;
  typename ValueTween<T>::Setter setter;
  if (_t) {
    getter = [_t, _get] { return _get(*_t); };
    setter = [_t, _set](T _v) { _set(*_t, _v); };
  }
  auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), _end, _duration);
  // The lambdas hold a raw pointer, so this target is what guards them: every step checks it
  // before touching the transform. Giving the tween another target moves that check to the other
  // object.
  if (_t) tween->SetTarget(_t->gameObject);
  return Tweens::Add(std::move(tween));
}

TweenHandle QuatTween(Transform* _t, bool _world, const glm::quat& _end, float _duration) {
  assert(_t && "tween of a null transform");
  RotationTween::Getter getter;
  RotationTween::Setter setter;
  if (_t) {
    getter = [_t, _world] { return _world ? _t->GetRotation() : _t->GetLocalRotation(); };
    setter = [_t, _world](const glm::quat& _q) { _world ? _t->SetRotation(_q) : _t->SetLocalRotation(_q); };
  }
  auto tween = std::make_shared<RotationTween>(std::move(getter), std::move(setter), _end, _duration);
  if (_t) tween->SetTarget(_t->gameObject);
  return Tweens::Add(std::move(tween));
}

TweenHandle EulerTween(Transform* _t, bool _world, const glm::vec3& _euler, float _duration, RotateMode _mode) {
  switch (_mode) {
    case RotateMode::FAST:
      // A quaternion does not count turns, so a full turn ends at the same orientation as no turn
      // at all.
      return QuatTween(_t, _world, EulerToQuat(_euler), _duration);
    case RotateMode::FAST_BEYOND_360:
      // Tweens the angles themselves as plain numbers, so turns beyond a full circle are played
      // out.
      return TransformTween<glm::vec3>(
          _t, [_world](Transform& _x) { return _world ? _x.GetEulerAngles() : _x.GetLocalEulerAngles(); },
          [_world](Transform& _x, const glm::vec3& _e) {
            _world ? _x.SetEulerAngles(_e) : _x.SetLocalEulerAngles(_e);
          },
          _euler, _duration);
    case RotateMode::LOCAL_AXIS_ADD: {
      // Runs the added angles from zero; the getter (called once, at the start) keeps the start.
      auto start = std::make_shared<glm::quat>(1.0f, 0.0f, 0.0f, 0.0f);
      // The getter and setter are separate lambdas, so the start rotation sits behind a shared
      // pointer for the setter to see what the getter stored. Returning zero as the start value
      // makes `_euler` the amount to add.
      return TransformTween<glm::vec3>(
          _t,
          [_world, start](Transform& _x) {
            *start = _world ? _x.GetRotation() : _x.GetLocalRotation();
            return glm::vec3(0.0f);
          },
          [_world, start](Transform& _x, const glm::vec3& _e) {
            // With the start on the left, the added turn is about the object's own starting axes;
            // swapped, it would be about the outer ones. Building on the stored start keeps steps
            // from accumulating error.
            glm::quat q = *start * EulerToQuat(_e);
            _world ? _x.SetRotation(q) : _x.SetLocalRotation(q);
          },
          _euler, _duration);
    }
  }
  // Reached when no case matches; handled like FAST.
  return QuatTween(_t, _world, EulerToQuat(_euler), _duration);
}

}  // namespace

TweenHandle Tweens::Add(std::shared_ptr<Tween> _tween) {
  World::Current().Tweens().Add(_tween);
  return TweenHandle(std::move(_tween));
}

TweenHandle Tweens::Move(Transform* _t, const glm::vec3& _p, float _duration) {
  return TransformTween<glm::vec3>(
      _t, [](Transform& _x) { return _x.GetPosition(); }, [](Transform& _x, const glm::vec3& _v) { _x.SetPosition(_v); },
      _p, _duration);
}

TweenHandle Tweens::LocalMove(Transform* _t, const glm::vec3& _p, float _duration) {
  return TransformTween<glm::vec3>(
      _t, [](Transform& _x) { return _x.GetLocalPosition(); },
      [](Transform& _x, const glm::vec3& _v) { _x.SetLocalPosition(_v); }, _p, _duration);
}

namespace {
// Reads the whole vector afresh at each step and replaces one component: a MoveX and a MoveY can
// run together, while two tweens of the same axis overwrite each other.
TweenHandle AxisMove(Transform* _t, int _axis, bool _world, float _value, float _duration) {
  return TransformTween<float>(
      _t,
      [_axis, _world](Transform& _x) { return (_world ? _x.GetPosition() : _x.GetLocalPosition())[_axis]; },
      [_axis, _world](Transform& _x, float _v) {
        // Only this axis: another tween may be moving the others at the same time.
        glm::vec3 p = _world ? _x.GetPosition() : _x.GetLocalPosition();
        p[_axis] = _v;
        _world ? _x.SetPosition(p) : _x.SetLocalPosition(p);
      },
      _value, _duration);
}
}  // namespace

TweenHandle Tweens::MoveX(Transform* _t, float _x, float _duration) { return AxisMove(_t, 0, true, _x, _duration); }
TweenHandle Tweens::MoveY(Transform* _t, float _y, float _duration) { return AxisMove(_t, 1, true, _y, _duration); }
TweenHandle Tweens::MoveZ(Transform* _t, float _z, float _duration) { return AxisMove(_t, 2, true, _z, _duration); }
TweenHandle Tweens::LocalMoveX(Transform* _t, float _x, float _duration) {
  return AxisMove(_t, 0, false, _x, _duration);
}
TweenHandle Tweens::LocalMoveY(Transform* _t, float _y, float _duration) {
  return AxisMove(_t, 1, false, _y, _duration);
}
TweenHandle Tweens::LocalMoveZ(Transform* _t, float _z, float _duration) {
  return AxisMove(_t, 2, false, _z, _duration);
}

TweenHandle Tweens::Rotate(Transform* _t, const glm::quat& _q, float _duration) {
  return QuatTween(_t, true, _q, _duration);
}
TweenHandle Tweens::LocalRotate(Transform* _t, const glm::quat& _q, float _duration) {
  return QuatTween(_t, false, _q, _duration);
}
TweenHandle Tweens::Rotate(Transform* _t, const glm::vec3& _euler, float _duration, RotateMode _mode) {
  return EulerTween(_t, true, _euler, _duration, _mode);
}
TweenHandle Tweens::LocalRotate(Transform* _t, const glm::vec3& _euler, float _duration, RotateMode _mode) {
  return EulerTween(_t, false, _euler, _duration, _mode);
}

TweenHandle Tweens::Scale(Transform* _t, const glm::vec3& _s, float _duration) {
  return TransformTween<glm::vec3>(
      _t, [](Transform& _x) { return _x.GetLocalScale(); }, [](Transform& _x, const glm::vec3& _v) { _x.SetLocalScale(_v); },
      _s, _duration);
}
TweenHandle Tweens::Scale(Transform* _t, float _s, float _duration) { return Scale(_t, glm::vec3(_s), _duration); }

TweenHandle Tweens::Value(Object* _owner, float _from, float _to, float _duration, std::function<void(float)> _onValue) {
  // The start is fixed at the call, unlike in the transform tweens, whose getters read it later.
  return To<float>(_owner, [_from] { return _from; }, std::move(_onValue), _to, _duration);
}

// The callback is the onComplete of a zero-length tween, so it runs when the delay ends; even a
// delay of 0 waits for the next frame, when the manager first advances the tween. If `_owner` dies
// first the callback never runs; a null `_owner` ties it to nothing. Setting OnComplete on the
// returned handle replaces `_callback`.
TweenHandle Tweens::DelayedCall(float _delay, TweenCallback _callback, Object* _owner) {
  auto t = std::make_shared<EmptyTween>();
  t->SetDelay(_delay);
  t->SetTarget(_owner);
  t->OnComplete(std::move(_callback));
  return Add(std::move(t));
}

TweenHandle Tweens::ShakePosition(Transform* _t, float _duration, float _strength, int _vibrato, float _randomness,
                                  bool _snapping, bool _fadeOut) {
  return ShakePosition(_t, _duration, glm::vec3(_strength), _vibrato, _randomness, _snapping, _fadeOut);
}

TweenHandle Tweens::ShakePosition(Transform* _t, float _duration, const glm::vec3& _strength, int _vibrato,
                                  float _randomness, bool _snapping, bool _fadeOut) {
  assert(_t && "shake of a null transform");
  // Filled by position, so the order must match ShakeSettings; the two bools at the end would swap
  // without a compile error.
  ShakeSettings s{_strength, _vibrato, _randomness, _snapping, _fadeOut};
  return Add(std::make_shared<ShakeTween>(_t, _duration, s));
}

SequenceHandle Tweens::Sequence() {
  auto s = std::make_shared<SequenceTween>();
  // Registered here rather than through Add, which would return a TweenHandle. The sequence first
  // advances in the next frame, which leaves the rest of this one to fill it.
  World::Current().Tweens().Add(s);
  return SequenceHandle(std::move(s));
}

int Tweens::Kill(Object* _target, bool _complete) { return World::Current().Tweens().Kill(_target, _complete); }
// The transform factories target the game object, not the transform, so the lookup goes by that
// object.
int Tweens::Kill(Transform* _t, bool _complete) { return _t ? Kill(_t->gameObject, _complete) : 0; }
void Tweens::KillAll(bool _complete) { World::Current().Tweens().KillAll(_complete); }
bool Tweens::IsTweening(Object* _target) { return World::Current().Tweens().IsTweening(_target); }

}  // namespace eng
