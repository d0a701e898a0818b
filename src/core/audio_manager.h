#pragma once
// The game's only way to make sound: a catalogue of clips set in the scene (named sounds,
// numbered groups whose member i is the group key followed by the digits of i, and six fixed
// clips), one-shots on fresh sources destroyed at clip length + 0.05 s of real time, loops kept
// under a string key, and the player's "Sound" (mutes one-shots) and "Music" (pauses loops)
// switches. The static operations forward to the scene's manager. Main thread only.
//
// The manager owns its sources (components on its own object). A returned source is valid
// until its one-shot ends or its loop is deleted; keep an eng::Ref, not the pointer.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/time/routine.h"

namespace Lumo::Audio {

class AudioManager : public core::Singleton<AudioManager> {
 public:
  using Clip = std::shared_ptr<eng::AudioClip>;
  using Callback = std::function<void()>;

  struct Atributes {
    std::string key;
    Clip clip;
  };
  struct SoundsGroup {
    std::string key;
    std::vector<Clip> clips;
  };
  enum class EnTypePlay : int32_t { SPECIFIC = 0, RANDOM = 1 };
  // The six fixed clips, by the field that holds each.
  enum class EnFixedClip : int32_t { TAP_BUTTON, ACTION_NOT_POSSIBLE, SPENT_MONEY, SPAWN_MONEY, ADD_COIN, NOT_ENOUGH_MONEY };

  // A one-shot's source lives this long past its clip's length (seconds of real time).
  static constexpr float ONE_SHOT_TAIL = 0.05f;

  // Set in the scene.
  float componentStorageTime = 1.0f;  // kept for the scene; nothing reads it
  std::vector<Atributes> sounds;
  std::vector<SoundsGroup> groups;
  Clip tapButton;
  Clip actionNotPossible;
  Clip spentMoney;
  Clip spawnMoney;
  Clip addCoin;
  Clip notEnoughMoney;

  // The one-shots still alive, and the loops by key.
  std::vector<eng::Ref<eng::AudioSource>> soundEffects;
  std::map<std::string, eng::Ref<eng::AudioSource>> musicEffects;
  // Idle sources to reuse before adding new ones (nothing puts one here).
  std::deque<eng::Ref<eng::AudioSource>> poolEmptyAudioSources;

  // One-shot of the clip found for `_key`; `_funcAfterFinish` runs at clip length + 0.05 s.
  // No clip: nothing plays, the callback never runs, nullptr.
  static eng::AudioSource* Play(const std::string& _key, Callback _funcAfterFinish = nullptr);
  static eng::AudioSource* Play(const Clip& _clip, Callback _funcAfterFinish = nullptr);
  // One-shot of the fixed clip set in the scene (tapButton for TAP_BUTTON, ...).
  static eng::AudioSource* Play(EnFixedClip _clip, Callback _funcAfterFinish = nullptr);
  // One-shot of group member `_keyGroup` + digits of `_index`.
  static eng::AudioSource* Play(const std::string& _keyGroup, int _index, Callback _funcAfterFinish = nullptr);
  // One-shot of a random member of the group (index 0 when the group is absent).
  static eng::AudioSource* PlayRandom(const std::string& _keyGroup);
  // Loop of the clip found for `_key`, registered under `_key` (replacing any loop there).
  static eng::AudioSource* PlayLoop(const std::string& _key);
  // Loop of a random member, registered under the member's key, not the group key.
  static eng::AudioSource* PlayLoopRandom(const std::string& _keyGroup);
  // Deletes the loop under `_oldKey`, then PlayLoop (SPECIFIC) or PlayLoopRandom of `_newKey`.
  static eng::AudioSource* SwapMusic(const std::string& _oldKey, const std::string& _newKey, EnTypePlay _typePlay);
  // Stops and destroys the loop under `_key`, if any.
  static void DeleteMusic(const std::string& _key);
  // Clips in the first group with that key; 0 when none.
  static int GetSizeSoundsGroup(const std::string& _key);
  // Set, store ("Sound" / "Music" as 1 or 0) and apply a switch.
  static void ActivateSound(bool _state);
  static void ActivateMusic(bool _state);
  static bool GetStateSound();
  static bool GetStateMusic();

  void Awake() override;

 private:
  eng::AudioSource* PlayLocal(const std::string& _key, Callback _funcAfterFinish);
  eng::AudioSource* PlayLocal(const Clip& _clip, Callback _funcAfterFinish);
  eng::AudioSource* PlayLoopLocal(const std::string& _key);
  void DeleteMusicLocal(const std::string& _key);
  eng::AudioSource* ClipToSource(const Clip& _clip, bool _isLoop);
  Clip GetClip(const std::string& _key) const;
  const Clip& GetFixedClip(EnFixedClip _clip) const;
  int GetGroupSize(const std::string& _keyGroup) const;
  std::string RandomMemberKey(const std::string& _keyGroup) const;
  void ActivateSoundLocal(bool _state);
  void ActivateMusicLocal(bool _state);
  static void SetSoundState(eng::AudioSource* _source, bool _state);
  static void SetMusicState(eng::AudioSource* _source, bool _state);
  eng::Routine InvokeLocal(Callback _func, float _time);

  bool soundState = false;
  bool musicState = false;
};

}  // namespace Lumo::Audio
