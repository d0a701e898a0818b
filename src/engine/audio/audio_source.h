#pragma once
// A component that plays one clip at a time: play, pause, stop, loop, mute and volume, with its
// position in seconds. Sound only comes out through the world's AudioSystem (added in headless
// form on first use when the app has not installed one).
//
// The position follows the frame's real time (Time::unscaledDeltaTime), not the sound device's
// clock: it advances at the start of every frame by that frame's real seconds, so with fixed
// steps it is exact and the same with or without a device, and a caller that waits the clip's
// length in real time (RealSeconds) finds the sound over. Game time scale does not slow sounds.
//
// - Play starts the clip from the beginning (also when paused or already playing).
// - Pause keeps the position; UnPause continues from it. Stop rewinds to 0. Pausing a source that
//   is not playing holds it, paused, at its position, so UnPause starts it from there.
// - A muted source keeps playing, silently, and its position moves on.
// - A one-shot source stops by itself at the clip's end (IsPlaying false, position 0); a looping
//   one wraps around.
// - Deactivating, disabling or destroying the source stops its sound at once (for Destroy: from
//   the Destroy call on, IsPlaying is false and the sound is cut before the frame ends).
// `loop`, `mute` and `volume` may be changed at any time; the mixer follows within the frame.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace eng {

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  bool loop = false;
  bool mute = false;
  float volume = 1.0f;       // 0..1
  bool playOnAwake = false;  // plays the clip when the source becomes enabled

  // Changing the clip stops the current sound. The source shares ownership of the clip.
  void SetClip(std::shared_ptr<AudioClip> _clip);
  const std::shared_ptr<AudioClip>& GetClip() const { return clip; }

  void Play();
  void Pause();
  void UnPause();
  void Stop();

  // True from Play until the clip's end (never for a looping clip), Stop or Pause.
  bool IsPlaying() const;
  bool IsPaused() const { return paused && !IsDestroying(); }
  // Position in seconds, 0..clip length.
  float GetTime() const { return static_cast<float>(position); }
  // Moves the position (clamped into the clip); a playing sound continues from there.
  void SetTime(float _seconds);
  // The clip's length in seconds; 0 without a clip.
  float ClipLength() const { return clip ? clip->Length() : 0.0f; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  std::shared_ptr<AudioClip> clip;
  bool playing = false;  // started and not stopped (paused sources stay "playing" here)
  bool paused = false;
  double position = 0.0;
  int voice = -1;  // the system's voice for this source, -1 when silent
};

}  // namespace eng
