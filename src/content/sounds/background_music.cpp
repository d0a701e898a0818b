/*
 * Waits out the start delay in a coroutine, then makes the loop, adds it to the manager's sounds
 * and plays it.
 */
#include "content/sounds/background_music.h"

#include <algorithm>

#include "content/sounds/music_recipe.h"
#include "engine/audio/audio_system.h"

namespace content::sounds {

void BackgroundMusic::Start() { StartCoroutine(StartLater()); }

eng::Routine BackgroundMusic::StartLater() {
  co_await eng::RealSeconds(startDelay);
  if (!audio) co_return;
  if (onlyWhenHeard && eng::AudioSystem::Get().Output() == eng::AudioOutput::SILENT) co_return;
  auto& sounds = audio->sounds;
  // An entry already under this key is played as it is, without synthesising another.
  if (std::none_of(sounds.begin(), sounds.end(), [](const auto& _s) { return _s.key == KEY; }))
    sounds.push_back({KEY, eng::AudioClip::FromMono(KEY, BackgroundMusicLoop())});
  Lumo::Audio::AudioManager::PlayLoop(KEY);
  started = true;
}

}  // namespace content::sounds
