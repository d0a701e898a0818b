#include "engine/anim/animator_pose.h"

#include <algorithm>

#include "engine/scene/transform.h"

namespace eng {
namespace {
glm::vec4 FromQuat(const glm::quat& _q) { return {_q.x, _q.y, _q.z, _q.w}; }
glm::quat ToQuat(const glm::vec4& _v) { return glm::quat(_v.w, _v.x, _v.y, _v.z); }
}  // namespace

void AnimatorPose::Write(std::string_view _path, AnimatorChannelKind _kind, std::string_view _property,
                         const glm::vec4& _value) {
  for (Channel& c : channels)
    if (c.kind == _kind && c.path == _path && c.property == _property) {
      c.value = _value;
      return;
    }
  channels.push_back({std::string(_path), _kind, std::string(_property), _value});
}

void AnimatorPose::SetLocalPosition(std::string_view _path, const glm::vec3& _position) {
  Write(_path, AnimatorChannelKind::POSITION, {}, glm::vec4(_position, 0.0f));
}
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
  for (const Channel& c : channels)
    if (c.kind == _kind && c.path == _path && c.property == _property) return &c;
  return nullptr;
}

void AnimatorPose::Blend(const AnimatorPose& _from, const AnimatorPose& _to, float _weight, AnimatorPose& _out) {
  _out.channels.clear();
  float w = std::clamp(_weight, 0.0f, 1.0f);
  for (const Channel& to : _to.channels) {
    const Channel* from = _from.Find(to.path, to.kind, to.property);
    if (!from) {
      _out.channels.push_back(to);
      continue;
    }
    Channel c = to;
    if (to.kind == AnimatorChannelKind::ROTATION)
      c.value = FromQuat(glm::slerp(ToQuat(from->value), ToQuat(to.value), w));
    else
      c.value = glm::mix(from->value, to.value, w);
    _out.channels.push_back(std::move(c));
  }
  for (const Channel& from : _from.channels)
    if (!_to.Find(from.path, from.kind, from.property)) _out.channels.push_back(from);
}

}  // namespace eng
