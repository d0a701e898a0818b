// The mixer runs on SDL's audio thread. What it reads is handed over under the mixer's own lock:
// Mix_PlayChannel and Mix_HaltChannel lock the device, so once a halt returns the thread no
// longer touches that voice's chunk or samples, and only then are they let go. No callback of
// ours runs on the audio thread, so there is no state of ours to share with it.
#include "engine/audio/audio_system.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mix_limiter.h"
#include "engine/audio/mixer_library.h"
#include "engine/core/log.h"
#include "engine/time/time.h"

namespace eng {
namespace {
constexpr int FIRST_CHANNELS = 32;
constexpr int MAX_CHANNELS = 256;
// A sound that ended by the frame clock keeps its channel this much longer, so the device (which
// may run a buffer behind) plays its tail instead of having it cut.
constexpr double DRAIN_SECONDS = 0.25;
// Only one system may own the device at a time (a second world falls back to silence).
bool deviceTaken = false;

int MixerVolume(float _volume) {
  return static_cast<int>(std::lround(std::clamp(_volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

// One sound on one mixer channel.
struct AudioSystem::Voice {
  Mix_Chunk* chunk = nullptr;
  std::shared_ptr<const AudioClip> clip;  // keeps the samples alive while the mixer reads them
  bool deviceLoops = false;               // the chunk is the whole clip, repeating on the device
  int volume = -1;                        // last volume given to the channel
  double releaseAt = -1.0;                // draining: freed at this Time::unscaledTime
};

class AudioSystem::Device {
 public:
  ~Device() {
    mix->Mix_SetPostMix(nullptr, nullptr);
    mix->Mix_HaltChannel(-1);
    for (auto& v : voices)
      if (v) mix->Mix_FreeChunk(v->chunk);
    voices.clear();
    mix->Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceTaken = false;
  }

  // Tries the configured driver, then SDL's dummy driver. Null when neither opens.
  static std::unique_ptr<Device> Open(AudioOutput& _output, std::string& _driver) {
    if (deviceTaken) {
      Log::Warning("AUDIO", "the sound device is already in use by another world; this one is silent");
      return nullptr;
    }
    std::string why;
    const mixer::Api* mix = mixer::Shared(why);
    if (!mix) return nullptr;  // said once by the loader
    if (TryOpen(*mix)) {
      _output = AudioOutput::DEVICE;
    } else {
      Log::Warning("AUDIO", "no sound device ({}); mixing into SDL's dummy driver", SDL_GetError());
      SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
      bool ok = TryOpen(*mix);
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
      if (!ok) {
        Log::Warning("AUDIO", "even the dummy audio driver failed ({}); carrying on silently", SDL_GetError());
        return nullptr;
      }
      _output = AudioOutput::DUMMY;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    _driver = name ? name : "";
    deviceTaken = true;
    auto device = std::unique_ptr<Device>(new Device(*mix));
    device->Allocate(FIRST_CHANNELS);
    // The limiter sees the finished mix (after every channel's and the master volume), on the
    // audio thread; the device owns it and unhooks it before closing.
    mix->Mix_SetPostMix(&Device::LimitMix, &device->limiter);
    Log::Info("AUDIO", "sound through the '{}' driver", _driver);
    return device;
  }

  // A channel playing `_clip` from frame `_offset`, or -1 when none is left.
  int Play(const std::shared_ptr<AudioClip>& _clip, size_t _offset, bool _loop, int _volume) {
    if (_offset >= _clip->Frames()) return -1;
    int channel = FreeChannel();
    if (channel < 0) {
      if (!warnedFull) Log::Warning("AUDIO", "more than {} sounds at once; the newest are silent", MAX_CHANNELS);
      warnedFull = true;
      return -1;
    }
    const std::vector<float>& samples = _clip->StereoSamples();
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<float*>(samples.data() + _offset * 2));
    auto length = static_cast<Uint32>((_clip->Frames() - _offset) * 2 * sizeof(float));
    Mix_Chunk* chunk = mix->Mix_QuickLoad_RAW(bytes, length);
    if (!chunk) {
      Log::Warning("AUDIO", "cannot queue '{}': {}", _clip->Name(), Mix_GetError());
      return -1;
    }
    // Only a chunk that starts at the clip's beginning can repeat on the device; a loop resumed
    // mid-clip plays its tail once and is restarted whole when the frame clock wraps.
    bool deviceLoops = _loop && _offset == 0;
    mix->Mix_Volume(channel, _volume);
    if (mix->Mix_PlayChannel(channel, chunk, deviceLoops ? -1 : 0) < 0) {
      Log::Warning("AUDIO", "cannot play '{}': {}", _clip->Name(), Mix_GetError());
      mix->Mix_FreeChunk(chunk);
      return -1;
    }
    auto voice = std::make_unique<Voice>();
    voice->chunk = chunk;
    voice->clip = _clip;
    voice->deviceLoops = deviceLoops;
    voice->volume = _volume;
    voices[static_cast<size_t>(channel)] = std::move(voice);
    return channel;
  }

  Voice* Get(int _channel) {
    if (_channel < 0 || static_cast<size_t>(_channel) >= voices.size()) return nullptr;
    return voices[static_cast<size_t>(_channel)].get();
  }

  void Halt(int _channel) {
    Voice* v = Get(_channel);
    if (!v) return;
    mix->Mix_HaltChannel(_channel);  // synchronous: the mixer is done with the chunk after this
    mix->Mix_FreeChunk(v->chunk);
    voices[static_cast<size_t>(_channel)].reset();
  }

  void Release(int _channel) {
    Voice* v = Get(_channel);
    if (!v) return;
    if (v->deviceLoops)
      Halt(_channel);  // it would go on forever
    else
      v->releaseAt = Time::unscaledTime + DRAIN_SECONDS;
  }

  void Pause(int _channel, bool _paused) {
    if (!Get(_channel)) return;
    if (_paused)
      mix->Mix_Pause(_channel);
    else
      mix->Mix_Resume(_channel);
  }

  void SetVolume(int _channel, int _volume) {
    Voice* v = Get(_channel);
    if (!v || v->volume == _volume) return;
    v->volume = _volume;
    mix->Mix_Volume(_channel, _volume);
  }

  void SetMasterVolume(int _volume) { mix->Mix_MasterVolume(_volume); }

  void FreeDrained() {
    for (size_t i = 0; i < voices.size(); ++i)
      if (voices[i] && voices[i]->releaseAt >= 0.0 && Time::unscaledTime >= voices[i]->releaseAt)
        Halt(static_cast<int>(i));
  }

 private:
  explicit Device(const mixer::Api& _mix) : mix(&_mix) {}

  static bool TryOpen(const mixer::Api& _mix) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Exactly the clips' format: SDL converts for the hardware if it must.
    if (_mix.Mix_OpenAudioDevice(AudioClip::SAMPLE_RATE, AUDIO_F32SYS, 2, DEVICE_BUFFER_FRAMES, nullptr, 0) == 0)
      return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }

  void Allocate(int _count) {
    mix->Mix_AllocateChannels(_count);
    voices.resize(static_cast<size_t>(_count));
  }

  int FreeChannel() {
    for (size_t i = 0; i < voices.size(); ++i)
      if (!voices[i]) return static_cast<int>(i);
    if (voices.size() >= static_cast<size_t>(MAX_CHANNELS)) return -1;
    int first = static_cast<int>(voices.size());
    Allocate(std::min(MAX_CHANNELS, first * 2));
    return first;
  }

  static void LimitMix(void* _limiter, Uint8* _stream, int _bytes) {
    static_cast<MixLimiter*>(_limiter)->Process(reinterpret_cast<float*>(_stream),
                                                 static_cast<size_t>(_bytes) / (2 * sizeof(float)));
  }

  const mixer::Api* mix;
  MixLimiter limiter;
  std::vector<std::unique_ptr<Voice>> voices;  // by channel; null when the channel is free
  bool warnedFull = false;
};

// ---- the system -----------------------------------------------------------------------------

AudioSystem::AudioSystem(bool _headless, DeviceOpening _opening) {
  if (_headless) return;
  if (_opening == DeviceOpening::AFTER_FIRST_FRAME)
    framesUntilOpen = 1;
  else
    OpenDevice();
}

void AudioSystem::OpenDevice() {
  framesUntilOpen = -1;
  device = Device::Open(output, driver);
  if (!device) {
    output = AudioOutput::SILENT;
    driver.clear();
    return;
  }
  // Sources started while there was no device have kept time; they join where they have got to.
  for (auto& r : sources)
    if (AudioSource* s = r.Get(); s && s->playing && !s->paused && s->voice < 0 && !s->IsDestroying()) Seek(*s);
}

AudioSystem::~AudioSystem() {
  // Sources normally stop themselves when their objects go; any left lose their voices here.
  for (auto& r : sources)
    if (AudioSource* s = r.Get()) s->voice = -1;
  device.reset();
}

AudioSystem& AudioSystem::Get() {
  World& world = World::Current();
  if (auto* s = world.GetSystem<AudioSystem>()) return *s;
  return *world.AddSystem(std::make_unique<AudioSystem>(true), ORDER);
}

size_t AudioSystem::PlayingCount() const {
  return static_cast<size_t>(std::count_if(sources.begin(), sources.end(), [](const Ref<AudioSource>& r) {
    const AudioSource* s = r.Get();
    return s && s->IsPlaying();
  }));
}

void AudioSystem::Track(AudioSource& _source) {
  if (std::none_of(sources.begin(), sources.end(), [&](const Ref<AudioSource>& r) { return r == &_source; }))
    sources.emplace_back(&_source);
}

void AudioSystem::Hold(AudioSource& _source) {
  // No voice yet: starting one only to pause it could let a buffer of sound slip out.
  _source.playing = true;
  _source.paused = true;
  Track(_source);
}

void AudioSystem::Start(AudioSource& _source) {
  if (device && _source.voice >= 0) device->Halt(_source.voice);
  _source.voice = -1;
  _source.playing = true;
  _source.paused = false;
  _source.position = 0.0;
  Track(_source);
  if (device) StartVoice(_source, 0);
}

void AudioSystem::ApplyGlobalVolume() {
  float volume = AudioListener::GetVolume();
  if (volume == appliedVolume) return;
  appliedVolume = volume;
  if (device) device->SetMasterVolume(MixerVolume(volume));
}

void AudioSystem::Halt(AudioSource& _source) {
  if (device && _source.voice >= 0) device->Halt(_source.voice);
  _source.voice = -1;
  _source.playing = false;
  _source.paused = false;
  _source.position = 0.0;
}

void AudioSystem::Pause(AudioSource& _source, bool _paused) {
  if (!device) return;
  if (_source.voice >= 0)
    device->Pause(_source.voice, _paused);
  else if (!_paused)
    Seek(_source);  // held without a voice: it starts now, from its position
}

void AudioSystem::Seek(AudioSource& _source) {
  if (!device) return;
  if (_source.voice >= 0) device->Halt(_source.voice);
  _source.voice = -1;
  // A paused source gets its voice when it is unpaused.
  if (!_source.paused) StartVoice(_source, static_cast<size_t>(_source.position * AudioClip::SAMPLE_RATE));
}

void AudioSystem::StartVoice(AudioSource& _source, size_t _offsetFrames) {
  ApplyGlobalVolume();  // before the first samples, so a sound started at volume 0 never blips
  _source.voice =
      device->Play(_source.clip, _offsetFrames, _source.loop, MixerVolume(_source.mute ? 0.0f : _source.volume));
}

void AudioSystem::Forget(AudioSource& _source) {
  for (auto& r : sources)
    if (r == &_source) r = nullptr;
}

void AudioSystem::Advance(AudioSource& _source, double _seconds) {
  if (!_source.playing || _source.paused) return;
  double length = _source.ClipLength();
  _source.position += _seconds;
  // A hair of slack, so that n frames of 1/n s end a 1 s clip on the n-th frame despite rounding.
  if (_source.position < length - 1e-6) return;
  if (_source.loop && length > 0.0) {
    _source.position = std::fmod(_source.position, length);
    if (_source.position > length - 1e-6) _source.position = 0.0;
    if (device) {
      Voice* v = device->Get(_source.voice);
      if (!v || !v->deviceLoops) {
        // Resumed mid-clip or turned into a loop while playing: from now on the whole clip repeats.
        if (v) device->Halt(_source.voice);
        StartVoice(_source, 0);
      }
    }
    return;
  }
  if (device && _source.voice >= 0) device->Release(_source.voice);
  _source.voice = -1;
  _source.playing = false;
  _source.position = 0.0;
}

void AudioSystem::SyncVoice(AudioSource& _source) {
  if (!device || _source.voice < 0) return;
  device->SetVolume(_source.voice, MixerVolume(_source.mute ? 0.0f : _source.volume));
  // A loop switched off while playing ends at the clip's end, which the frame clock decides.
  if (Voice* v = device->Get(_source.voice); v && v->deviceLoops && !_source.loop) {
    device->Halt(_source.voice);
    StartVoice(_source, static_cast<size_t>(_source.position * AudioClip::SAMPLE_RATE));
  }
}

void AudioSystem::BeginFrame() {
  if (framesUntilOpen > 0)
    --framesUntilOpen;
  else if (framesUntilOpen == 0)
    OpenDevice();
  if (device) device->FreeDrained();
  double dt = Time::unscaledDeltaTime;
  for (size_t i = 0; i < sources.size(); ++i)
    if (AudioSource* s = sources[i].Get()) {
      if (s->IsDestroying())
        Halt(*s);
      else
        Advance(*s, dt);
    }
  std::erase_if(sources, [](const Ref<AudioSource>& r) {
    const AudioSource* s = r.Get();
    return !s || !s->playing;
  });
}

void AudioSystem::Render() {
  for (auto& r : sources)
    if (AudioSource* s = r.Get()) {
      if (s->IsDestroying())
        Halt(*s);  // Destroy silences at once, not when the object is freed
      else
        SyncVoice(*s);
    }
  ApplyGlobalVolume();
}

}  // namespace eng
