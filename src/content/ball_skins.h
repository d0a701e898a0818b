#pragma once
// The ball skins sold in the shop, in catalogue order (the order is every stored key's index, so
// skins are only ever appended), and the shop's pages over them: a money page of nine, an advert
// page of nine and a level page of five. Each skin has its own surface (colour, gloss or matte,
// metal, glow, stripes, spots, two tones...), some another shape, a matching trail, and a shop
// icon painted from the skin itself.
#include <memory>
#include <vector>

#include "content/item_ball.h"

namespace content {

// Built on the first call (icons painted or read from the cache) and shared afterwards; a skin's
// mesh is made when first drawn or read. Index 0 is the default skin.
const std::vector<std::shared_ptr<content::ItemBall>>& BallSkins();

// One shop page: its kind, and the random purchase's price with k of its skins open (entry k).
struct BallShopPage {
  content::ItemBall::EnTypeCost kind;
  std::vector<int> costsRandom;
};
const std::vector<BallShopPage>& BallShopPages();
// Skins per shop page.
inline constexpr int BALL_SKINS_PER_PAGE = 9;

}  // namespace content
