#pragma once
// What one animator clip sets at one moment: local positions, rotations and scales of objects
// below the animator, and named float and colour properties (alphas, tints). The animator blends
// two poses during a cross-fade, then applies the result. What no clip writes is left alone, so
// tweens and physics may move the rest.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class AnimatorChannelKind { POSITION, ROTATION, SCALE, FLOAT, COLOR };

class AnimatorPose {
 public:
  // `_path` names an object below the animator's own: "" is the animator's object, "Panel" a
  // child, "Panel/Icon" a grandchild. Writing the same channel twice keeps the last value.
  void SetLocalPosition(std::string_view _path, const glm::vec3& _position);
  void SetLocalRotation(std::string_view _path, const glm::quat& _rotation);
  // Degrees, in the engine's Euler convention (see transform.h).
  void SetLocalEulerAngles(std::string_view _path, const glm::vec3& _degrees);
  void SetLocalScale(std::string_view _path, const glm::vec3& _scale);
  // Applied through the controller's binding for `_property` (AnimatorController::BindFloat).
  void SetFloat(std::string_view _path, std::string_view _property, float _value);
  void SetColor(std::string_view _path, std::string_view _property, const glm::vec4& _color);

  struct Channel {
    std::string path;
    AnimatorChannelKind kind;
    std::string property;  // FLOAT and COLOR only
    glm::vec4 value;       // xyz for vectors, a quaternion as (x, y, z, w), rgba for colours
  };
  std::span<const Channel> Channels() const { return {channels.data(), used}; }
  const Channel* Find(std::string_view _path, AnimatorChannelKind _kind, std::string_view _property = {}) const;
  // Keeps the channels' storage: a clip writes the same channels every sample, so the next
  // sample reuses them in place instead of allocating and comparing names again.
  void Clear() { used = 0; }

  // Per channel: `_from` where only it has the channel, `_to` where only it has, else the mix at
  // `_weight` (0: all `_from`, 1: all `_to`; rotations take the shortest way).
  static void Blend(const AnimatorPose& _from, const AnimatorPose& _to, float _weight, AnimatorPose& _out);

 private:
  void Write(std::string_view _path, AnimatorChannelKind _kind, std::string_view _property, const glm::vec4& _value);
  void Append(const Channel& _channel);
  std::vector<Channel> channels;  // the first `used` are the pose; the rest are spare storage
  size_t used = 0;
};

}  // namespace eng
