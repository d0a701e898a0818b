/*
 * Builds the catalogue of ball skins from a table of recipes and holds the shop's price pages.
 * BallSkins runs Build once; Build passes each recipe to Make, which wraps the mesh in a lazy
 * maker, fills a material from the finish and obtains the icon. The resulting items are shared, so
 * a change to one is seen by every holder. BallShopPages is a separate table and does not read the
 * recipes.
 */
#include "content/ball_skins.h"

#include "ball/ball_tuning.h"
#include "content/props.h"
#include "content/skins/skin_meshes.h"
#include "content/skins/skin_portrait.h"
#include "content/skins/surface_patterns.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/ui/sprite.h"

namespace content {
namespace {
using eng::Color;
using Cost = content::ItemBall::EnTypeCost;
using namespace content::skins;

// Every shape in the table takes this radius, so the round, faceted and ringed skins all follow
// the ball's tuning.
constexpr float R = ball::BALL_RADIUS;

// How a surface takes the light.
struct Finish {
  // The finishes below fill these by position, so reordering the fields would silently swap their
  // values. Make copies each one to the material float of the same name.
  float specular, glossiness, rim, emission;
};
constexpr Finish GLOSSY{0.55f, 48.0f, 0.3f, 0.0f};
constexpr Finish MATTE{0.03f, 6.0f, 0.12f, 0.0f};
constexpr Finish SATIN{0.2f, 18.0f, 0.22f, 0.0f};
constexpr Finish METAL{1.2f, 90.0f, 0.7f, 0.0f};
// Only GLOW and EMBER have emission above zero, 0.85 against 0.45; the other finishes leave it at
// 0.
constexpr Finish GLOW{0.3f, 30.0f, 0.5f, 0.85f};
constexpr Finish EMBER{0.15f, 12.0f, 0.45f, 0.45f};

struct Recipe {
  const char* name;
  LazyMesh::Recipe mesh;  // painted when the skin is first drawn
  Finish finish;
  Color tint;    // "_Color", multiplied with the painted colours
  Color accent;  // "_Color3": the rim light's tint
  Color trail;
  Cost type;
  int cost;
};

// Returns a closure with its own copy of the pattern, since the argument is gone by the time the
// mesh is wanted. No sphere is made here.
LazyMesh::Recipe Painted(Pattern _pattern) {
  return [_pattern] {
    auto mesh = FineSphere(R);
    Paint(*mesh, _pattern);
    return mesh;
  };
}

std::shared_ptr<content::ItemBall> Make(const Recipe& _r) {
  auto item = std::make_shared<content::ItemBall>();
  item->name = _r.name;
  // The maker and the name are copied into the closure: _r refers to an entry of Build's local
  // table, which no longer exists when a mesh is first made after start-up. The mesh gets the same
  // name as the material, such as BallGold.
  item->mesh = LazyMesh([make = _r.mesh, name = std::string("Ball") + _r.name] {
    auto mesh = make();
    mesh->name = name;
    return mesh;
  });
  item->material = LitMaterial(std::string("Ball") + _r.name, _r.tint, _r.accent);
  item->material->SetFloat("_Specular", _r.finish.specular);
  item->material->SetFloat("_Glossiness", _r.finish.glossiness);
  item->material->SetFloat("_Rim", _r.finish.rim);
  item->material->SetFloat("_Emission", _r.finish.emission);
  item->trailColor = _r.trail;
  item->typeCost = _r.type;
  item->cost = _r.cost;
  // A cached icon spares making the mesh at all.
  auto paintIcon = [item, icon = std::string("ball_") + _r.name] {
    // A cache miss leaves the icon null, and only then does the next line dereference the mesh,
    // which forces it to be made.
    item->icon = CachedPortrait(icon, SKIN_ICON_SIZE);
    if (!item->icon) item->icon = PaintPortrait(icon, *item->mesh, *item->material, SKIN_ICON_SIZE);
  };
  // Must come after the mesh, the material and its finish floats are set, because a portrait is
  // painted from them.
  paintIcon();
  // The callback carries its own reference to the item and a copy of the icon name, so it can run
  // after Make has returned and still update the item that the catalogue shares.
  if (!eng::Sprites::KeepsPixels()) eng::Sprites::RepaintWhenPixelsKept(paintIcon);
  return item;
}

Color Hex(unsigned _rgb) { return Color::Hex(_rgb); }
// As a tint, white multiplies the painted colours by one and leaves them as they are; the patterns
// also use it as a plain colour.
const Color WHITE = Color::White();

std::vector<std::shared_ptr<content::ItemBall>> Build() {
  // Shared pattern colours.
  const Color black = Hex(0x1B1B22), cream = Hex(0xFFF6E0);
  // Row order gives the index: money skins take 0 to 8, advert skins 9 to 17 and level skins 18 to
  // 22, so a row inserted in the middle would shift every later skin. The Dice lambda captures
  // cream by value because it may run after this function has returned.
  const std::vector<Recipe> recipes = {
      // ---- money page: bought at random with coins ----
      {"Classic", Painted(Solid(Hex(0xF4F6FA))), GLOSSY, WHITE, Hex(0xBFD9FF), Hex(0xCFE3FF), Cost::MONEY, 0},
      {"Cherry", Painted(Solid(Hex(0xE8283C))), GLOSSY, WHITE, Hex(0xFF9AA5), Hex(0xFF4058), Cost::MONEY, 250},
      {"Lime", Painted(Solid(Hex(0x8BD346))), MATTE, WHITE, Hex(0xE2FFB8), Hex(0xA6E85C), Cost::MONEY, 250},
      {"Beach", Painted(Wedges({Hex(0xF2433D), WHITE, Hex(0xFFC928), WHITE, Hex(0x2E86DE), WHITE}, 6)), GLOSSY, WHITE,
       WHITE, Hex(0x7FC8FF), Cost::MONEY, 500},
      {"Bumblebee", Painted(Bands({black, Hex(0xFFC21A)}, 7)), SATIN, WHITE, Hex(0xFFE27A), Hex(0xFFC21A), Cost::MONEY,
       750},
      {"Ladybug", Painted(Spots(Hex(0xD7262E), black, 14, 0.33f)), GLOSSY, WHITE, Hex(0xFF8080), Hex(0xE8383F),
       Cost::MONEY, 1000},
      {"Gold", Painted(Solid(Hex(0xF2B632))), METAL, WHITE, Hex(0xFFE9A8), Hex(0xFFD35C), Cost::MONEY, 2000},
      {"Dice", [=] { return Die(R, cream, Hex(0xC8102E)); }, SATIN, WHITE, WHITE, Hex(0xFFFFFF), Cost::MONEY, 3000},
      {"Eight", Painted(Layer(Solid(Hex(0x16161C)), Solid(WHITE), [](const glm::vec3& _d) { return _d.z > 0.86f; })),
       GLOSSY, WHITE, Hex(0x8080A0), Hex(0x6C6C8A), Cost::MONEY, 4000},
      // ---- advert page: opened by watching adverts ----
      {"Bubblegum", Painted(Solid(Hex(0xFF7EC8))), GLOSSY, WHITE, Hex(0xFFD1EC), Hex(0xFF9ED6), Cost::ADS, 1},
      {"Peppermint", Painted(Swirl(WHITE, Hex(0x2FBF8A), 6, 1.5f)), GLOSSY, WHITE, Hex(0xC8FFE8), Hex(0x4FE0A8),
       Cost::ADS, 2},
      {"Ocean", Painted(TwoTone(Hex(0x8FE3FF), Hex(0x1456B8), 5, 0.12f)), SATIN, WHITE, Hex(0xB8F0FF), Hex(0x3FA9F5),
       Cost::ADS, 2},
      {"Lava", Painted(Blotches(Hex(0x2A0E08), Hex(0xFF5A14), 3.2f, 0.5f, 5)), EMBER, WHITE, Hex(0xFF8A3D),
       Hex(0xFF6A1A), Cost::ADS, 3},
      {"Neon", Painted(Solid(Hex(0x3DF5FF))), GLOW, WHITE, Hex(0xB8FDFF), Hex(0x3DF5FF), Cost::ADS, 3},
      {"Ruby", [=] { return Gem(R, 8, Solid(Hex(0xE0115F))); }, METAL, WHITE, Hex(0xFF9BC0), Hex(0xFF3D86), Cost::ADS, 4},
      {"Chrome", Painted(TwoTone(Hex(0xF2F6FF), Hex(0x565C68), 0, 0.08f)), METAL, WHITE, WHITE, Hex(0xD9E1EA), Cost::ADS,
       4},
      {"Watermelon", Painted(Wedges({Hex(0x2E8B3A), Hex(0x9BE36B)}, 16)), SATIN, WHITE, Hex(0xC9FFB0), Hex(0xFF5C6E),
       Cost::ADS, 5},
      {"Disco", [=] { return FacetedSphere(R, 18, 10, Checker(Hex(0xE9EDF5), Hex(0x9DA6BA), 10)); }, METAL, WHITE, Hex(0xF0C8FF),
       Hex(0xE07CFF), Cost::ADS, 5},
      // ---- level page: opened by winning levels ----
      {"Saturn", [] {
         return RingedPlanet(R, Bands({Hex(0xE8C07A), Hex(0xC98A4B), Hex(0xF3DDA8)}, 9),
                             Bands({Hex(0xE9D7B0), Hex(0xB89868), Hex(0xF5EBD3)}, 5));
       },
       SATIN, WHITE, Hex(0xFFE7B8), Hex(0xE8C07A), Cost::LEVEL, 2},
      {"Moon", Painted(Specks(Hex(0xB9BCC4), Hex(0x80838E), 60, 0.16f, 3)), MATTE, WHITE, Hex(0xE6E9F2),
       Hex(0xCBD0DC), Cost::LEVEL, 6},
      {"Earth", Painted(Blotches(Hex(0x1E6FD9), Hex(0x3FAE4A), 2.6f, 0.52f, 9)), SATIN, WHITE, Hex(0x9FD4FF),
       Hex(0x58B4FF), Cost::LEVEL, 11},
      {"Sun", Painted(Blotches(Hex(0xFF9D1C), Hex(0xFFE14D), 4.0f, 0.45f, 2)), GLOW, WHITE, Hex(0xFFF2A8),
       Hex(0xFFB830), Cost::LEVEL, 17},
      {"Galaxy", Painted(Specks(Hex(0x2A1553), Hex(0xF6F0FF), 90, 0.06f, 7)), EMBER, WHITE, Hex(0xB486FF),
       Hex(0x9B6BFF), Cost::LEVEL, 24},
  };
  std::vector<std::shared_ptr<content::ItemBall>> skins;
  for (const Recipe& r : recipes) skins.push_back(Make(r));
  return skins;
}
}  // namespace

const std::vector<std::shared_ptr<content::ItemBall>>& BallSkins() {
  static const std::vector<std::shared_ptr<content::ItemBall>> skins = [] {
    // Make asks for each icon while it builds the item, so the whole catalogue has its icons by
    // the time the cache is saved. Saving before this call would come too early for them.
    auto built = Build();
    skins::SavePortraitCache();  // perf: the next start-up reads the icons
    return built;
  }();
  return skins;
}

// The money list has nine entries, 0 to 8: with one skin open the next costs 250, with eight open
// the last costs 5000. With all nine open there is no entry to read, and the advert and level
// lists are empty, so check the size before indexing. A changed cost in the recipes does not alter
// these prices.
const std::vector<BallShopPage>& BallShopPages() {
  // The money page starts with the default skin open, so its first purchase costs entry 1.
  static const std::vector<BallShopPage> pages = {
      {Cost::MONEY, {250, 250, 500, 750, 1000, 2000, 3000, 4000, 5000}},
      {Cost::ADS, {}},
      {Cost::LEVEL, {}},
  };
  return pages;
}

}  // namespace content
