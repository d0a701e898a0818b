// The UI drawn for real, offscreen (SDL's offscreen driver and Mesa), checked through properties of
// the pixels: text is inked where it should be, sprites keep their colours, alpha stays opaque.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "support/offscreen_render.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

// Mesa's GL driver keeps a few allocations until exit; leak checking stays on everywhere else.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

constexpr float DT = 1.0f / 60.0f;

// A `_side`-pixel square of `_rgb`, opaque inside a rounded box of corner radius `_radius` and
// clear outside it (a disc when the radius is half the side): the kinds of picture the game paints.
const eng::Sprite* AddRoundedSprite(const char* _name, int _side, float _radius, uint32_t _rgb, float _border) {
  std::vector<uint8_t> px(static_cast<size_t>(_side) * _side * 4, 0);
  const float half = _side * 0.5f;
  for (int y = 0; y < _side; ++y)
    for (int x = 0; x < _side; ++x) {
      const float dx = std::max(std::abs(x + 0.5f - half) - (half - _radius), 0.0f);
      const float dy = std::max(std::abs(y + 0.5f - half) - (half - _radius), 0.0f);
      if (dx * dx + dy * dy > _radius * _radius) continue;
      uint8_t* p = &px[(static_cast<size_t>(y) * _side + x) * 4];
      p[0] = static_cast<uint8_t>(_rgb >> 16);
      p[1] = static_cast<uint8_t>(_rgb >> 8);
      p[2] = static_cast<uint8_t>(_rgb);
      p[3] = 255;
    }
  return eng::Sprites::Add(_name, _side, _side, px, glm::vec4(_border));
}

class UiGl : public ::testing::Test {
 protected:
  void SetUp() override {
    render = test_support::AddOffscreenRenderer(world);
    RICOCHET_SKIP_WITHOUT_GL(render);
    world.AddSystem(std::make_unique<eng::UISystem>(), eng::UISystem::ORDER);
    coin = AddRoundedSprite("ui_gl_coin", 128, 64.0f, 0xF5BE28, 0.0f);
    panelWhite = AddRoundedSprite("ui_gl_panel_white", 96, 32.0f, 0xFFFFFF, 40.0f);
    buttonGreen = AddRoundedSprite("ui_gl_button_green", 96, 32.0f, 0x3CC850, 40.0f);
    eng::GameObject* root = eng::GameObject::Create("Canvas");
    root->AddComponent<eng::UIRect>();
    canvas = root->AddComponent<eng::Canvas>();
    // An opaque black backdrop over the whole canvas, so every pixel is known.
    auto* back = Element("backdrop", {0, 0}, {0, 0});
    back->Stretch();
    back->gameObject->AddComponent<eng::Image>()->color = eng::Color::Black();
  }
  void TearDown() override { eng::Screen::SetSize(540, 960); }

  eng::UIRect* Element(const char* _name, glm::vec2 _pos, glm::vec2 _size) {
    auto* r = eng::GameObject::Create(_name, &canvas->gameObject->transform)->AddComponent<eng::UIRect>();
    r->anchoredPosition = _pos;
    r->sizeDelta = _size;
    return r;
  }
  eng::PixelBuffer Draw() {
    world.Step(DT);
    eng::PixelBuffer p;
    EXPECT_TRUE(render->Capture(1, p));
    return p;
  }
  // Screen pixel of a canvas point.
  glm::ivec2 Px(glm::vec2 _canvas) { return glm::ivec2(canvas->CanvasToScreen(_canvas)); }

  eng::World world;
  eng::RenderSystem* render = nullptr;
  eng::Canvas* canvas = nullptr;
  const eng::Sprite* coin = nullptr;
  const eng::Sprite* panelWhite = nullptr;
  const eng::Sprite* buttonGreen = nullptr;
};

TEST_F(UiGl, ATextIsInkedInsideItsRectangleAndNowhereElse) {
  auto* r = Element("label", {0, 0}, {900, 200});
  auto* t = r->gameObject->AddComponent<eng::Text>();
  t->text = "Уровень 5";
  t->fontSize = 120;
  t->bold = true;
  t->alignment = eng::TextAnchor::MIDDLE_CENTER;
  eng::PixelBuffer p = Draw();
  ASSERT_FALSE(p.Empty());
  // Inside the label's rectangle: both ink (white) and gaps (black) within the letters' band.
  glm::ivec2 lo = Px(canvas->Size() * 0.5f - glm::vec2(450, 100)), hi = Px(canvas->Size() * 0.5f + glm::vec2(450, 100));
  int ink = 0, gaps = 0, outside = 0, translucent = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      eng::Pixel px = p.At(x, y);
      bool in = x >= lo.x && x <= hi.x && y >= lo.y && y <= hi.y;
      if (px.a != 255) ++translucent;
      if (!in && px.r > 8) ++outside;
      if (in && px.r > 200) ++ink;
      if (in && px.r < 30) ++gaps;
    }
  EXPECT_GT(ink, 1500);
  EXPECT_GT(gaps, ink);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(translucent, 0);  // blending keeps the framebuffer opaque under text
}

TEST_F(UiGl, SpritesKeepTheirColoursAndImagesTintThem) {
  auto* disc = Element("coin", {-200, 0}, {256, 256});
  disc->gameObject->AddComponent<eng::Image>()->sprite = coin;
  auto* panel = Element("panel", {200, 0}, {256, 256});
  auto* img = panel->gameObject->AddComponent<eng::Image>();
  img->sprite = panelWhite;
  img->type = eng::Image::Type::SLICED;
  img->color = eng::Color(0.0f, 0.5f, 1.0f);
  eng::PixelBuffer p = Draw();
  glm::vec2 mid = canvas->Size() * 0.5f;
  glm::ivec2 c = Px(mid + glm::vec2(-200, 40));  // the coin's face
  eng::Pixel gold = p.Average(c.x, c.y, 2);
  EXPECT_GT(gold.r, 200);
  EXPECT_GT(gold.r, gold.g);
  EXPECT_GT(gold.g, gold.b + 80);
  glm::ivec2 k = Px(mid + glm::vec2(200, 0));
  eng::Pixel blue = p.Average(k.x, k.y, 2);
  EXPECT_LT(blue.r, 20);
  EXPECT_NEAR(blue.g, 124, 12);
  EXPECT_GT(blue.b, 230);
  // Rounded corners stay clear of the tint.
  glm::ivec2 corner = Px(mid + glm::vec2(200 - 127, -127));
  EXPECT_LT(p.At(corner.x, corner.y).b, 40);
}

// An immediate-mode label (the frame-time overlay is one) is in a picture taken after its frame,
// at its place and size in the window, though the picture is drawn at a larger size.
TEST_F(UiGl, ALabelShowsInAPictureOfItsFrameAtItsPlaceInTheWindow) {
  struct Caption : eng::Component {
    void LateUpdate() override {
      eng::LabelStyle style;
      style.fontSize = 40.0f;
      style.color = eng::Color::White();
      eng::GUI::Label({20.0f, 30.0f, 500.0f, 50.0f}, "MWMWMWMW", style);
    }
  };
  eng::GameObject::Create("Caption")->AddComponent<Caption>();
  eng::PixelBuffer p = Draw();
  ASSERT_FALSE(p.Empty());
  // Ink counted in window rows (y down) of the label's band, and in an equal band below it.
  auto ink = [&](int _top, int _bottom) {
    int n = 0;
    for (int row = _top; row < _bottom; ++row)
      for (int x = 20; x < 520; ++x) n += p.At(x, p.height - 1 - row).r > 200;
    return n;
  };
  EXPECT_GT(ink(30, 80), 2000) << "the label is drawn where the window shows it";
  EXPECT_EQ(ink(90, 140), 0) << "and nowhere below it (not drawn larger or lower in the picture)";
  EXPECT_EQ(ink(0, 25), 0);
}

TEST_F(UiGl, AMaskCutsItsChildrenAtItsEdges) {
  auto* view = Element("view", {0, 0}, {400, 400});
  view->gameObject->AddComponent<eng::RectMask>();
  auto* child = eng::GameObject::Create("wide", view->transform)->AddComponent<eng::UIRect>();
  child->sizeDelta = glm::vec2(1000, 100);
  child->gameObject->AddComponent<eng::Image>()->color = eng::Color::White();
  eng::PixelBuffer p = Draw();
  glm::vec2 mid = canvas->Size() * 0.5f;
  glm::ivec2 inside = Px(mid + glm::vec2(190, 0)), outside = Px(mid + glm::vec2(220, 0));
  EXPECT_GT(p.At(inside.x, inside.y).r, 250);
  EXPECT_LT(p.At(outside.x, outside.y).r, 5);
}

// A screen made of the usual parts, drawn once: the tinted button keeps its tone in the middle and
// the label on it is legible (white on green).
TEST_F(UiGl, AButtonWithALabelDrawsItsToneAndText) {
  auto* r = Element("button", {0, -300}, {600, 180});
  auto* img = r->gameObject->AddComponent<eng::Image>();
  img->sprite = buttonGreen;
  img->type = eng::Image::Type::SLICED;
  auto* label = eng::GameObject::Create("label", r->transform)->AddComponent<eng::UIRect>();
  label->Stretch();
  label->sizeDelta = glm::vec2(0, -20);
  auto* t = label->gameObject->AddComponent<eng::Text>();
  t->text = "ПРОДОЛЖИТЬ";
  t->bold = true;
  t->fontSize = 64;
  t->alignment = eng::TextAnchor::MIDDLE_CENTER;
  eng::PixelBuffer p = Draw();
  if (const char* out = std::getenv("RICOCHET_UI_SNAPSHOT")) p.SavePng(out);
  glm::vec2 mid = canvas->Size() * 0.5f + glm::vec2(0, -300);
  glm::ivec2 edge = Px(mid + glm::vec2(-280, 0));  // beside the text
  eng::Pixel green = p.Average(edge.x, edge.y, 1);
  EXPECT_GT(green.g, green.r + 60);
  EXPECT_GT(green.g, green.b + 60);
  int white = 0;
  glm::ivec2 lo = Px(mid - glm::vec2(250, 40)), hi = Px(mid + glm::vec2(250, 40));
  for (int y = lo.y; y <= hi.y; ++y)
    for (int x = lo.x; x <= hi.x; ++x) white += p.At(x, y).r > 230 && p.At(x, y).b > 230;
  EXPECT_GT(white, 400);
}

// A camera drawing into its own picture shows between two interface layers: over the backdrop
// where it drew, the backdrop where it drew nothing, and under the elements that follow it.
TEST_F(UiGl, ACameraTargetShowsBetweenTheLayersAroundItsImage) {
  auto target = std::make_shared<eng::RenderTexture>();
  auto* cam = eng::GameObject::Create("ChestCamera")->AddComponent<eng::Camera>();
  cam->targetTexture = target;
  cam->clear = eng::CameraClear::COLOR;
  cam->backgroundColor = eng::Color(0, 0, 0, 0);
  cam->letterboxAspect = 0.0f;
  eng::GameObject* box = eng::GameObject::Create("Box");
  box->transform.SetPosition({0, 0, 6});
  box->AddComponent<eng::MeshFilter>()->mesh = eng::Meshes::Box(glm::vec3(2.0f));
  auto* renderer = box->AddComponent<eng::MeshRenderer>();
  renderer->SetSharedMaterial(eng::Material::Create("Red", eng::Color(0.9f, 0.1f, 0.1f)));
  renderer->GetMaterial()->SetFloat("_Emission", 1.0f);

  auto* view = Element("view", {0, 0}, {0, 0});
  view->Stretch();
  view->gameObject->AddComponent<eng::RawImage>()->texture = target;
  auto* over = Element("over", {0, 0}, {200, 200});  // centred, over part of the box
  over->gameObject->AddComponent<eng::Image>()->color = eng::Color(0.1f, 0.9f, 0.1f);

  Draw();  // the target is drawn in the frame, the image shows it from then on
  eng::PixelBuffer p = Draw();
  ASSERT_GT(target->framesDrawn, 0u);
  glm::vec3 boxEdge = cam->WorldToScreenPoint({0.8f, 0.0f, 5.0f});
  eng::Pixel red = p.At(static_cast<int>(boxEdge.x), static_cast<int>(boxEdge.y));
  EXPECT_GT(red.r, 150);
  EXPECT_LT(red.g, 80);
  glm::ivec2 centre = Px(canvas->Size() * 0.5f);
  eng::Pixel green = p.At(centre.x, centre.y);
  EXPECT_GT(green.g, 150) << "the element after the view draws over it";
  EXPECT_LT(green.r, 80);
  eng::Pixel corner = p.At(5, 5);
  EXPECT_LT(corner.r + corner.g + corner.b, 20) << "the backdrop shows where the camera drew nothing";
}

}  // namespace
