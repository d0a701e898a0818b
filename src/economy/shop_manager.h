#pragma once
// The skin catalogues and the chosen character skin (stored as "IndexSelectedSkin"). This is the
// character half: the ball skins, their shop and the chest's skin counter come with the shop.
#include <memory>
#include <vector>

#include "core/singleton.h"
#include "level/item_character.h"

class ShopManager : public Singleton<ShopManager> {
 public:
  // Set in the scene; index 0 is the default character.
  std::vector<std::shared_ptr<ItemCharacter>> itemsCharacters;

  // The selected character skin; the default one when the stored index is outside the
  // catalogue, nullptr only when the catalogue is empty. The catalogue owns it.
  const ItemCharacter* GetCurrentCharacterItem() const;
  // The same, of the scene's shop: what the scene gives the spawner as its currentSkin.
  static const ItemCharacter* CurrentCharacterItem() { return Instance()->GetCurrentCharacterItem(); }
  // Selects a character skin for the arenas built from now on.
  void SetCharacter(int _index);
  // A skin to offer on the win screen: never 0, and the current one less often.
  int GetRandomCharacterIndex() const;
};
