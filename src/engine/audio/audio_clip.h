#pragma once
// A sound: PCM float samples at 44100 Hz, mono or stereo, with a name. Immutable once made, so
// the mixer thread may read it while the game plays it; owned through shared_ptr (every source
// that holds or plays it keeps it alive).
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  static constexpr int SAMPLE_RATE = 44100;

  // `_samples` one per frame. Non-finite samples become 0 (with an "AUDIO" warning).
  static std::shared_ptr<AudioClip> FromMono(std::string _name, std::vector<float> _samples);
  // `_interleaved` left, right, left, right...; an odd trailing sample is dropped with a warning.
  static std::shared_ptr<AudioClip> FromStereo(std::string _name, std::vector<float> _interleaved);
  // Two channels of any lengths; the shorter is padded with silence.
  static std::shared_ptr<AudioClip> FromStereo(std::string _name, const std::vector<float>& _left,
                                               const std::vector<float>& _right);

  const std::string& Name() const { return name; }
  int Channels() const { return channels; }
  size_t Frames() const { return frames; }
  // Seconds at 44100 Hz.
  float Length() const { return static_cast<float>(frames) / static_cast<float>(SAMPLE_RATE); }
  // As made: one sample per frame (mono) or interleaved pairs (stereo).
  const std::vector<float>& Samples() const { return samples; }
  // Interleaved stereo, what the mixer plays (the samples themselves for a stereo clip). A mono
  // clip makes its copy on the first call, so clips never played (all of them headless) keep none.
  const std::vector<float>& StereoSamples() const;

 private:
  AudioClip(std::string _name, int _channels, std::vector<float> _samples);
  std::string name;
  int channels = 1;
  size_t frames = 0;
  std::vector<float> samples;
  mutable std::once_flag stereoMade;
  mutable std::vector<float> stereo;  // mono clips only: each sample twice
};

}  // namespace eng
