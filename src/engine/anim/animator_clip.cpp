/*
 * Builds a clip's event list and evaluates its sampler at a time clamped to 0..1, either into the
 * caller's pose or into a single cached pose that later SampleShared calls overwrite.
 */
#include "engine/anim/animator_clip.h"

#include <algorithm>
#include <cassert>

namespace eng {

AnimatorClip::AnimatorClip(std::string _name, float _lengthSeconds, bool _loop, AnimatorSampler _sampler)
    : name(std::move(_name)), length(std::max(0.0f, _lengthSeconds)), loop(_loop), sampler(std::move(_sampler)) {
  assert((!loop || length > 0.0f) && "a looping clip needs a positive length");
}

AnimatorClip& AnimatorClip::AddEvent(float _timeSeconds, std::function<void()> _callback) {
  return AddEvent(_timeSeconds, std::string(), std::move(_callback));
}

AnimatorClip& AnimatorClip::AddEvent(float _timeSeconds, std::string _name, std::function<void()> _callback) {
  assert(_timeSeconds >= 0.0f && _timeSeconds <= length + 1e-4f && "an event lies within its clip");
  // The tolerance lets a slightly rounded time through: with length 0.3, a time of 0.30005 passes
  // the assert and is stored as 0.3.
  events.push_back({std::clamp(_timeSeconds, 0.0f, length), std::move(_name), std::move(_callback)});
  return *this;
}

void AnimatorClip::Sample(AnimatorPose& _pose, float _normalizedTime) const {
  if (sampler) sampler(_pose, std::clamp(_normalizedTime, 0.0f, 1.0f));
}

const AnimatorPose& AnimatorClip::SampleShared(float _normalizedTime) const {
  const float t = std::clamp(_normalizedTime, 0.0f, 1.0f);
  if (!cacheSamples || !cacheValid || t != cachedTime) {
    cached.Clear();
    if (sampler) sampler(cached, t);
    cachedTime = t;
    // Stays false while caching is off, so a pose sampled then is not reused once cacheSamples is
    // switched on.
    cacheValid = cacheSamples;
  }
  return cached;
}

}  // namespace eng
