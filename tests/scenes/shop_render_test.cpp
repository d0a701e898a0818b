// The shop drawn for real, offscreen: its first page shows nine skins whose icons differ from one
// another, the selected one framed and the closed ones under a padlock.
#include <gtest/gtest.h>

#include <cmath>

#include "content/ball_skins.h"
#include "content/sprites/sprite_painter.h"
#include "core/save_manager.h"
#include "economy/money/money_manager.h"
#include "economy/shop/shop_element.h"
#include "economy/shop/shop_group.h"
#include "economy/shop/shop_screen.h"
#include "economy/shop_manager.h"
#include "level/level_manager.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "scenes/shop_layout.h"
#include "support/offscreen_render.h"
#include "ui/ui_default_animation.h"
#include "ui/ui_manager.h"

// Mesa's GL driver keeps a few allocations until exit; leak checking stays on everywhere else.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {
constexpr float DT = 1.0f / 60.0f;

// Builds the shop by hand in a bare world with a renderer and a UI system, without the app or its
// scenes. SetUp leaves the screen built but not yet shown; the test shows it, steps the world and
// reads the captured picture.
class ShopRender : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before anything else in the setup, so that the saves and skins read from here on come
    // from this test's own store.
    eng::Prefs::SetStore(&store);
    Lumo::Save::SaveManager::ResetRuntimeState();
    render = test_support::AddOffscreenRenderer(world);
    RICOCHET_SKIP_WITHOUT_GL(render);
    world.AddSystem(std::make_unique<eng::UISystem>(), eng::UISystem::ORDER);
    world.CreateScene("Shop");
    content::PaintSprites();
    // The 4 is the index of the element the test later expects without a padlock.
    store.SetInt("ShopBall4", 1);  // one more skin owned on the first page
    eng::BuildScope scope;
    eng::GameObject* canvasObject = eng::GameObject::Create("Canvas");
    canvasObject->AddComponent<eng::UIRect>();
    canvas = canvasObject->AddComponent<eng::Canvas>();
    eng::GameObject* manager = eng::GameObject::Create("Screens", &canvasObject->transform);
    manager->AddComponent<eng::UIRect>()->Stretch();
    manager->AddComponent<eng::CanvasGroup>();
    manager->AddComponent<Lumo::UI::UIDefaultAnimation>();
    eng::GameObject* mainScreen = eng::GameObject::Create("Main", &manager->transform);
    mainScreen->AddComponent<eng::UIRect>()->Stretch();
    manager->AddComponent<Lumo::UI::UIManager>()->mainScreen = mainScreen;
    eng::GameObject* services = eng::GameObject::Create("Services");
    auto* wallet = services->AddComponent<Lumo::Money::MoneyManager>();
    auto* shop = services->AddComponent<economy::ShopManager>();
    // The manager is filled before the screen is built from it.
    scenes::FillShopManager(shop, nullptr);
    shopObject = scenes::BuildShopScreen(&manager->transform, shop, wallet);
    shopObject->GetComponent<economy::ShopScreen>()->levelManager = eng::GameObject::Create("Level")->AddComponent<level::LevelManager>();
  }
  // The store is a member of this fixture, so the global pointer is cleared before the store is
  // destroyed.
  void TearDown() override { eng::Prefs::SetStore(nullptr); }

  // Declared before the world, so it is destroyed after it.
  eng::MemoryPrefsStore store;
  eng::World world;
  eng::RenderSystem* render = nullptr;
  eng::Canvas* canvas = nullptr;
  eng::GameObject* shopObject = nullptr;
};

TEST_F(ShopRender, TheFirstPageShowsNineDifferentSkinsFramedAndLocked) {
  for (int f = 0; f < 3; ++f) world.Step(DT);
  Lumo::UI::UIManager::ShowScreen(shopObject, nullptr, nullptr, nullptr, nullptr);
  // Thirty steps of 1/60 s give the screen half a second to come in before the picture is taken.
  for (int f = 0; f < 30; ++f) world.Step(DT);
  eng::PixelBuffer shot;
  ASSERT_TRUE(render->Capture(1, shot));
  ASSERT_FALSE(shot.Empty());
  // The variable names a directory; when it is unset no picture is written.
  if (const char* keep = std::getenv("RICOCHET_KEEP_SHOTS")) shot.SavePng(std::string(keep) + "/shop.png");

  economy::ShopScreen* screen = shopObject->GetComponent<economy::ShopScreen>();
  // An assertion, not an expectation: the next line indexes the first group.
  ASSERT_EQ(screen->CurrentGroups().size(), 3u);
  economy::ShopGroup* page = screen->CurrentGroups()[0].Get();
  // Each icon sampled at five points over its ball, each averaged over a small square.
  const glm::vec2 samples[] = {{0, 0}, {-45, 0}, {45, 0}, {0, -45}, {0, 45}};
  // One row of five averaged colours per element, in page order, so a row's index is also the
  // element's index.
  std::vector<std::vector<eng::Pixel>> looks;
  for (const auto& element : page->elements) {
    // Corners 0 and 2 are opposite, so their midpoint is the icon's centre.
    const std::array<glm::vec2, 4> c = element->icon->GetComponent<eng::UIRect>()->GetCanvasCorners();
    const glm::vec2 mid = (c[0] + c[2]) * 0.5f;
    std::vector<eng::Pixel> look;
    for (glm::vec2 s : samples) {
      // The offset is added in canvas units and then converted, so the points keep their place on
      // the icon whatever the window's size.
      const glm::vec2 at = canvas->CanvasToScreen(mid + s);
      look.push_back(shot.Average(static_cast<int>(at.x), static_cast<int>(at.y), 2));
    }
    looks.push_back(look);
  }
  for (size_t i = 0; i < looks.size(); ++i)
    for (size_t j = i + 1; j < looks.size(); ++j) {
      // Sums 15 differences, three channels at five points. Passing 60 takes an average above 4
      // per channel, or one point that differs strongly: 61 in a single channel is enough.
      int d = 0;
      for (size_t k = 0; k < looks[i].size(); ++k) {
        const eng::Pixel a = looks[i][k], b = looks[j][k];
        d += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      }
      EXPECT_GT(d, 60) << "icons " << i << " and " << j << " look alike";
    }
  // Skin 0 is selected (its frame shows), skins 0 and 4 are open, the rest closed.
  for (size_t i = 0; i < page->elements.size(); ++i) {
    // Frame and padlock are checked here by their objects' active state, not by pixels. Element 4
    // is the case of a skin that is open but not selected.
    const economy::ShopElement* e = page->elements[i].Get();
    EXPECT_EQ(e->selected->ActiveSelf(), i == 0) << i;
    EXPECT_EQ(e->lockIcon->ActiveSelf(), i != 0 && i != 4) << i;
  }
  // The frame of the selected skin is drawn: green just outside its card.
  const std::array<glm::vec2, 4> card = page->elements[0]->GetComponent<eng::UIRect>()->GetCanvasCorners();
  // Five units left of the card's left edge, halfway up: corners (100, 200) and (100, 400) give
  // the point (95, 300).
  const glm::vec2 edge = canvas->CanvasToScreen(glm::vec2(card[0].x - 5.0f, (card[0].y + card[1].y) * 0.5f));
  const eng::Pixel frame = shot.Average(static_cast<int>(edge.x), static_cast<int>(edge.y), 1);
  // Green must lead both other channels, so white or grey fails: (90, 200, 80) passes, (200, 200,
  // 200) does not.
  EXPECT_GT(frame.g, frame.r + 30);
  EXPECT_GT(frame.g, frame.b + 30);
}
}  // namespace
