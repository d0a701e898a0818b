#pragma once
// The character skins of the skittles: index 0 is the default little buddy, then a cat, a bunny,
// a robot, an alien, a bear and a top-hat gent. Each is a head mesh (origin at the neck, face
// towards +z, in one combined mesh) and a material for head and body ("_Grayscale" 0).
#include <memory>
#include <vector>

#include "level/item_character.h"

namespace content {

// Built on the first call and shared afterwards (the catalogue of ShopManager::itemsCharacters).
const std::vector<std::shared_ptr<level::ItemCharacter>>& CharacterSkins();

}  // namespace content
