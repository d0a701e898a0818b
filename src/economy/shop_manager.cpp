#include "economy/shop_manager.h"

#include "core/save_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

using Lumo::Save::SaveManager;

const ItemCharacter* ShopManager::GetCurrentCharacterItem() const {
  if (itemsCharacters.empty()) return nullptr;
  int index = SaveManager::GetKey("IndexSelectedSkin", 0);
  if (index < 0 || index >= static_cast<int>(itemsCharacters.size())) {
    eng::Log::Warning("SHOP", "stored IndexSelectedSkin {} is outside the {} character skins; using the default",
                      index, itemsCharacters.size());
    index = 0;
  }
  return itemsCharacters[static_cast<size_t>(index)].get();
}

void ShopManager::SetCharacter(int _index) { SaveManager::SetKey("IndexSelectedSkin", _index); }

int ShopManager::GetRandomCharacterIndex() const {
  const int count = static_cast<int>(itemsCharacters.size());
  const int current = SaveManager::GetKey("IndexSelectedSkin", 0);
  int r = eng::Random::Range(1, count);
  if (r == current) r = eng::Random::Range(1, count);
  return r;
}
