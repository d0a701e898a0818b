// Every screen and window of the assembled game, laid out headless in both languages at three
// phone shapes: no text runs out of its box, and no two texts lie over each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/save_manager.h"
#include "economy/chest/loot_box.h"
#include "economy/chest/loot_box_manager.h"
#include "economy/chest_screen.h"
#include "economy/main_screen.h"
#include "economy/shop/shop_screen.h"
#include "economy/win_screen.h"
#include "engine/app/app.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "level/level_manager.h"
#include "scenes/scenes.h"
#include "support/app_fixture.h"
#include "ui/effects_backdrop.h"
#include "ui/ui_manager.h"

namespace {

struct Box {
  glm::vec2 min, max;
};

// Where a text's letters land, in canvas units: its layout's extent placed in its rectangle by
// its alignment (and scaled with the rectangle, as a popping tween scales it).
Box Drawn(eng::Text& _text, const Box& _rect) {
  const eng::TextLayout& layout = _text.GetLayout();
  const eng::UIRect* r = _text.GetComponent<eng::UIRect>();
  const glm::vec2 size = r->GetRect().size;
  const glm::vec2 scale((_rect.max.x - _rect.min.x) / std::max(1e-3f, size.x),
                        (_rect.max.y - _rect.min.y) / std::max(1e-3f, size.y));
  const glm::vec2 extent = layout.extent * scale;
  const int a = static_cast<int>(_text.alignment);
  const int column = a % 3, row = a / 3;  // left/centre/right, upper/middle/lower
  Box b;
  b.min.x = column == 0 ? _rect.min.x : column == 1 ? (_rect.min.x + _rect.max.x - extent.x) * 0.5f : _rect.max.x - extent.x;
  b.max.y = row == 0 ? _rect.max.y : row == 1 ? (_rect.min.y + _rect.max.y + extent.y) * 0.5f : _rect.min.y + extent.y;
  b.max.x = b.min.x + extent.x;
  b.min.y = b.max.y - extent.y;
  return b;
}

bool Overlap(const Box& _a, const Box& _b, float _margin) {
  return _a.min.x + _margin < _b.max.x && _b.min.x + _margin < _a.max.x && _a.min.y + _margin < _b.max.y &&
         _b.min.y + _margin < _a.max.y;
}

// The sibling indices from the root: of two elements the larger path draws later (above).
std::vector<int> DrawPath(const eng::Transform* _t) {
  std::vector<int> path;
  for (; _t; _t = _t->GetParent()) path.push_back(_t->GetSiblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

// What a shade or blackout showing now puts in the background: everything drawn before the
// topmost one (a window's blackout dims the screen under it; that screen is not being read).
std::vector<int> TopmostBackdrop() {
  std::vector<int> top;
  for (Lumo::UI::EffectsBackdrop* b : eng::FindObjectsOfType<Lumo::UI::EffectsBackdrop>())
    if (b->IsActiveAndEnabled() && eng::CanvasGroup::EffectiveAlpha(b) > 0.01f) top = std::max(top, DrawPath(b->transform));
  return top;
}

struct Shape {
  int width, height;
  const char* language;
};

class LayoutFit : public test_support::AppFixture, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    eng::AppOptions o = HeadlessOptions();
    o.seed = 3;
    o.seedGiven = true;
    o.ads = "off";
    o.language = GetParam().language;
    o.windowWidth = GetParam().width;
    o.windowHeight = GetParam().height;
    NewApp(o);
    eng::Screen::SetSize(GetParam().width, GetParam().height);
    scenes::RegisterAll(*app);
    Steps(60);
  }
  void TearDown() override {
    eng::Screen::SetSize(540, 960);
    AppFixture::TearDown();
  }
  void Steps(int _n) {
    for (int i = 0; i < _n; ++i) app->Step(DT);
  }

  // Every text showing now: what it says, and where its box and letters are.
  struct Shown {
    std::string where;
    const eng::Canvas* canvas;
    const eng::Transform* transform;
    Box rect, letters;
  };
  std::vector<Shown> ShownTexts() {
    std::vector<Shown> out;
    const std::vector<int> background = TopmostBackdrop();
    for (eng::Text* t : eng::FindObjectsOfType<eng::Text>()) {
      if (!t->IsActiveAndEnabled() || t->text.empty() || t->color.a <= 0.01f) continue;
      if (DrawPath(t->transform) < background) continue;
      if (eng::CanvasGroup::EffectiveAlpha(t) <= 0.01f) continue;
      const eng::UIRect* r = t->GetComponent<eng::UIRect>();
      if (!r) continue;
      const auto c = r->GetCanvasCorners();
      Box rect{glm::min(c[0], c[2]), glm::max(c[0], c[2])};
      const eng::Canvas* canvas = r->GetCanvas();
      // Off the canvas (a shop page scrolled aside) is not shown.
      const glm::vec2 size = canvas ? canvas->Size() : glm::vec2(0.0f);
      if (rect.max.x <= 0.0f || rect.min.x >= size.x || rect.max.y <= 0.0f || rect.min.y >= size.y) continue;
      std::string path = t->gameObject->name;
      for (const eng::Transform* p = t->transform->GetParent(); p && path.size() < 80; p = p->GetParent())
        path = p->gameObject->name + "/" + path;
      out.push_back({path + " \"" + t->text + "\"", canvas, t->transform, rect, Drawn(*t, rect)});
    }
    return out;
  }

  // Panels and buttons showing now (their pictures), each with the object it belongs to.
  struct Panel {
    std::string where;
    const eng::Canvas* canvas;
    const eng::Transform* transform;
    Box rect;
  };
  std::vector<Panel> ShownPanels() {
    std::vector<Panel> out;
    const std::vector<int> background = TopmostBackdrop();
    for (eng::Image* i : eng::FindObjectsOfType<eng::Image>()) {
      if (!i->IsActiveAndEnabled() || !i->sprite || i->color.a <= 0.01f) continue;
      if (DrawPath(i->transform) < background) continue;
      const std::string& name = i->sprite->name;
      if (name.rfind("panel_", 0) != 0 && name.rfind("button_", 0) != 0) continue;
      if (eng::CanvasGroup::EffectiveAlpha(i) <= 0.01f) continue;
      const eng::UIRect* r = i->GetComponent<eng::UIRect>();
      const auto c = r->GetCanvasCorners();
      out.push_back({i->gameObject->name, r->GetCanvas(), i->transform, Box{glm::min(c[0], c[2]), glm::max(c[0], c[2])}});
    }
    return out;
  }
  static bool Inside(const eng::Transform* _t, const eng::Transform* _ancestor) {
    for (; _t; _t = _t->GetParent())
      if (_t == _ancestor) return true;
    return false;
  }

  // Fails on every text outside its box, every pair of texts over each other, and every text
  // over a panel or a button it is not part of.
  void Check(const std::string& _state) {
    SCOPED_TRACE(_state);
    std::vector<Shown> texts = ShownTexts();
    EXPECT_FALSE(texts.empty());
    constexpr float SLACK = 2.0f;  // canvas units
    for (const Shown& t : texts) {
      const float w = t.letters.max.x - t.letters.min.x, h = t.letters.max.y - t.letters.min.y;
      EXPECT_LE(w, t.rect.max.x - t.rect.min.x + SLACK) << t.where << " is wider than its box";
      EXPECT_LE(h, t.rect.max.y - t.rect.min.y + SLACK) << t.where << " is taller than its box";
    }
    for (size_t i = 0; i < texts.size(); ++i)
      for (size_t j = i + 1; j < texts.size(); ++j)
        if (texts[i].canvas == texts[j].canvas) {
          EXPECT_FALSE(Overlap(texts[i].letters, texts[j].letters, SLACK))
              << texts[i].where << " lies over " << texts[j].where;
        }
    std::vector<Panel> panels = ShownPanels();
    for (const Shown& t : texts)
      for (const Panel& p : panels) {
        if (p.canvas != t.canvas || Inside(t.transform, p.transform)) continue;
        // A panel that holds the text's own box is its background, wherever it sits in the tree.
        if (p.rect.min.x <= t.rect.min.x && p.rect.min.y <= t.rect.min.y && p.rect.max.x >= t.rect.max.x &&
            p.rect.max.y >= t.rect.max.y)
          continue;
        EXPECT_FALSE(Overlap(t.letters, p.rect, SLACK)) << t.where << " lies over the panel " << p.where;
      }
  }
};

TEST_P(LayoutFit, EveryScreenAndWindowKeepsItsTextsInTheirBoxesAndApart) {
  level::LevelManager* flow = level::LevelManager::Instance();
  Check("main");

  economy::MainScreen* main = eng::FindObjectOfType<economy::MainScreen>();
  ASSERT_TRUE(main);
  main->ButtonSettings();
  Steps(40);
  Check("settings");
  Lumo::UI::UIManager::HideAllWindows();
  Steps(40);

  main->ButtonShop();
  Steps(60);
  economy::ShopScreen* shop = eng::FindObjectOfType<economy::ShopScreen>();
  ASSERT_TRUE(shop);
  const size_t pages = shop->CurrentGroups().size();
  EXPECT_GE(pages, 3u);
  for (size_t page = 0; page < pages; ++page) {
    shop->contentParent->anchoredPosition.x = -shop->PageWidth() * static_cast<float>(page);
    Steps(30);
    ASSERT_EQ(shop->IndexCurrentPage(), static_cast<int>(page));
    Check("shop page " + std::to_string(page));
  }
  shop->contentParent->anchoredPosition.x = 0.0f;
  shop->ButtonBack();
  Steps(60);

  flow->StartLevel();
  Steps(40);
  flow->AddKey();
  Steps(30);
  Check("game, a key just picked up");

  // A win that fills the character bar: the offer of a new character.
  Lumo::Save::SaveManager::SetKey("PercentSkin", 0.99f);
  flow->WinLevel();
  Steps(240);
  auto* win = flow->winScreen->GetComponent<economy::WinScreen>();
  ASSERT_TRUE(win && win->parentRewardView && win->parentRewardView->ActiveInHierarchy()) << "the offer is up";
  Check("win with the character offer");
  Steps(120);  // "Lose it" comes a little later
  Check("win with the whole offer");
  win->ButtonLoseSkin();
  Steps(120);
  Check("win, the offer declined");
  win->ButtonContinue();
  Steps(300);

  // The chest: three keys, a win, boxes opened one after another.
  for (int i = 0; i < flow->countKeysForChest; ++i) flow->AddKey();
  flow->StartLevel();
  Steps(30);
  flow->WinLevel();
  Steps(90);
  economy::LootBoxManager* chest = eng::FindObjectOfType<economy::LootBoxManager>();
  ASSERT_TRUE(chest);
  ASSERT_GE(chest->lootBoxes.size(), 9u);
  for (size_t box : {4u, 0u, 8u}) {
    chest->lootBoxes[box]->Tap();
    Steps(100);
  }
  Check("chest, three boxes open");
  if (auto* next = eng::FindObjectOfType<economy::ChestScreen>()) next->ButtonContinue();
  Steps(200);

  flow->StartLevel();
  Steps(30);
  flow->LoseLevel();
  Steps(60);
  Check("lose");
  app.reset();
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutFit,
                         ::testing::Values(Shape{540, 960, "en"}, Shape{540, 960, "ru"}, Shape{540, 1170, "en"},
                                           Shape{540, 1170, "ru"}, Shape{720, 960, "en"}, Shape{720, 960, "ru"}),
                         [](const auto& _info) {
                           return std::to_string(_info.param.width) + "x" + std::to_string(_info.param.height) + "_" +
                                  _info.param.language;
                         });

}  // namespace
