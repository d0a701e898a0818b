#pragma once
// Every name the game keeps through SaveManager, with the type it is kept as: a search for one
// finds each of its readers and writers. The strings are the names in players' saves (after the
// project prefix), so none of them may ever change.
//
// Not listed: the one-shot analytics markers, which EventOnAwake writes straight into the engine
// store under the prefix and event name set in the scene.
#include <string>
#include <string_view>

#include "core/save_manager.h"

namespace core::keys {

using Lumo::Save::StoredKey;

// Level flow: levels won (so the level to play next), keys toward the next chest, and the level
// of the last key picked up (written only).
inline const StoredKey<int> LEVEL{"Level"};
inline const StoredKey<int> COUNT_KEYS{"CountKeys"};
inline const StoredKey<int> INDEX_LEVEL_LAST_KEY{"IndexLevelLastKey"};
// Spawner: the level-file indices spawned before the last one and last.
inline const StoredKey<int> PREVIOUS_INDEX_0{"PreviousIndex0"};
inline const StoredKey<int> PREVIOUS_INDEX_1{"PreviousIndex1"};
// Player switches, 1 on and 0 off.
inline const StoredKey<int> SOUND{"Sound"};
inline const StoredKey<int> MUSIC{"Music"};
inline const StoredKey<int> VIBRATE{"Vibrate"};
inline const StoredKey<int> SHADOW{"Shadow"};
// Economy: the balance, the selected character skin, the ball skin whose page the shop opens
// on, the chest boxes opened, whether no box was opened yet, and the way to the next character
// skin (0 up to below 1).
inline const StoredKey<int> MONEY{"Money"};
inline const StoredKey<int> INDEX_SELECTED_SKIN{"IndexSelectedSkin"};
inline const StoredKey<int> SHOP_PAGE{"ShopPage"};
inline const StoredKey<int> COUNT_LOOT_BOX_OPENING{"CountLootBoxOpening"};
inline const StoredKey<bool> IS_FIRST_CHEST{"IsFirstChest"};
inline const StoredKey<float> PERCENT_SKIN{"PercentSkin"};
// The character skin the bar is filling toward (its portrait shows in shadow while it fills);
// -1 or absent: drawn when the next bar starts.
inline const StoredKey<int> NEXT_CHARACTER{"NextCharacter"};
// A chest game from its start until the player leaves it: its attempts left, and whether its
// advert's attempts were granted. A game closed meanwhile comes back to it with them.
inline const StoredKey<int> CHEST_ATTEMPTS_LEFT{"ChestAttemptsLeft"};
inline const StoredKey<bool> IS_CHEST_ADS_SHOWN{"IsChestAdsShown"};
// The player answered the rating prompt.
inline const StoredKey<bool> RATE_US{"RateUs"};

// The prefix of the ball skins' shop group, the only group there is.
inline constexpr const char* BALL_GROUP = "Ball";

// Keys of one skin of a shop group (`_group` is the group's prefix, "Ball"; `_index` the skin's
// index in the catalogue): owned, "Shop" + group + index ("ShopBall3"); rewarded adverts still to
// watch, "Item" + group + "Ads" + index.
inline StoredKey<bool> ShopOwned(std::string_view _group, int _index) {
  return {"Shop" + std::string(_group) + std::to_string(_index)};
}
inline StoredKey<int> ItemAdsLeft(std::string_view _group, int _index) {
  return {"Item" + std::string(_group) + "Ads" + std::to_string(_index)};
}
// The selected skin of a shop group: "IndexSelected" + group ("IndexSelectedBall").
inline StoredKey<int> IndexSelected(std::string_view _group) { return {"IndexSelected" + std::string(_group)}; }

}  // namespace core::keys
