/*
 * Models the character heads out of primitive shapes and pairs each with a material and a painted
 * icon. Each head function appends coloured spheres, capsules, cones and boxes to its own
 * MeshBuilder, so a head ends up as one mesh however many parts it has. Skin then takes the
 * finished head, fills in an item and paints the icon from that same mesh and material.
 * CharacterSkins runs all of this once, on its first call, and saves the portrait cache only after
 * the whole list exists.
 */
#include "content/character_skins.h"

#include "content/props.h"
#include "content/skins/skin_portrait.h"
#include "engine/render/material.h"
#include "engine/render/mesh_shapes.h"
#include "engine/ui/sprite.h"

namespace content {
namespace {
using eng::Color;
using eng::Meshes::MeshBuilder;

// ---- tuning: the head is a ball of HEAD_RADIUS whose centre sits HEAD_LIFT above the neck ----
constexpr float HEAD_RADIUS = 0.3f;
// Less than HEAD_RADIUS, so the ball dips 0.06 below the neck origin (0.24 - 0.3) and leaves no
// gap there; its top is at 0.54.
constexpr float HEAD_LIFT = 0.24f;
const Color WHITE = Color::White();
const Color INK = Color::Hex(0x1E1E2A);
const Color CHEEK = Color::Hex(0xFF9AA8);

// Eyes, cheeks and a smile on the front (+z) of a round head.
void Face(MeshBuilder& _b, float _radius, float _lift) {
  // Only the depths follow _radius; the sideways and vertical offsets and the part sizes are fixed
  // numbers that suit a radius of 0.3. A head of another size would need them retuned.
  auto eye = eng::Meshes::Sphere(0.075f, 14, 8);
  auto pupil = eng::Meshes::Sphere(0.045f, 12, 8);
  auto glint = eng::Meshes::Sphere(0.015f, 8, 4);
  auto cheek = eng::Meshes::Sphere(0.05f, 10, 6);
  auto smile = eng::Meshes::Capsule(0.018f, 0.14f, 8, 4);
  // With radius 0.3 this is 0.258, just inside the ball, so the eyes are half sunk. Pupil and
  // glint add 0.035 and 0.06 to it, so that each shows in front of the part below.
  const float z = _radius * 0.86f;
  for (float side : {-1.0f, 1.0f}) {
    _b.Append(*eye, Place({0.11f * side, _lift + 0.05f, z}, {0, 0, 0}, {1, 1.15f, 0.6f}), WHITE);
    _b.Append(*pupil, Place({0.11f * side, _lift + 0.045f, z + 0.035f}, {0, 0, 0}, {1, 1.1f, 0.6f}), INK);
    // The 0.018 shift is not multiplied by side, so both glints lie towards +x of their pupils
    // instead of being mirrored.
    _b.Append(*glint, Place({0.11f * side + 0.018f, _lift + 0.07f, z + 0.06f}), WHITE);
    _b.Append(*cheek, Place({0.19f * side, _lift - 0.05f, _radius * 0.72f}, {0, 0, 0}, {1, 0.7f, 0.5f}), CHEEK);
  }
  _b.Append(*smile, Place({0.0f, _lift - 0.07f, z + 0.02f}, {0, 0, 90}), INK);
}

// Shared base of the Buddy, Cat, Bunny, Bear and Gent heads; they add their parts on top of a
// finished face. Robot and Alien model their own faces.
void RoundHead(MeshBuilder& _b) {
  _b.Append(*eng::Meshes::Sphere(HEAD_RADIUS, 28, 16), Place({0, HEAD_LIFT, 0}), WHITE);
  Face(_b, HEAD_RADIUS, HEAD_LIFT);
}

std::shared_ptr<eng::Mesh> Buddy() {
  MeshBuilder b;
  RoundHead(b);
  // A little tuft of hair on top.
  auto tuft = eng::Meshes::Sphere(0.08f, 12, 8);
  // The centre is 0.29 above the ball's centre, just under its surface at 0.3, so the lower half
  // stays buried and the tuft looks attached.
  b.Append(*tuft, Place({0.0f, HEAD_LIFT + 0.29f, 0.02f}, {20, 0, 0}, {0.8f, 1.3f, 0.8f}), WHITE);
  return b.Build("HeadBuddy");
}

std::shared_ptr<eng::Mesh> Cat() {
  MeshBuilder b;
  RoundHead(b);
  auto ear = eng::Meshes::Cone(0.11f, 0.2f, 16);
  auto inner = eng::Meshes::Cone(0.06f, 0.12f, 12);
  // Multiplying both the x offset and the roll by side makes the two ears mirror images. The inner
  // cone sits 0.05 further forward so that it shows through the front of the ear.
  for (float side : {-1.0f, 1.0f}) {
    b.Append(*ear, Place({0.17f * side, HEAD_LIFT + 0.25f, 0.0f}, {0, 0, -25 * side}), WHITE);
    b.Append(*inner, Place({0.17f * side, HEAD_LIFT + 0.24f, 0.05f}, {0, 0, -25 * side}), CHEEK);
  }
  auto whisker = eng::Meshes::Capsule(0.008f, 0.16f, 6, 2);
  // Both whiskers of a side share one centre and are rolled to 82 and 98 degrees, so they cross
  // there in a flat X.
  for (float side : {-1.0f, 1.0f})
    for (float tilt : {-8.0f, 8.0f})
      b.Append(*whisker, Place({0.2f * side, HEAD_LIFT - 0.02f, 0.24f}, {0, 0, 90 + tilt * side}), INK);
  return b.Build("HeadCat");
}

std::shared_ptr<eng::Mesh> Bunny() {
  MeshBuilder b;
  RoundHead(b);
  auto ear = eng::Meshes::Capsule(0.065f, 0.42f, 14, 6);
  auto inner = eng::Meshes::Capsule(0.035f, 0.3f, 10, 4);
  for (float side : {-1.0f, 1.0f}) {
    b.Append(*ear, Place({0.1f * side, HEAD_LIFT + 0.42f, -0.02f}, {0, 0, -10 * side}), WHITE);
    b.Append(*inner, Place({0.1f * side, HEAD_LIFT + 0.42f, 0.03f}, {0, 0, -10 * side}), CHEEK);
  }
  return b.Build("HeadBunny");
}

std::shared_ptr<eng::Mesh> Robot() {
  MeshBuilder b;
  // The box is 0.5 deep, so its front face is at z 0.25. The visor is centred on that face and
  // sticks out 0.03, which puts the eye lights, at 0.28, right on its surface.
  b.Append(*eng::Meshes::RoundedBox({0.56f, 0.5f, 0.5f}, 0.1f, 3), Place({0, HEAD_LIFT, 0}), WHITE);
  auto visor = eng::Meshes::RoundedBox({0.44f, 0.16f, 0.06f}, 0.03f, 2);
  b.Append(*visor, Place({0, HEAD_LIFT + 0.04f, 0.25f}), INK);
  auto led = eng::Meshes::Sphere(0.04f, 10, 6);
  for (float side : {-1.0f, 1.0f}) b.Append(*led, Place({0.11f * side, HEAD_LIFT + 0.04f, 0.28f}), Color::Hex(0x7CF3FF));
  // Spans 0.24 to 0.42 above the head's centre: the foot sinks 0.01 into the box, whose top is at
  // 0.25, and the red ball hides the upper end.
  b.Append(*eng::Meshes::Cylinder(0.015f, 0.18f, 8), Place({0, HEAD_LIFT + 0.33f, 0}), INK);
  b.Append(*eng::Meshes::Sphere(0.045f, 10, 6), Place({0, HEAD_LIFT + 0.43f, 0}), Color::Hex(0xFF4D4D));
  for (float side : {-1.0f, 1.0f})
    b.Append(*eng::Meshes::Cylinder(0.07f, 0.06f, 12), Place({0.3f * side, HEAD_LIFT, 0}, {0, 0, 90}), INK);
  return b.Build("HeadRobot");
}

std::shared_ptr<eng::Mesh> Alien() {
  MeshBuilder b;
  b.Append(*eng::Meshes::Sphere(HEAD_RADIUS, 28, 16), Place({0, HEAD_LIFT + 0.02f, 0}, {0, 0, 0}, {1.1f, 1.0f, 1.0f}), WHITE);
  // One big eye.
  b.Append(*eng::Meshes::Sphere(0.12f, 16, 10), Place({0, HEAD_LIFT + 0.06f, 0.22f}, {0, 0, 0}, {1, 1, 0.6f}), WHITE);
  b.Append(*eng::Meshes::Sphere(0.065f, 12, 8), Place({0, HEAD_LIFT + 0.06f, 0.28f}, {0, 0, 0}, {1, 1, 0.6f}), INK);
  b.Append(*eng::Meshes::Capsule(0.018f, 0.12f, 8, 4), Place({0, HEAD_LIFT - 0.11f, 0.27f}, {0, 0, 90}), INK);
  for (float side : {-1.0f, 1.0f}) {
    b.Append(*eng::Meshes::Cylinder(0.012f, 0.22f, 6), Place({0.1f * side, HEAD_LIFT + 0.35f, 0}, {0, 0, -20 * side}), INK);
    // Placed at the tip of the tilted stalk: half its length, 0.11, at 20 degrees adds about 0.04
    // sideways and 0.10 upwards to the stalk's centre. Changing the stalk's length or tilt means
    // moving this too.
    b.Append(*eng::Meshes::Sphere(0.05f, 10, 6), Place({0.14f * side, HEAD_LIFT + 0.46f, 0}), Color::Hex(0xFFE45C));
  }
  return b.Build("HeadAlien");
}

std::shared_ptr<eng::Mesh> Bear() {
  MeshBuilder b;
  RoundHead(b);
  auto ear = eng::Meshes::Sphere(0.1f, 14, 8);
  auto inner = eng::Meshes::Sphere(0.055f, 10, 6);
  for (float side : {-1.0f, 1.0f}) {
    b.Append(*ear, Place({0.21f * side, HEAD_LIFT + 0.22f, 0.0f}, {0, 0, 0}, {1, 1, 0.6f}), WHITE);
    b.Append(*inner, Place({0.21f * side, HEAD_LIFT + 0.22f, 0.04f}, {0, 0, 0}, {1, 1, 0.5f}), CHEEK);
  }
  // The muzzle reaches z 0.313, ahead of the smile that RoundHead has already added, and so covers
  // its middle; the nose then sits on the muzzle.
  b.Append(*eng::Meshes::Sphere(0.09f, 14, 8), Place({0, HEAD_LIFT - 0.07f, 0.25f}, {0, 0, 0}, {1.2f, 0.8f, 0.7f}),
           Color::Hex(0xF3E3CF));
  b.Append(*eng::Meshes::Sphere(0.03f, 8, 6), Place({0, HEAD_LIFT - 0.04f, 0.31f}), INK);
  return b.Build("HeadBear");
}

std::shared_ptr<eng::Mesh> Gent() {
  MeshBuilder b;
  RoundHead(b);
  const Color hat = Color::Hex(0x2B2B3A);
  b.Append(*eng::Meshes::Cylinder(0.3f, 0.03f, 24), Place({0, HEAD_LIFT + 0.25f, 0}), hat);
  b.Append(*eng::Meshes::Cylinder(0.18f, 0.26f, 24), Place({0, HEAD_LIFT + 0.39f, 0}), hat);
  // The band's radius is 0.005 larger than the crown's, so the two surfaces do not coincide and
  // flicker.
  b.Append(*eng::Meshes::Cylinder(0.185f, 0.05f, 24), Place({0, HEAD_LIFT + 0.29f, 0}), Color::Hex(0xE84855));
  auto moustache = eng::Meshes::Capsule(0.03f, 0.13f, 8, 4);
  for (float side : {-1.0f, 1.0f})
    b.Append(*moustache, Place({0.055f * side, HEAD_LIFT - 0.03f, 0.29f}, {0, 0, 90 - 20 * side}), hat);
  return b.Build("HeadGent");
}

// The head, name and material settings must be in place before paintIcon runs, because the
// portrait is painted from them.
std::shared_ptr<level::ItemCharacter> Skin(const char* _name, std::shared_ptr<eng::Mesh> _head, Color _color) {
  auto item = std::make_shared<level::ItemCharacter>();
  item->name = _name;
  item->head = std::move(_head);
  item->defaultMaterial = LitMaterial(std::string("Character") + _name, _color);
  item->defaultMaterial->SetFloat("_Grayscale", 0.0f);
  item->defaultMaterial->SetFloat("_Specular", 0.35f);
  item->defaultMaterial->SetFloat("_Rim", 0.35f);
  // The win screen's picture of the skin: its own head, painted once (twice in a process whose
  // first run kept no pixels).
  auto paintIcon = [item] {
    item->icon = skins::PaintPortrait(std::string("character_") + item->name, *item->head, *item->defaultMaterial,
                                      skins::SKIN_ICON_SIZE, skins::PortraitPose{{-8.0f, 18.0f, 0.0f}, 0.84f});
  };
  paintIcon();
  // The callback holds its own share of the item, so the item is still alive whenever the repaint
  // comes. That repaint assigns item->icon again, so read the icon through the item.
  if (!eng::Sprites::KeepsPixels()) eng::Sprites::RepaintWhenPixelsKept(paintIcon);
  return item;
}
}  // namespace

const std::vector<std::shared_ptr<level::ItemCharacter>>& CharacterSkins() {
  static const std::vector<std::shared_ptr<level::ItemCharacter>> skins = {
      Skin("Buddy", Buddy(), Color::Hex(0xFFB347)),  Skin("Cat", Cat(), Color::Hex(0xF5A3C7)),
      Skin("Bunny", Bunny(), Color::Hex(0xEDEDF5)),  Skin("Robot", Robot(), Color::Hex(0x8FB8DE)),
      Skin("Alien", Alien(), Color::Hex(0x8EE07A)),  Skin("Bear", Bear(), Color::Hex(0xC48A5A)),
      Skin("Gent", Gent(), Color::Hex(0xF4D35E)),
  };
  // Declared after skins so that every portrait has been painted before the cache is saved. The
  // comma expression turns the call into a static's initialiser, which makes it run once and not
  // on each call.
  static const bool saved = (skins::SavePortraitCache(), true);  // perf: the next start-up reads the icons
  (void)saved;
  return skins;
}

}  // namespace content
