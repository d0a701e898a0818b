/*
 * Builds clips and supplies the interleaved stereo form that gets played. Each factory ends in the
 * private constructor, which silences bad samples in place and then derives the frame count. After
 * that the one thing that still changes is the stereo copy of a mono clip, filled once on first
 * request.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>

#include "engine/core/log.h"

namespace eng {
namespace {
void Sanitize(const std::string& _name, std::vector<float>& _samples) {
  size_t bad = 0;
  for (float& s : _samples)
    if (!std::isfinite(s)) {
      s = 0.0f;
      ++bad;
    }
  if (bad) Log::Warning("AUDIO", "clip '{}': {} samples were not finite and are silenced", _name, bad);
}
}  // namespace

AudioClip::AudioClip(std::string _name, int _channels, std::vector<float> _samples)
    : name(std::move(_name)), channels(_channels), samples(std::move(_samples)) {
  // Works on the members, since both parameters have already been moved from.
  Sanitize(name, samples);
  // The factories pass 1 or 2 channels, so this cannot divide by zero; 6 interleaved samples give
  // 3 frames.
  frames = samples.size() / static_cast<size_t>(channels);
}

const std::vector<float>& AudioClip::StereoSamples() const {
  if (channels == 2) return samples;
  // Two threads may ask first at the same moment: one fills the buffer while the other waits. It
  // is not resized afterwards, so pointers into it hold for the clip's life.
  std::call_once(stereoMade, [this] {
    stereo.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) stereo[2 * i] = stereo[2 * i + 1] = samples[i];
  });
  return stereo;
}

std::shared_ptr<AudioClip> AudioClip::FromMono(std::string _name, std::vector<float> _samples) {
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(_name), 1, std::move(_samples)));
}

std::shared_ptr<AudioClip> AudioClip::FromStereo(std::string _name, std::vector<float> _interleaved) {
  if (_interleaved.size() % 2) {
    Log::Warning("AUDIO", "stereo clip '{}' has an odd number of samples; the last is dropped", _name);
    _interleaved.pop_back();
  }
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(_name), 2, std::move(_interleaved)));
}

std::shared_ptr<AudioClip> AudioClip::FromStereo(std::string _name, const std::vector<float>& _left,
                                                 const std::vector<float>& _right) {
  size_t n = std::max(_left.size(), _right.size());
  // Starting from zeros pads the shorter side: 3 left and 1 right samples make 6, with indices 3
  // and 5 left at 0.
  std::vector<float> interleaved(n * 2, 0.0f);
  for (size_t i = 0; i < _left.size(); ++i) interleaved[2 * i] = _left[i];
  for (size_t i = 0; i < _right.size(); ++i) interleaved[2 * i + 1] = _right[i];
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(_name), 2, std::move(interleaved)));
}

}  // namespace eng
