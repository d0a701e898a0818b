#pragma once
// The game's sound catalogue: every named sound, group and fixed clip the audio manager plays,
// synthesised once per program from the recipes. The scene hands it to the manager.
#include <string>
#include <utility>
#include <vector>

#include "core/audio_manager.h"

namespace content::sounds {

struct GameSoundSet {
  std::vector<Lumo::Audio::AudioManager::Atributes> sounds;
  std::vector<Lumo::Audio::AudioManager::SoundsGroup> groups;
  // The six fixed clips, under their field names ("tapButton", ...), in the manager's order.
  std::vector<std::pair<std::string, Lumo::Audio::AudioManager::Clip>> fixed;
};

// Made on first use (about a second of synthesis) and shared; the clips are immutable.
const GameSoundSet& GameSounds();

// Sets the manager's named sounds, groups and fixed clips.
void AssignGameSounds(Lumo::Audio::AudioManager& _manager);

}  // namespace content::sounds
