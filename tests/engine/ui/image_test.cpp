#include <cmath>

#include "ui_fixture.h"

namespace uitest {
namespace {

class Images : public UITest {
 protected:
  // A 400 x 200 image at the centre of the screen (pixels = canvas units here).
  void SetUp() override {
    UITest::SetUp();
    image = ImageRect("image", nullptr, {0, 0}, {400, 200});
  }
  const eng::DrawList& Draw() { return ui->BuildDrawList(1080, 1920); }
  // Total area of the drawn triangles, pixels.
  float Area() {
    const eng::DrawList& l = Draw();
    float a = 0.0f;
    for (size_t i = 0; i < l.Indices().size(); i += 3) {
      glm::vec2 p = l.Vertices()[l.Indices()[i]].position, q = l.Vertices()[l.Indices()[i + 1]].position,
                r = l.Vertices()[l.Indices()[i + 2]].position;
      a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
  }
  glm::vec2 Min() {
    glm::vec2 m(1e9f);
    for (auto& v : Draw().Vertices()) m = glm::min(m, v.position);
    return m;
  }
  glm::vec2 Max() {
    glm::vec2 m(-1e9f);
    for (auto& v : Draw().Vertices()) m = glm::max(m, v.position);
    return m;
  }
  eng::Image* image = nullptr;
};

TEST_F(Images, FilledImagesCoverTheirFillAmount) {
  using M = eng::Image::FillMethod;
  struct Case {
    const char* what;
    M method;
    int origin;
    float amount;
    float minX, maxX, minY, maxY;  // bounds of what is drawn; NAN: not checked
  };
  const float N = NAN;
  const Case cases[] = {
      {"horizontal from the left", M::HORIZONTAL, eng::Image::LEFT, 0.25f, 340, 440, 860, 1060},
      {"horizontal from the right", M::HORIZONTAL, eng::Image::RIGHT, 0.25f, 640, 740, 860, 1060},
      {"vertical from the bottom", M::VERTICAL, eng::Image::BOTTOM, 0.5f, 340, 740, 860, 960},
      {"vertical from the top", M::VERTICAL, eng::Image::TOP, 0.5f, 340, 740, 960, 1060},
      {"radial quarter from the top, clockwise", M::RADIAL_360, eng::Image::RADIAL_TOP, 0.25f, 540, 740, 960, 1060},
      {"radial half from the bottom", M::RADIAL_360, eng::Image::RADIAL_BOTTOM, 0.5f, 340, 540, 860, 1060},
      {"radial, a sliver", M::RADIAL_360, eng::Image::RADIAL_RIGHT, 0.1f, N, N, N, N},
      {"radial, almost full", M::RADIAL_360, eng::Image::RADIAL_LEFT, 0.9f, 340, 740, 860, 1060},
  };
  image->type = eng::Image::Type::FILLED;
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillAmount = c.amount;
    if (c.method != M::RADIAL_360) {
      EXPECT_NEAR(Area(), 400 * 200 * c.amount, 0.5f) << c.what;
    }
    if (std::isnan(c.minX)) continue;
    EXPECT_NEAR(Min().x, c.minX, 0.01f) << c.what;
    EXPECT_NEAR(Max().x, c.maxX, 0.01f) << c.what;
    EXPECT_NEAR(Min().y, c.minY, 0.01f) << c.what;
    EXPECT_NEAR(Max().y, c.maxY, 0.01f) << c.what;
  }
  // On a square, sweeps that end on a diagonal or an axis cover exactly their share.
  image->GetComponent<eng::UIRect>()->sizeDelta = glm::vec2(200, 200);
  image->fillMethod = M::RADIAL_360;
  for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.75f}) {
    image->fillAmount = amount;
    EXPECT_NEAR(Area(), 200 * 200 * amount, 0.5f) << amount;
  }
  image->fillAmount = 0.0f;
  EXPECT_TRUE(Draw().Vertices().empty());
  image->fillAmount = 1.5f;
  EXPECT_NEAR(Area(), 200 * 200, 0.5f);
}

TEST_F(Images, PreserveAspectFitsTheSpriteCentred) {
  std::vector<uint8_t> px(100 * 50 * 4, 255);
  image->sprite = eng::Sprites::Add("test_wide", 100, 50, px);
  image->preserveAspect = true;
  image->GetComponent<eng::UIRect>()->sizeDelta = glm::vec2(400, 400);
  EXPECT_EQ(Min(), glm::vec2(340, 860));
  EXPECT_EQ(Max(), glm::vec2(740, 1060));
  image->SetNativeSize();
  EXPECT_EQ(image->GetComponent<eng::UIRect>()->sizeDelta, glm::vec2(100, 50));
}

TEST_F(Images, SlicedImagesKeepTheirCornersAtAnySize) {
  std::vector<uint8_t> px(64 * 64 * 4, 255);
  image->sprite = eng::Sprites::Add("test_panel", 64, 64, px, glm::vec4(16.0f));
  image->type = eng::Image::Type::SLICED;
  const eng::DrawList& l = Draw();
  ASSERT_EQ(l.Vertices().size(), 9u * 4u);
  // The bottom-left cell is the 16 x 16 corner whatever the size of the image.
  EXPECT_EQ(l.Vertices()[0].position, glm::vec2(340, 860));
  EXPECT_EQ(l.Vertices()[2].position, glm::vec2(356, 876));
  // Smaller than both borders together: the corners shrink evenly instead of overlapping.
  image->GetComponent<eng::UIRect>()->sizeDelta = glm::vec2(20, 20);
  EXPECT_NEAR(Area(), 400.0f, 0.01f);
  EXPECT_EQ(Max() - Min(), glm::vec2(20, 20));
}

// A run that draws nothing keeps places, not pixels; turned back on, sprites are painted again.
TEST(SpritePixels, KeptOnlyWhileSomethingDraws) {
  const int side = 1000;  // too big to share a page: each one opens its own
  std::vector<uint8_t> px(static_cast<size_t>(side) * side * 4, 200);
  eng::Sprites::KeepPixels(false);
  const eng::Sprite* placed = eng::Sprites::Add("test_placed_only", side, side, px);
  eng::Sprites::KeepPixels(true);
  ASSERT_NE(placed, nullptr);
  EXPECT_TRUE(placed->texture->pixels.empty());
  EXPECT_EQ(placed->size, glm::vec2(side, side));
  EXPECT_GT(placed->uvMax.x, placed->uvMin.x);

  const eng::Sprite* painted = eng::Sprites::Add("test_painted", side, side, px);
  ASSERT_NE(painted, nullptr);
  eng::UITexture& page = *const_cast<eng::UITexture*>(painted->texture);
  ASSERT_EQ(page.pixels.size(), static_cast<size_t>(page.width) * page.height * 4);
  const int x = static_cast<int>(painted->uvMin.x * static_cast<float>(page.width));
  const int y = static_cast<int>(painted->uvMin.y * static_cast<float>(page.height));
  EXPECT_EQ(page.Pixel(x + side / 2, y + side / 2)[0], 200);
}

// A headless run followed by a drawing one in the same process (as in a test program): what the
// first added without pixels is painted again, in its old place, once pixels are kept.
TEST(SpritePixels, ARunThatDrawsGetsBackWhatAHeadlessRunLeftBlank) {
  const int side = 1000;
  std::vector<uint8_t> px(static_cast<size_t>(side) * side * 4, 90);
  int repaints = 0;
  eng::Sprites::KeepPixels(false);
  const eng::Sprite* sprite = eng::Sprites::Add("test_repainted", side, side, px);
  ASSERT_NE(sprite, nullptr);
  eng::Sprites::RepaintWhenPixelsKept([&] {
    ++repaints;
    eng::Sprites::Add("test_repainted", side, side, px);
  });
  eng::Sprites::RestorePixels();
  EXPECT_EQ(repaints, 0) << "painted while pixels are still not kept";
  const glm::vec2 place = sprite->uvMin;
  const size_t pages = eng::Sprites::Pages().size();

  eng::Sprites::KeepPixels(true);
  EXPECT_EQ(eng::Sprites::Get("test_repainted"), sprite);
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(sprite->uvMin, place);
  EXPECT_EQ(eng::Sprites::Pages().size(), pages);
  const eng::UITexture& page = *sprite->texture;
  ASSERT_FALSE(page.pixels.empty());
  const int x = static_cast<int>(sprite->uvMin.x * static_cast<float>(page.width));
  const int y = static_cast<int>(sprite->uvMin.y * static_cast<float>(page.height));
  EXPECT_EQ(page.pixels[(static_cast<size_t>(y + side / 2) * page.width + x + side / 2) * 4], 90);
  eng::Sprites::Get("test_repainted");
  EXPECT_EQ(repaints, 1) << "a repaint runs once";
}

}  // namespace
}  // namespace uitest
