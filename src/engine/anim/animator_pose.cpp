/*
 * Stores a pose as a list of channels keyed by path, kind and property, and cross-fades two such
 * poses. The setters pack their values into a vec4 and go through Write, so one channel type
 * serves vectors, quaternions, floats and colours. Only the first `used` entries are live; the
 * ones after them are leftovers that Write and Append recycle.
 */
#include "engine/anim/animator_pose.h"

#include <algorithm>

#include "engine/scene/transform.h"

namespace eng {
namespace {
glm::vec4 FromQuat(const glm::quat& _q) { return {_q.x, _q.y, _q.z, _q.w}; }
// The glm constructor takes w first, while the vec4 keeps it last.
glm::quat ToQuat(const glm::vec4& _v) { return glm::quat(_v.w, _v.x, _v.y, _v.z); }
}  // namespace

namespace {
bool Is(const AnimatorPose::Channel& _c, std::string_view _path, AnimatorChannelKind _kind, std::string_view _property) {
  return _c.kind == _kind && _c.path == _path && _c.property == _property;
}
}  // namespace

void AnimatorPose::Write(std::string_view _path, AnimatorChannelKind _kind, std::string_view _property,
                         const glm::vec4& _value) {
  // Most writes meet the channel the last sample wrote at this place.
  if (used < channels.size() && Is(channels[used], _path, _kind, _property)) {
    channels[used++].value = _value;
    return;
  }
  // A repeated write to a live channel replaces its value, so the last write wins and `used` does
  // not grow.
  for (size_t i = 0; i < used; ++i)
    if (Is(channels[i], _path, _kind, _property)) {
      channels[i].value = _value;
      return;
    }
  // Searches the leftovers, skipping the one at `used`, which was tested above. The swap keeps the
  // displaced leftover for a later write: with leftovers A, B, C and `used` 0, writing C gives C,
  // B, A and `used` 1.
  for (size_t i = used + 1; i < channels.size(); ++i)
    if (Is(channels[i], _path, _kind, _property)) {
      std::swap(channels[i], channels[used]);
      channels[used++].value = _value;
      return;
    }
  if (used == channels.size()) channels.emplace_back();
  Channel& c = channels[used++];
  c.path.assign(_path);
  c.kind = _kind;
  c.property.assign(_property);
  c.value = _value;
}

// Does not search for the key, so the caller must pass one that is not live yet. Blend does so by
// adding from `_from` only what `_to` lacks.
void AnimatorPose::Append(const Channel& _channel) {
  if (used == channels.size())
    channels.push_back(_channel);
  else
    channels[used] = _channel;
  ++used;
}

void AnimatorPose::SetLocalPosition(std::string_view _path, const glm::vec3& _position) {
  Write(_path, AnimatorChannelKind::POSITION, {}, glm::vec4(_position, 0.0f));
}
// Normalising here gives Blend the unit quaternions that slerp expects.
void AnimatorPose::SetLocalRotation(std::string_view _path, const glm::quat& _rotation) {
  Write(_path, AnimatorChannelKind::ROTATION, {}, FromQuat(glm::normalize(_rotation)));
}
void AnimatorPose::SetLocalEulerAngles(std::string_view _path, const glm::vec3& _degrees) {
  SetLocalRotation(_path, EulerToQuat(_degrees));
}
void AnimatorPose::SetLocalScale(std::string_view _path, const glm::vec3& _scale) {
  Write(_path, AnimatorChannelKind::SCALE, {}, glm::vec4(_scale, 0.0f));
}
void AnimatorPose::SetFloat(std::string_view _path, std::string_view _property, float _value) {
  Write(_path, AnimatorChannelKind::FLOAT, _property, glm::vec4(_value, 0.0f, 0.0f, 0.0f));
}
void AnimatorPose::SetColor(std::string_view _path, std::string_view _property, const glm::vec4& _color) {
  Write(_path, AnimatorChannelKind::COLOR, _property, _color);
}

const AnimatorPose::Channel* AnimatorPose::Find(std::string_view _path, AnimatorChannelKind _kind,
                                                std::string_view _property) const {
  for (const Channel& c : Channels())
    if (Is(c, _path, _kind, _property)) return &c;
  return nullptr;
}

// `_out` must be a different pose from both inputs, because its channels are overwritten while
// theirs are still being read.
void AnimatorPose::Blend(const AnimatorPose& _from, const AnimatorPose& _to, float _weight, AnimatorPose& _out) {
  _out.used = 0;
  float w = std::clamp(_weight, 0.0f, 1.0f);
  for (const Channel& to : _to.Channels()) {
    const Channel* from = _from.Find(to.path, to.kind, to.property);
    // Copied before the lookup result is tested, so a channel that only `_to` has appears at its
    // full value whatever the weight.
    _out.Append(to);
    if (!from) continue;
    Channel& c = _out.channels[_out.used - 1];
    // Mixing quaternions component by component would not keep unit length, hence slerp. Other
    // kinds mix linearly: from 2 to 6 at weight 0.25 gives 3.
    if (to.kind == AnimatorChannelKind::ROTATION)
      c.value = FromQuat(glm::slerp(ToQuat(from->value), ToQuat(to.value), w));
    else
      c.value = glm::mix(from->value, to.value, w);
  }
  // Channels that only the outgoing pose has are carried over unweighted.
  for (const Channel& from : _from.Channels())
    if (!_to.Find(from.path, from.kind, from.property)) _out.Append(from);
}

}  // namespace eng
