#include "content/sounds/game_sounds.h"

#include "content/sounds/sound_recipes.h"

namespace content::sounds {
namespace {
using Lumo::Audio::AudioManager;

AudioManager::Clip Make(const std::string& _name, Signal _signal) {
  return eng::AudioClip::FromMono(_name, std::move(_signal));
}

GameSoundSet Build() {
  GameSoundSet set;
  set.sounds = {
      {"start", Make("start", StartSound())},
      {"strike", Make("strike", StrikeSound())},
      {"victory", Make("victory", VictorySound())},
      {"lose", Make("lose", LoseSound())},
      {"goodHit", Make("goodHit", GoodHitSound())},
      {"tryAgain", Make("tryAgain", TryAgainSound())},
      {"win", Make("win", WinSound())},
      {"nextArena", Make("nextArena", NextArenaSound())},
      {"key", Make("key", KeySound())},
      {"openChest", Make("openChest", OpenChestSound())},
      {"newObject", Make("newObject", NewObjectSound())},
      {"human", Make("human", HumanLoop())},
  };
  AudioManager::SoundsGroup hit{"hit", {}}, touch{"touch", {}};
  for (int i = 0; i < 3; ++i) {
    hit.clips.push_back(Make("hit" + std::to_string(i), HitSound(i)));
    touch.clips.push_back(Make("touch" + std::to_string(i), TouchSound(i)));
  }
  set.groups = {hit, touch};
  set.fixed = {
      {"tapButton", Make("tapButton", TapButtonSound())},
      {"actionNotPossible", Make("actionNotPossible", ActionNotPossibleSound())},
      {"spentMoney", Make("spentMoney", SpentMoneySound())},
      {"spawnMoney", Make("spawnMoney", SpawnMoneySound())},
      {"addCoin", Make("addCoin", AddCoinSound())},
      {"notEnoughMoney", Make("notEnoughMoney", NotEnoughMoneySound())},
  };
  return set;
}
}  // namespace

const GameSoundSet& GameSounds() {
  static const GameSoundSet set = Build();
  return set;
}

void AssignGameSounds(AudioManager& _manager) {
  const GameSoundSet& set = GameSounds();
  _manager.sounds = set.sounds;
  _manager.groups = set.groups;
  _manager.tapButton = set.fixed[0].second;
  _manager.actionNotPossible = set.fixed[1].second;
  _manager.spentMoney = set.fixed[2].second;
  _manager.spawnMoney = set.fixed[3].second;
  _manager.addCoin = set.fixed[4].second;
  _manager.notEnoughMoney = set.fixed[5].second;
}

}  // namespace content::sounds
