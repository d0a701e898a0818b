/*
 * Paints the content sprites and checks the result texel by texel: that each expected name exists,
 * that edges are soft, and that icons meant for tinting are white. Painting fills the shared
 * sprite registry once for the whole suite, and the tests then look sprites up there by name.
 * Colours are read through At, which turns a position inside a sprite into a place in its texture,
 * so the textures must still hold their pixels when the tests run.
 */
#include "content/sprites/sprite_painter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/sprite.h"

namespace {

// A view of four RGBA bytes inside the texture. It owns nothing and is valid only while the
// texture's pixels stay where they are.
struct Texel {
  const uint8_t* p;
  int r() const { return p[0]; }
  int g() const { return p[1]; }
  int b() const { return p[2]; }
  int a() const { return p[3]; }
};

// Texel (x, y) of a sprite, row 0 at the top.
Texel At(const eng::Sprite* _s, int _x, int _y) {
  // The sprite's corner in texels is its UV corner times the texture size, for example 0.25 * 512
  // = 128. Rounding matters because a product just under 128 would be cut to 127 and shift every
  // read by one.
  int x0 = static_cast<int>(std::lround(_s->uvMin.x * _s->texture->width));
  int y0 = static_cast<int>(std::lround(_s->uvMin.y * _s->texture->height));
  // Four bytes per texel: in a texture 512 wide, with the corner at (128, 0), texel (3, 2) starts
  // at byte (2 * 512 + 128 + 3) * 4 = 4620.
  return {&_s->texture->pixels[(static_cast<size_t>(y0 + _y) * _s->texture->width + x0 + _x) * 4]};
}

class Sprites : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { content::PaintSprites(); }
};

TEST_F(Sprites, EveryNamedSpriteIsPaintedOnce) {
  const char* names[] = {"coin", "key", "star_empty", "star_filled", "padlock", "hand", "thumbs_up", "chest", "gear",
                         "sound_on", "sound_off", "music_on", "music_off", "vibration_on", "vibration_off",
                         "shadow_on", "shadow_off", "arrow_left", "arrow_right", "back", "check", "cross",
                         "circle", "ring", "square", "vignette", "gradient"};
  for (const char* n : names) EXPECT_NE(eng::Sprites::Find(n), nullptr) << n;
  for (const char* tone : {"green", "blue", "orange", "red", "grey", "white"})
    for (const char* kind : {"panel_", "button_"}) {
      const eng::Sprite* s = eng::Sprites::Find(std::string(kind) + tone);
      ASSERT_NE(s, nullptr) << kind << tone;
      EXPECT_EQ(s->border, glm::vec4(48.0f)) << kind << tone;  // nine-sliced
      EXPECT_EQ(At(s, 64, 64).a(), 255) << kind << tone;
      EXPECT_EQ(At(s, 0, 0).a(), 0) << kind << tone;         // rounded corner
    }
  size_t count = eng::Sprites::Count();
  // Painting again must leave the registry as it was, with no second copy of a sprite.
  content::PaintSprites();
  EXPECT_EQ(eng::Sprites::Count(), count);
  // 27 names from the list above plus six tones of panel and button. A new sprite needs this sum
  // changed too.
  EXPECT_EQ(content::SpriteNames().size(), 27u + 12u);
}

TEST_F(Sprites, ShapesHaveSoftEdgesAndNoDarkFringes) {
  for (const std::string& name : content::SpriteNames()) {
    const eng::Sprite* s = eng::Sprites::Find(name);
    if (name == "square" || name == "gradient" || name == "vignette") continue;
    int partial = 0;
    for (int y = 0; y < static_cast<int>(s->size.y); ++y)
      for (int x = 0; x < static_cast<int>(s->size.x); ++x) {
        int a = At(s, x, y).a();
        partial += a > 0 && a < 255;
      }
    EXPECT_GT(partial, 100) << name << ": edges should be anti-aliased";
  }
  // Clear texels next to a white shape are white too, so filtering blends towards white.
  const eng::Sprite* circle = eng::Sprites::Find("circle");
  Texel outside = At(circle, 0, 64);
  EXPECT_EQ(outside.a(), 0);
  EXPECT_EQ(outside.r() + outside.g() + outside.b(), 3 * 255);
}

TEST_F(Sprites, ButtonIconsAreWhiteSoImagesCanTintThem) {
  for (const char* name :
       {"gear", "sound_on", "music_on", "vibration_on", "shadow_on", "arrow_left", "back", "check"}) {
    const eng::Sprite* s = eng::Sprites::Find(name);
    int opaque = 0;
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) {
        Texel t = At(s, x, y);
        // Soft edge texels are left out, as only the solid part has to be white.
        if (t.a() < 250) continue;
        ++opaque;
        EXPECT_GT(t.r() + t.g() + t.b(), 3 * 245) << name << " at " << x << "," << y;
      }
    // Without this an empty icon would pass, since the loop would have had nothing to check.
    EXPECT_GT(opaque, 1000) << name;
  }
  // "Off" icons carry a red slash.
  Texel slash = At(eng::Sprites::Find("sound_off"), 64, 64);
  EXPECT_GT(slash.r(), 200);
  EXPECT_LT(slash.g(), 100);
}

}  // namespace
