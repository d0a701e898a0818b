/*
 * Turns a key, a fixed-clip choice or a clip into a playing audio source and looks after that
 * source until it is destroyed. The static calls forward to the singleton, which resolves the
 * clip, obtains a source and starts it. One-shots are listed in soundEffects and removed by a
 * timed coroutine; loops sit in musicEffects under their key until deleted or replaced. The two
 * switches are loaded in Awake, consulted when a source starts, and applied to the listed sources
 * when changed.
 */
#include "core/audio_manager.h"

#include <algorithm>

#include "core/save_manager.h"
#include "core/stored_keys.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"

namespace Lumo::Audio {

// ---- the static facade ------------------------------------------------------------------------

eng::AudioSource* AudioManager::Play(const std::string& _key, Callback _funcAfterFinish) {
  return Instance()->PlayLocal(_key, std::move(_funcAfterFinish));
}

eng::AudioSource* AudioManager::Play(const Clip& _clip, Callback _funcAfterFinish) {
  return Instance()->PlayLocal(_clip, std::move(_funcAfterFinish));
}

eng::AudioSource* AudioManager::Play(EnFixedClip _clip, Callback _funcAfterFinish) {
  AudioManager* self = Instance();
  return self->PlayLocal(self->GetFixedClip(_clip), std::move(_funcAfterFinish));
}

// Returns a reference to the manager's own field, so a clip that was not set in the scene comes
// back empty and PlayLocal then plays nothing.
const AudioManager::Clip& AudioManager::GetFixedClip(EnFixedClip _clip) const {
  switch (_clip) {
    case EnFixedClip::TAP_BUTTON: return tapButton;
    case EnFixedClip::ACTION_NOT_POSSIBLE: return actionNotPossible;
    case EnFixedClip::SPENT_MONEY: return spentMoney;
    case EnFixedClip::SPAWN_MONEY: return spawnMoney;
    case EnFixedClip::ADD_COIN: return addCoin;
    case EnFixedClip::NOT_ENOUGH_MONEY: return notEnoughMoney;
  }
  // Reached when the value matches none of the enumerators, for instance one cast from an integer.
  return tapButton;
}

eng::AudioSource* AudioManager::Play(const std::string& _keyGroup, int _index, Callback _funcAfterFinish) {
  return Instance()->PlayLocal(_keyGroup + std::to_string(_index), std::move(_funcAfterFinish));
}

eng::AudioSource* AudioManager::PlayRandom(const std::string& _keyGroup) {
  AudioManager* self = Instance();
  return self->PlayLocal(self->RandomMemberKey(_keyGroup), nullptr);
}

eng::AudioSource* AudioManager::PlayLoop(const std::string& _key) { return Instance()->PlayLoopLocal(_key); }

eng::AudioSource* AudioManager::PlayLoopRandom(const std::string& _keyGroup) {
  AudioManager* self = Instance();
  return self->PlayLoopLocal(self->RandomMemberKey(_keyGroup));
}

// The old loop goes first, so passing the same key twice restarts it. A loop started at random is
// registered under its member key: to end member 2 of "theme", pass "theme2", not "theme".
eng::AudioSource* AudioManager::SwapMusic(const std::string& _oldKey, const std::string& _newKey,
                                          EnTypePlay _typePlay) {
  DeleteMusic(_oldKey);
  return _typePlay == EnTypePlay::SPECIFIC ? PlayLoop(_newKey) : PlayLoopRandom(_newKey);
}

void AudioManager::DeleteMusic(const std::string& _key) { Instance()->DeleteMusicLocal(_key); }

int AudioManager::GetSizeSoundsGroup(const std::string& _key) { return Instance()->GetGroupSize(_key); }

void AudioManager::ActivateSound(bool _state) { Instance()->ActivateSoundLocal(_state); }

void AudioManager::ActivateMusic(bool _state) { Instance()->ActivateMusicLocal(_state); }

bool AudioManager::GetStateSound() { return Instance()->soundState; }

bool AudioManager::GetStateMusic() { return Instance()->musicState; }

// ---- the manager --------------------------------------------------------------------------------

void AudioManager::Awake() {
  // A missing entry counts as 1, so both switches start on for a new player; a stored value other
  // than 1 means off.
  soundState = Save::SaveManager::GetKey(core::keys::SOUND, 1) == 1;
  musicState = Save::SaveManager::GetKey(core::keys::MUSIC, 1) == 1;
}

AudioManager::Clip AudioManager::GetClip(const std::string& _key) const {
  // Named sounds first, so one shadows a group member of the same key.
  for (const Atributes& s : sounds)
    if (s.key == _key) return s.clip;
  for (const SoundsGroup& g : groups) {
    // A cheap prefix test that avoids building member keys for unrelated groups. The full
    // comparison below still decides: "step10" passes the prefix for group "step" and matches its
    // member 10, or member 0 of a group named "step1", whichever group is listed first. "step01"
    // matches no member of "step".
    if (_key.compare(0, g.key.size(), g.key) != 0) continue;
    for (size_t i = 0; i < g.clips.size(); ++i)
      if (g.key + std::to_string(i) == _key) return g.clips[i];
  }
  return nullptr;
}

int AudioManager::GetGroupSize(const std::string& _keyGroup) const {
  for (const SoundsGroup& g : groups)
    if (g.key == _keyGroup) return static_cast<int>(g.clips.size());
  return 0;
}

// An absent or empty group gives index 0, so "hit" becomes "hit0". GetClip can still find that key
// among the named sounds.
std::string AudioManager::RandomMemberKey(const std::string& _keyGroup) const {
  const int n = GetGroupSize(_keyGroup);
  return _keyGroup + std::to_string(n > 0 ? eng::Random::Range(0, n) : 0);
}

eng::AudioSource* AudioManager::ClipToSource(const Clip& _clip, bool _isLoop) {
  // Checked before a source is taken or added, so a missing clip leaves no idle component behind.
  if (!_clip) return nullptr;
  eng::AudioSource* source = nullptr;
  while (!source && !poolEmptyAudioSources.empty()) {
    source = poolEmptyAudioSources.front().Get();  // a pooled source destroyed meanwhile is skipped
    poolEmptyAudioSources.pop_front();
  }
  if (!source) source = gameObject->AddComponent<eng::AudioSource>();
  source->SetClip(_clip);
  source->loop = _isLoop;
  return source;
}

eng::AudioSource* AudioManager::PlayLocal(const std::string& _key, Callback _funcAfterFinish) {
  return PlayLocal(GetClip(_key), std::move(_funcAfterFinish));
}

eng::AudioSource* AudioManager::PlayLocal(const Clip& _clip, Callback _funcAfterFinish) {
  eng::AudioSource* source = ClipToSource(_clip, false);
  if (!source) return nullptr;
  // With sound off the one-shot still runs, muted. Its callback therefore comes at the usual time,
  // and switching sound on midway makes the rest audible.
  source->mute = !GetStateSound();
  soundEffects.emplace_back(source);
  source->Play();
  eng::Ref<eng::AudioSource> ref(source);
  // The wait is clip length plus tail: a 1.2 s clip is cleaned up after 1.25 s. The callback runs
  // before the source is unlisted and destroyed. The lambda holds a Ref, not the raw pointer,
  // since the source may be gone by then.
  StartCoroutine(InvokeLocal(
      [this, ref, func = std::move(_funcAfterFinish)] {
        if (func) func();
        std::erase(soundEffects, ref);
        eng::Destroy(ref.Get());
      },
      source->ClipLength() + ONE_SHOT_TAIL));
  return source;
}

// Both parameters are taken by value so that the coroutine keeps its own copies across the wait; a
// reference to the caller's temporary lambda would dangle after the first suspension.
eng::Routine AudioManager::InvokeLocal(Callback _func, float _time) {
  // Real time, so a paused game clock (an interstitial advert) does not hold the clean-up back.
  co_await eng::RealSeconds(_time);
  _func();
}

eng::AudioSource* AudioManager::PlayLoopLocal(const std::string& _key) {
  // Without this, the assignment to musicEffects below would drop the old Ref and leave its source
  // looping with no key to stop it. It runs before the clip lookup, so an unknown clip still ends
  // the loop under that key.
  DeleteMusicLocal(_key);
  eng::AudioSource* source = ClipToSource(GetClip(_key), true);
  if (!source) return nullptr;
  source->Play();
  // Starting and then pausing leaves the source in the paused state, which SetMusicState resumes
  // when music is switched on.
  if (!GetStateMusic()) source->Pause();
  musicEffects[_key] = eng::Ref<eng::AudioSource>(source);
  return source;
}

void AudioManager::DeleteMusicLocal(const std::string& _key) {
  auto it = musicEffects.find(_key);
  if (it == musicEffects.end()) return;
  // The source may have been destroyed elsewhere; the map entry is erased either way.
  if (eng::AudioSource* source = it->second.Get()) {
    source->Stop();
    eng::Destroy(source);
  }
  musicEffects.erase(it);
}

void AudioManager::ActivateSoundLocal(bool _state) {
  soundState = _state;
  Save::SaveManager::SetKey(core::keys::SOUND, _state ? 1 : 0);
  for (const eng::Ref<eng::AudioSource>& r : soundEffects) SetSoundState(r.Get(), _state);
}

void AudioManager::ActivateMusicLocal(bool _state) {
  musicState = _state;
  Save::SaveManager::SetKey(core::keys::MUSIC, _state ? 1 : 0);
  for (auto& [key, r] : musicEffects) SetMusicState(r.Get(), _state);
}

// Skips sources that are gone or already marked for destruction but still listed.
void AudioManager::SetSoundState(eng::AudioSource* _source, bool _state) {
  if (_source && !_source->IsDestroying()) _source->mute = !_state;
}

// Switching on resumes a paused loop, starts one that is stopped, and leaves a playing one alone,
// so repeating the call does not restart the music.
void AudioManager::SetMusicState(eng::AudioSource* _source, bool _state) {
  if (!_source || _source->IsDestroying()) return;
  if (!_state) {
    _source->Pause();
  } else if (_source->IsPaused()) {
    _source->UnPause();
  } else if (!_source->IsPlaying()) {
    _source->Play();
  }
}

}  // namespace Lumo::Audio
