/*
 * Assembles the game's clips once, taking each from the content cache when a usable copy exists
 * and running its recipe otherwise. Build loads the cache into a shared store, Synthesise asks
 * Make for every clip by name, and Build then writes the cache again if any clip was missing.
 * GameSounds keeps the finished set, and AssignGameSounds passes it to a manager, matching the
 * fixed clips by position.
 */
#include "content/sounds/game_sounds.h"

#include <cstring>

#include "content/content_cache.h"
#include "content/sounds/sound_recipes.h"

namespace content::sounds {
namespace {
using Lumo::Audio::AudioManager;

// The samples the cache holds for this version of the recipes, by clip name (empty when off).
struct SampleStore {
  std::vector<CachedItem> cached;
  // Also receives the reused cache items, so a rewrite after a single miss still holds the full
  // set.
  std::vector<CachedItem> made;  // what this run synthesised, to write back
  // True once a cache has been read; the first miss clears it, which triggers the rewrite.
  bool fromCache = false;
};

SampleStore& Store() {
  static SampleStore store;
  return store;
}

// The clip from the cache when it has it, else synthesised by `_recipe`.
template <typename Recipe>
AudioManager::Clip Make(const std::string& _name, Recipe&& _recipe) {
  SampleStore& store = Store();
  for (CachedItem& item : store.cached)
    if (item.name == _name && item.bytes.size() % sizeof(float) == 0 && !item.bytes.empty()) {
      // The size check before this guarantees whole floats: 16 bytes give 4 samples, while 18
      // would be passed over and synthesised.
      Signal samples(item.bytes.size() / sizeof(float));
      std::memcpy(samples.data(), item.bytes.data(), item.bytes.size());
      // Must follow the copy, since the move empties the item. Clip names therefore have to be
      // unique.
      store.made.push_back(std::move(item));  // each name is asked for once
      return eng::AudioClip::FromMono(_name, std::move(samples));
    }
  store.fromCache = false;
  Signal samples = _recipe();
  if (!ContentCacheDir().empty()) {
    CachedItem item{_name, std::vector<uint8_t>(samples.size() * sizeof(float))};
    // The bytes are copied before the samples are moved into the clip below.
    std::memcpy(item.bytes.data(), samples.data(), item.bytes.size());
    store.made.push_back(std::move(item));
  }
  return eng::AudioClip::FromMono(_name, std::move(samples));
}

GameSoundSet Synthesise();

GameSoundSet Build() {
  SampleStore& store = Store();
  if (auto cached = ReadCachedContent("sounds")) {
    store.cached = std::move(*cached);
    store.fromCache = true;
  }
  GameSoundSet set = Synthesise();
  // Written again when any clip had to be made (a new version, a damaged or missing file).
  if (!store.fromCache && !ContentCacheDir().empty()) WriteCachedContent("sounds", store.made);
  // Frees the raw bytes, which duplicate the samples already in the clips.
  store = SampleStore{};
  return set;
}

GameSoundSet Synthesise() {
  GameSoundSet set;
  set.sounds = {
      {"start", Make("start", [] { return StartSound(); })},
      {"strike", Make("strike", [] { return StrikeSound(); })},
      {"victory", Make("victory", [] { return VictorySound(); })},
      {"lose", Make("lose", [] { return LoseSound(); })},
      {"goodHit", Make("goodHit", [] { return GoodHitSound(); })},
      {"tryAgain", Make("tryAgain", [] { return TryAgainSound(); })},
      {"win", Make("win", [] { return WinSound(); })},
      {"nextArena", Make("nextArena", [] { return NextArenaSound(); })},
      {"key", Make("key", [] { return KeySound(); })},
      {"openChest", Make("openChest", [] { return OpenChestSound(); })},
      {"newObject", Make("newObject", [] { return NewObjectSound(); })},
      {"human", Make("human", [] { return HumanLoop(); })},
  };
  AudioManager::SoundsGroup hit{"hit", {}}, touch{"touch", {}};
  for (int i = 0; i < 3; ++i) {
    // The number is part of the cache name ("hit0" to "hit2") and also selects the recipe's
    // variant.
    hit.clips.push_back(Make("hit" + std::to_string(i), [i] { return HitSound(i); }));
    touch.clips.push_back(Make("touch" + std::to_string(i), [i] { return TouchSound(i); }));
  }
  set.groups = {hit, touch};
  set.fixed = {
      {"tapButton", Make("tapButton", [] { return TapButtonSound(); })},
      {"actionNotPossible", Make("actionNotPossible", [] { return ActionNotPossibleSound(); })},
      {"spentMoney", Make("spentMoney", [] { return SpentMoneySound(); })},
      {"spawnMoney", Make("spawnMoney", [] { return SpawnMoneySound(); })},
      {"addCoin", Make("addCoin", [] { return AddCoinSound(); })},
      {"notEnoughMoney", Make("notEnoughMoney", [] { return NotEnoughMoneySound(); })},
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
  // Indexes follow the order of set.fixed in Synthesise; the names stored there are not checked,
  // so reordering that list would swap sounds silently.
  _manager.tapButton = set.fixed[0].second;
  _manager.actionNotPossible = set.fixed[1].second;
  _manager.spentMoney = set.fixed[2].second;
  _manager.spawnMoney = set.fixed[3].second;
  _manager.addCoin = set.fixed[4].second;
  _manager.notEnoughMoney = set.fixed[5].second;
}

}  // namespace content::sounds
