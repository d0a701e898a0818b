#pragma once
// The sound output: opens the device through the mixer and moves every audio source's position
// on once a frame. Three outputs, all with the same timing (see audio_source.h):
// - DEVICE: the system's sound device (SDL_AUDIODRIVER picks the driver; "disk" writes the mix
//   to SDL_DISKAUDIOFILE, which tests can measure);
// - DUMMY: no sound device could be opened, so SDL's "dummy" driver takes the mix and drops it;
// - SILENT: headless, or even the dummy driver failed: no device at all, only the clock.
// Threads: the mixer's own thread only reads clip samples, which are immutable and kept alive by
// the voice until it is halted; every other piece of state is the main thread's.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace eng {

class AudioSource;
class AudioClip;

enum class AudioOutput { DEVICE, DUMMY, SILENT };

class AudioSystem : public FrameSystem {
 public:
  // After input and the animators, before rendering.
  static constexpr int ORDER = 500;
  // Mix format: 44100 Hz, stereo, 32-bit float; frames per device buffer.
  static constexpr int DEVICE_BUFFER_FRAMES = 1024;

  // When the sound device is opened. A window's first picture need not wait for it: on a machine
  // without a sound card, failing over to the dummy driver takes SDL 100 ms or more.
  enum class DeviceOpening { NOW, AFTER_FIRST_FRAME };

  // `_headless`: never touch a device (SILENT). AFTER_FIRST_FRAME: SILENT until the second frame
  // begins; sounds started before then play on from where their clock has reached.
  explicit AudioSystem(bool _headless, DeviceOpening _opening = DeviceOpening::NOW);
  ~AudioSystem() override;

  // The current world's system; adds a SILENT one when the world has none.
  static AudioSystem& Get();

  AudioOutput Output() const { return output; }
  // The SDL driver in use ("pulseaudio", "disk", "dummy"), "" when SILENT.
  const std::string& DriverName() const { return driver; }
  // Sources currently playing (not paused), for diagnostics and tests.
  size_t PlayingCount() const;

  void BeginFrame() override;  // positions move on by the frame's real time
  void Render() override;      // loop, mute, volume and the global volume reach the mixer

 private:
  friend class AudioSource;
  struct Voice;
  class Device;
  void Start(AudioSource& _source);
  void Hold(AudioSource& _source);
  void Track(AudioSource& _source);
  void Halt(AudioSource& _source);
  void Pause(AudioSource& _source, bool _paused);
  void Seek(AudioSource& _source);
  void Forget(AudioSource& _source);
  void Advance(AudioSource& _source, double _seconds);
  void SyncVoice(AudioSource& _source);
  void ApplyGlobalVolume();
  void StartVoice(AudioSource& _source, size_t _offsetFrames);
  void OpenDevice();

  AudioOutput output = AudioOutput::SILENT;
  std::string driver;
  std::unique_ptr<Device> device;
  std::vector<Ref<AudioSource>> sources;  // sources that are playing or paused
  float appliedVolume = -1.0f;            // global volume last given to the mixer
  int framesUntilOpen = -1;               // frames to begin before the device opens; -1: none to open
};

}  // namespace eng
