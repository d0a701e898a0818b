/*
 * Builds the themed surroundings of a level: a ground slab, a checkered floor and props scattered
 * around the arena. A Theme row supplies the colours and the function that models one prop; Build
 * turns the row into three merged meshes, and Looks keeps them for the rest of the run.
 * CreateEnvironment makes new game objects on each call but shares those meshes, and gives physics
 * a single box under the ground. The scatter is computed from the prop's index alone, so a theme
 * has the same layout in every level.
 */
#include "content/environments.h"

#include <array>
#include <cassert>
#include <cmath>
#include <memory>

#include "content/props.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/scene/game_object.h"
#include "level/arena_metrics.h"

namespace content {
namespace {
using eng::Color;
using eng::Meshes::MeshBuilder;

// ---- tuning --------------------------------------------------------------------------------
constexpr float GROUND_DEPTH = 90.0f;     // along z
// Used for both the ground mesh and its collider, each lowered by half of it so that the top is at
// y 0.
constexpr float GROUND_THICKNESS = 1.0f;
constexpr float FLOOR_LIFT = 0.02f;       // the checkered floor sits on the ground
// Edge of one square floor tile.
constexpr float TILE = 2.0f;
const float FLOOR_WIDTH = ARENA_MAX_WIDTH + 2.0f;
const float FLOOR_DEPTH = ARENA_MAX_DEPTH + 2.0f;
// Props keep out of this box around the arena (x, z half sizes).
const glm::vec2 CLEAR_HALF(ARENA_MAX_WIDTH * 0.5f + 1.6f, ARENA_MAX_DEPTH * 0.5f + 1.6f);

// prop appends one prop standing at _at, scaled by _size. _variant picks the shape and colours
// through remainders that also index arrays, so it must not be negative.
struct Theme {
  const char* name;
  Color ground, tileA, tileB, border;
  void (*prop)(MeshBuilder& _b, glm::vec3 _at, float _size, int _variant);
};

// Deterministic scatter: the same props every time an environment is built.
float Hash(int _i, int _salt) {
  // Subtracting the floor keeps the fraction positive for negative values too: -2.25 gives 0.75.
  // Different salts give unrelated values for the same index. The large factor also magnifies
  // rounding differences in sin, so another maths library may give another layout.
  float s = std::sin(static_cast<float>(_i) * 12.9898f + static_cast<float>(_salt) * 78.233f) * 43758.5453f;
  return s - std::floor(s);
}

// _p is the foot of the trunk, and every offset and radius is multiplied by _s so that the tree
// keeps its proportions.
void Tree(MeshBuilder& _b, glm::vec3 _p, float _s, int _v) {
  _b.Append(*eng::Meshes::Cylinder(0.18f * _s, 1.2f * _s, 10), Place(_p + glm::vec3(0, 0.6f * _s, 0)), Color::Hex(0x8B5A3C));
  const Color leaf = _v % 2 ? Color::Hex(0x4CAF50) : Color::Hex(0x66BB6A);
  _b.Append(*eng::Meshes::Sphere(0.85f * _s, 16, 10), Place(_p + glm::vec3(0, 1.7f * _s, 0)), leaf);
  _b.Append(*eng::Meshes::Sphere(0.6f * _s, 14, 8), Place(_p + glm::vec3(0.45f * _s, 1.4f * _s, 0.2f * _s)), leaf);
  // Every third variant bears fruit. Its sideways spread depends on the variant, but the heights
  // use a fixed salt and so repeat from tree to tree.
  if (_v % 3 == 0)
    for (int i = 0; i < 3; ++i)
      _b.Append(*eng::Meshes::Sphere(0.1f * _s, 8, 6),
                Place(_p + glm::vec3((Hash(i, _v) - 0.5f) * 1.2f * _s, 1.6f * _s + Hash(i, 7) * 0.5f * _s, 0.75f * _s)),
                Color::Hex(0xFF5252));
}
// Two variants out of three are trees; the third is the bush.
void Meadow(MeshBuilder& _b, glm::vec3 _p, float _s, int _v) {
  if (_v % 3 != 2) return Tree(_b, _p, _s, _v);
  // A bush with flowers.
  _b.Append(*eng::Meshes::Sphere(0.6f * _s, 14, 8), Place(_p + glm::vec3(0, 0.3f * _s, 0), {}, {1.3f, 0.8f, 1.1f}),
            Color::Hex(0x43A047));
  // Four flowers share three colours, starting at a different one per variant: _v 5 gives entries
  // 2, 0, 1, 2.
  const Color petals[] = {Color::Hex(0xFFEB3B), Color::Hex(0xFFFFFF), Color::Hex(0xF06292)};
  for (int i = 0; i < 4; ++i)
    _b.Append(*eng::Meshes::Sphere(0.12f * _s, 8, 6),
              Place(_p + glm::vec3((Hash(i, _v) - 0.5f) * 1.2f * _s, 0.65f * _s, (Hash(i + 5, _v) - 0.5f) * 0.9f * _s)),
              petals[(i + _v) % 3]);
}
void Desert(MeshBuilder& _b, glm::vec3 _p, float _s, int _v) {
  if (_v % 2 == 0) {
    const Color cactus = Color::Hex(0x4E9F5A);
    _b.Append(*eng::Meshes::Capsule(0.3f * _s, 2.2f * _s, 14, 6), Place(_p + glm::vec3(0, 1.1f * _s, 0)), cactus);
    for (float side : {-1.0f, 1.0f}) {
      // The arms leave the trunk at different heights, so the cactus is not symmetrical.
      float h = side > 0 ? 1.3f : 0.9f;
      // The level piece starts inside the trunk; the upright one below overlaps its outer end, so
      // the arm reads as one bent shape.
      _b.Append(*eng::Meshes::Capsule(0.18f * _s, 0.6f * _s, 10, 4),
                Place(_p + glm::vec3(0.42f * side * _s, h * _s, 0), {0, 0, 90}), cactus);
      _b.Append(*eng::Meshes::Capsule(0.18f * _s, 0.8f * _s, 10, 4),
                Place(_p + glm::vec3(0.62f * side * _s, (h + 0.3f) * _s, 0)), cactus);
    }
    _b.Append(*eng::Meshes::Sphere(0.12f * _s, 8, 6), Place(_p + glm::vec3(0, 2.25f * _s, 0)), Color::Hex(0xFF6F91));
  } else {
    // Only odd variants get here, so the remainder by 4 is 1 or 3 and the two shades alternate.
    // Both stones are centred slightly lower than half their height, which sinks them into the
    // ground.
    const Color rock = _v % 4 == 1 ? Color::Hex(0xC7A27C) : Color::Hex(0xB08968);
    _b.Append(*eng::Meshes::RoundedBox({1.4f * _s, 0.9f * _s, 1.1f * _s}, 0.3f * _s, 2),
              Place(_p + glm::vec3(0, 0.4f * _s, 0), {0, 30.0f * static_cast<float>(_v), 8}), rock);
    _b.Append(*eng::Meshes::RoundedBox({0.7f * _s, 0.5f * _s, 0.6f * _s}, 0.15f * _s, 2),
              Place(_p + glm::vec3(0.9f * _s, 0.22f * _s, 0.4f * _s), {0, 50, 0}), rock);
  }
}
void Snow(MeshBuilder& _b, glm::vec3 _p, float _s, int _v) {
  if (_v % 4 != 3) {
    _b.Append(*eng::Meshes::Cylinder(0.15f * _s, 0.6f * _s, 8), Place(_p + glm::vec3(0, 0.3f * _s, 0)), Color::Hex(0x6D4C41));
    const Color pine = Color::Hex(0x2E7D5B);
    for (int i = 0; i < 3; ++i) {
      // The tiers have radii 1, 0.75 and 0.5 at heights 0.9, 1.5 and 2.1, times _s. They are 0.6
      // apart but 1.0 tall, so they overlap.
      float r = (1.0f - 0.25f * static_cast<float>(i)) * _s, y = (0.9f + 0.6f * static_cast<float>(i)) * _s;
      _b.Append(*eng::Meshes::Cone(r, 1.0f * _s, 16), Place(_p + glm::vec3(0, y, 0)), pine);
      // Both radius and height are 0.45 of the tier's, so the snow cap has the same slope as the
      // cone under it.
      _b.Append(*eng::Meshes::Cone(r * 0.45f, 0.45f * _s, 12), Place(_p + glm::vec3(0, y + 0.3f * _s, 0)), Color::White());
    }
  } else {
    // A snowman.
    _b.Append(*eng::Meshes::Sphere(0.6f * _s, 16, 10), Place(_p + glm::vec3(0, 0.55f * _s, 0)), Color::White());
    // Each ball overlaps the one below: the body ends at 1.15 and this one starts at 0.93.
    _b.Append(*eng::Meshes::Sphere(0.42f * _s, 16, 10), Place(_p + glm::vec3(0, 1.35f * _s, 0)), Color::White());
    _b.Append(*eng::Meshes::Sphere(0.3f * _s, 14, 8), Place(_p + glm::vec3(0, 1.95f * _s, 0)), Color::White());
    // Pitched by -90 degrees so that the cone points along -z.
    _b.Append(*eng::Meshes::Cone(0.06f * _s, 0.3f * _s, 8), Place(_p + glm::vec3(0, 1.95f * _s, -0.38f * _s), {-90, 0, 0}),
              Color::Hex(0xFF8A3D));
  }
}
void Candy(MeshBuilder& _b, glm::vec3 _p, float _s, int _v) {
  const Color sweets[] = {Color::Hex(0xFF6FA8), Color::Hex(0x7ED6F5), Color::Hex(0xFFD166), Color::Hex(0xB28DFF)};
  const Color c = sweets[_v % 4];
  if (_v % 2 == 0) {
    _b.Append(*eng::Meshes::Cylinder(0.06f * _s, 1.8f * _s, 8), Place(_p + glm::vec3(0, 0.9f * _s, 0)), Color::White());
    // Pitched by 90 degrees so that the flat side faces along z. The white disc added next is
    // narrower but 0.02 thicker, so it shows on both sides as the centre.
    _b.Append(*eng::Meshes::Cylinder(0.55f * _s, 0.2f * _s, 24), Place(_p + glm::vec3(0, 2.0f * _s, 0), {90, 0, 0}), c);
    _b.Append(*eng::Meshes::Cylinder(0.3f * _s, 0.22f * _s, 20), Place(_p + glm::vec3(0, 2.0f * _s, 0), {90, 0, 0}),
              Color::White());
  } else {
    // Three sweets in a row, 0.7 apart, each taking the next colour, so neighbours always differ.
    for (int i = 0; i < 3; ++i)
      _b.Append(*eng::Meshes::Sphere(0.45f * _s, 14, 8),
                Place(_p + glm::vec3((static_cast<float>(i) - 1.0f) * 0.7f * _s, 0.2f * _s, Hash(i, _v) * 0.4f * _s), {},
                      {1, 0.8f, 1}),
                sweets[(_v + i) % 4]);
  }
}

// The row's position is the environment index. The colours come in the order ground, tileA, tileB,
// border.
const Theme THEMES[ENVIRONMENT_COUNT] = {
    {"Meadow", Color::Hex(0x86C96B), Color::Hex(0xD8F0C4), Color::Hex(0xC6E7AE), Color::Hex(0x6FAF57), Meadow},
    {"Desert", Color::Hex(0xE9C47E), Color::Hex(0xF8E7BF), Color::Hex(0xF0D9A2), Color::Hex(0xD2A35E), Desert},
    {"Snow", Color::Hex(0xEAF5FB), Color::Hex(0xD9EEF8), Color::Hex(0xC4E1F1), Color::Hex(0xA9CFE6), Snow},
    {"Candy", Color::Hex(0xF6B5CF), Color::Hex(0xFFE6F0), Color::Hex(0xFFD1E3), Color::Hex(0xE98DB4), Candy},
};

struct Look {
  std::shared_ptr<eng::Mesh> ground, floor, props;
};

Look Build(const Theme& _t) {
  Look out;
  MeshBuilder ground;
  // Exactly LEVEL_SPACING wide, so grounds placed that far apart meet edge to edge.
  ground.Append(*eng::Meshes::Box({LEVEL_SPACING, GROUND_THICKNESS, GROUND_DEPTH}), Place({0, -GROUND_THICKNESS * 0.5f, 0}),
                _t.ground);
  out.ground = ground.Build(std::string("Ground") + _t.name);

  MeshBuilder floor;
  // The slab is 0.3 larger than the floor on each side, which leaves a rim in the border colour.
  // Its top is exactly at FLOOR_LIFT.
  floor.Append(*eng::Meshes::RoundedBox({FLOOR_WIDTH + 0.6f, 0.1f, FLOOR_DEPTH + 0.6f}, 0.05f, 2),
               Place({0, FLOOR_LIFT - 0.05f, 0}), _t.border);
  auto tile = eng::Meshes::Plane(TILE, TILE);
  // Rounded up so that the tiles cover the whole floor. They are laid from the negative corner, so
  // a size that is no multiple of TILE overhangs on the positive side: 11 would take six tiles and
  // reach 12. Keep the floor sizes multiples of TILE.
  const int nx = static_cast<int>(std::ceil(FLOOR_WIDTH / TILE)), nz = static_cast<int>(std::ceil(FLOOR_DEPTH / TILE));
  for (int ix = 0; ix < nx; ++ix)
    for (int iz = 0; iz < nz; ++iz) {
      // The half step gives the tile's centre, and the extra 0.002 keeps tiles and border slab
      // from fighting over the same depth.
      glm::vec3 at(-FLOOR_WIDTH * 0.5f + TILE * (static_cast<float>(ix) + 0.5f), FLOOR_LIFT + 0.002f,
                   -FLOOR_DEPTH * 0.5f + TILE * (static_cast<float>(iz) + 0.5f));
      floor.Append(*tile, Place(at), (ix + iz) % 2 ? _t.tileA : _t.tileB);
    }
  out.floor = floor.Build(std::string("Floor") + _t.name);

  MeshBuilder props;
  // Limits the prop's centre, not its outline; a wide crown can still reach past this margin.
  const float maxX = LEVEL_SPACING * 0.5f - 1.0f;
  for (int i = 0; i < 70; ++i) {
    // Not behind the camera: props there would only throw stray shadows into the view.
    glm::vec3 p((Hash(i, 1) * 2.0f - 1.0f) * maxX, 0.0f, -11.0f + Hash(i, 2) * 41.0f);
    // CLEAR_HALF.y holds the z half size. A prop is dropped only when both coordinates are inside,
    // so 70 is an upper limit. Skipping does not disturb the others, since each depends on its own
    // index.
    if (std::abs(p.x) < CLEAR_HALF.x && std::abs(p.z) < CLEAR_HALF.y) continue;
    // Sizes run from 0.8 to 1.5, and the index doubles as the variant.
    _t.prop(props, p, 0.8f + Hash(i, 3) * 0.7f, i);
  }
  out.props = props.Build(std::string("Props") + _t.name);
  return out;
}

// Each theme's meshes are made when its first level is built: a run starts on one theme, and
// the four together are a third of start-up.
const Look& Looks(int _index) {
  // An empty slot means not built yet. Slots are never cleared, so the returned reference stays
  // valid; the test takes no lock, so call this from one thread.
  static std::array<std::unique_ptr<const Look>, ENVIRONMENT_COUNT> looks;
  auto& look = looks[static_cast<size_t>(_index)];
  if (!look) look = std::make_unique<const Look>(Build(THEMES[_index]));
  return *look;
}
}  // namespace

eng::GameObject* CreateEnvironment(int _index, eng::Transform* _parent) {
  assert(_index >= 0 && _index < ENVIRONMENT_COUNT);
  const Theme& theme = THEMES[_index];
  const Look& look = Looks(_index);
  // White, because the colours are already in the meshes; ground and floor share this material.
  auto plain = LitMaterial(std::string("Environment") + theme.name, Color::White());
  plain->SetFloat("_Specular", 0.05f);
  plain->SetFloat("_Rim", 0.0f);

  eng::GameObject* root = eng::GameObject::Create(std::string("Environment") + theme.name, _parent);
  eng::GameObject* ground = Prop("Ground", &root->transform, {0, 0, 0}, look.ground, plain);
  ground->GetComponent<eng::MeshRenderer>()->castShadows = false;
  auto* floor = ground->AddComponent<eng::BoxCollider>();
  // Same box as the visible ground, with its top at y 0. The floor and the props get no collider
  // here.
  floor->size = {LEVEL_SPACING, GROUND_THICKNESS, GROUND_DEPTH};
  floor->center = {0.0f, -GROUND_THICKNESS * 0.5f, 0.0f};
  Prop("Floor", &root->transform, {0, 0, 0}, look.floor, plain)->GetComponent<eng::MeshRenderer>()->castShadows = false;
  // Props have their own material for a stronger highlight, and their shadow setting is left
  // alone, unlike that of the ground and floor.
  auto propsMat = LitMaterial(std::string("Props") + theme.name, Color::White());
  propsMat->SetFloat("_Specular", 0.15f);
  Prop("Props", &root->transform, {0, 0, 0}, look.props, propsMat);
  return root;
}

std::vector<level::ObjectTemplate> EnvironmentTemplates() {
  std::vector<level::ObjectTemplate> out;
  // The index is captured by value, as the loop variable is gone when a template runs. No mesh is
  // built until then.
  for (int i = 0; i < ENVIRONMENT_COUNT; ++i)
    out.push_back([i](eng::Transform* _parent) { return CreateEnvironment(i, _parent); });
  return out;
}

}  // namespace content
