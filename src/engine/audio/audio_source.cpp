/*
 * Checks each playback request against the source's own state, then leaves voices to the world's
 * AudioSystem, which as a friend also writes the playing, paused, position and voice fields.
 * Enabling, disabling and destroying the component go through the same Play and Stop as game code.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace eng {

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::SetClip(std::shared_ptr<AudioClip> _clip) {
  if (_clip == clip) return;
  Stop();
  clip = std::move(_clip);
  position = 0.0;
}

void AudioSource::Play() {
  if (IsDestroying()) return;
  if (!clip) {
    Log::Debug("AUDIO", "source '{}' has no clip to play", name);
    return;
  }
  if (!IsActiveAndEnabled()) {
    Log::Warning("AUDIO", "source '{}' is inactive and cannot play '{}'", name, clip->Name());
    return;
  }
  AudioSystem::Get().Start(*this);
}

void AudioSource::Pause() {
  if (paused || IsDestroying()) return;
  if (!playing) {
    // A loop registered while music is off: held at its position until UnPause.
    if (clip && IsActiveAndEnabled()) AudioSystem::Get().Hold(*this);
    return;
  }
  paused = true;
  AudioSystem::Get().Pause(*this, true);
}

void AudioSource::UnPause() {
  if (!playing || !paused || IsDestroying()) return;
  // Cleared before the call, because the system's Seek gives a voice only to a source that is not
  // paused.
  paused = false;
  AudioSystem::Get().Pause(*this, false);
}

void AudioSource::Stop() {
  // With nothing playing the rewind is done here, so Stop does not create an AudioSystem just to
  // halt nothing.
  if (!playing) {
    position = 0.0;
    return;
  }
  AudioSystem::Get().Halt(*this);
}

bool AudioSource::IsPlaying() const { return playing && !paused && !IsDestroying(); }

void AudioSource::SetTime(float _seconds) {
  // 5 s on a 2 s clip becomes 2; without a clip the length is 0, so the position is 0 too.
  position = std::clamp(static_cast<double>(_seconds), 0.0, static_cast<double>(ClipLength()));
  if (playing) AudioSystem::Get().Seek(*this);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  Stop();
  // Looks the system up instead of calling Get, which would add one merely to forget this source.
  if (World::Exists())
    if (auto* system = World::Current().GetSystem<AudioSystem>()) system->Forget(*this);
}

}  // namespace eng
