#pragma once
// A procedural animation clip: a length, a loop flag, a pose as a function of normalised time,
// and animation events (callbacks at clip times). Clips hold no per-object state, so one clip can
// serve many animators unless its event callbacks capture a particular object.
//
//   auto show = std::make_shared<eng::AnimatorClip>("Show", 0.3f, false, [](eng::AnimatorPose& p, float t) {
//     p.SetLocalScale("Panel", glm::vec3(t));
//     p.SetFloat("Panel", "alpha", t);
//   });
//   show->AddEvent(0.3f, [this] { AnimationComplete(); });
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator_pose.h"

namespace eng {

// Called with the normalised time of the clip: 0 at its start, 1 at its end (a looping clip
// wraps back to 0, a one-shot clip stays at 1).
using AnimatorSampler = std::function<void(AnimatorPose& _pose, float _normalizedTime)>;

struct AnimationEvent {
  float time = 0.0f;  // seconds from the clip's start, 0..length
  std::string name;   // also raised through Animator::onAnimationEvent when not empty
  std::function<void()> callback;  // may be empty
};

class AnimatorClip {
 public:
  AnimatorClip() = default;
  // `_lengthSeconds` at speed 1; a looping clip needs a positive length, a one-shot clip of
  // length 0 reaches its end at once.
  AnimatorClip(std::string _name, float _lengthSeconds, bool _loop, AnimatorSampler _sampler);

  std::string name;
  float length = 1.0f;
  bool loop = false;
  AnimatorSampler sampler;  // may be empty: a clip that only waits and raises events
  std::vector<AnimationEvent> events;
  // The sampler depends on the time alone: animators that sample the clip at the time it was
  // last sampled (a crowd spawned together) share that pose instead of sampling again.
  bool cacheSamples = false;

  AnimatorClip& AddEvent(float _timeSeconds, std::function<void()> _callback);
  AnimatorClip& AddEvent(float _timeSeconds, std::string _name, std::function<void()> _callback = {});

  // The pose at `_normalizedTime` (clamped to 0..1).
  void Sample(AnimatorPose& _pose, float _normalizedTime) const;
  // The same, from the shared cache when `cacheSamples`; valid until the clip is sampled again.
  const AnimatorPose& SampleShared(float _normalizedTime) const;

 private:
  mutable AnimatorPose cached;
  mutable float cachedTime = 0.0f;
  mutable bool cacheValid = false;
};

}  // namespace eng
