#pragma once
// A ball skin: how the ball and its trail look, its picture in the shop, and how the player
// obtains it. Authored in content/ball_skins; the catalogue shares each skin, never copies it.
// A skin's position in the catalogue is its index in every stored key.
#include <cstdint>
#include <memory>
#include <string>

#include "content/lazy_mesh.h"
#include "engine/render/color.h"

namespace eng {
class Material;
class Mesh;
struct Sprite;
}  // namespace eng

namespace content {

class ItemBall {
 public:
  // How the skin is obtained.
  enum class EnTypeCost : int32_t {
    MONEY = 0,  // only through the random purchase of its shop page
    ADS = 1,    // after `cost` rewarded adverts, one per tap, counted across launches
    LEVEL = 2,  // open once the 0-based current level exceeds `cost`
  };

  std::string name;
  const eng::Sprite* icon = nullptr;  // owned by the sprite registry; may be absent
  std::shared_ptr<eng::Material> material;
  content::LazyMesh mesh;  // made when first drawn or read
  eng::Color trailColor = eng::Color::White();  // its alpha plays no part
  EnTypeCost typeCost = EnTypeCost::MONEY;
  // MONEY: the price shown; ADS: the adverts needed; LEVEL: the 0-based level to pass.
  int cost = 0;
};

}  // namespace content
