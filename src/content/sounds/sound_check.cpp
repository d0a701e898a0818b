#include "content/sounds/sound_check.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "content/sounds/game_sounds.h"
#include "core/audio_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace content::sounds {
namespace {
using Lumo::Audio::AudioManager;

// Steps the world in real time for `_seconds`, so the device plays what the sources say.
void RunFor(eng::World& _world, double _seconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration<double>(_seconds);
  auto last = Clock::now();
  while (Clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto now = Clock::now();
    _world.Step(std::chrono::duration<float>(now - last).count());
    last = now;
  }
}

void Announce(const std::string& _key, float _seconds) {
  std::printf("%s %.3f\n", _key.c_str(), static_cast<double>(_seconds));
  std::fflush(stdout);
}
}  // namespace

int RunSoundCheck() {
  eng::World world;
  auto* audio = world.AddSystem(std::make_unique<eng::AudioSystem>(false), eng::AudioSystem::ORDER);
  if (audio->Output() != eng::AudioOutput::DEVICE)
    eng::Log::Warning("AUDIO", "sound check: no sound device, the sounds play silently");
  world.CreateScene("SoundCheck");
  // The check plays through the manager as the game does, with both switches at their defaults
  // (on): the player's stored switches are not read, since no preferences store is opened.
  {
    eng::BuildScope scope;
    AssignGameSounds(*eng::GameObject::Create("Audio")->AddComponent<AudioManager>());
  }
  RunFor(world, SOUND_CHECK_PAUSE);

  const GameSoundSet& set = GameSounds();
  for (const auto& s : set.sounds) {
    if (s.key == "human") continue;  // the loop comes after the one-shots
    Announce(s.key, s.clip->Length());
    AudioManager::Play(s.key);
    RunFor(world, s.clip->Length() + SOUND_CHECK_PAUSE);
  }
  for (const auto& g : set.groups) {
    for (size_t i = 0; i < g.clips.size(); ++i) {
      Announce(g.key + std::to_string(i), g.clips[i]->Length());
      AudioManager::Play(g.key, static_cast<int>(i));
      RunFor(world, g.clips[i]->Length() + SOUND_CHECK_PAUSE);
    }
  }
  Announce("human", SOUND_CHECK_LOOP_SECONDS);
  AudioManager::PlayLoop("human");
  RunFor(world, SOUND_CHECK_LOOP_SECONDS);
  AudioManager::DeleteMusic("human");
  RunFor(world, SOUND_CHECK_PAUSE);
  for (const auto& [name, clip] : set.fixed) {
    Announce(name, clip->Length());
    AudioManager::Play(clip);
    RunFor(world, clip->Length() + SOUND_CHECK_PAUSE);
  }
  RunFor(world, 0.2);  // the device's last buffers
  return 0;
}

}  // namespace content::sounds
