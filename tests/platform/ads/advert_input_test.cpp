// What the drawn adverts do with input: presses land on the advert, never on the game under it;
// the back key does nothing while one is up; the close button takes a real press.
#include "ads_fixture.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "sdk/mediation/test_advert_canvas.h"
#include "ui/back_action.h"
#include "ui/back_navigation.h"
#include "ui/ui_default_animation.h"
#include "ui/ui_manager.h"

namespace adstest {
namespace {

class AdvertInput : public AdsTest {
 protected:
  AdvertInput() {
    ui = world.AddSystem(std::make_unique<eng::UISystem>(), eng::UISystem::ORDER);
    eng::BuildScope scope;
    // The game's interface: one full-screen button on the current screen, also its back action.
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::UIRect>();
    canvas->AddComponent<eng::Canvas>();
    eng::GameObject* screens = eng::GameObject::Create("Screens", &canvas->transform);
    screens->AddComponent<eng::UIRect>()->Stretch();
    screens->AddComponent<eng::CanvasGroup>();
    screens->AddComponent<Lumo::UI::UIDefaultAnimation>();
    auto* manager = screens->AddComponent<Lumo::UI::UIManager>();
    back = screens->AddComponent<Lumo::UI::BackNavigation>();
    back->uiManager = manager;
    eng::GameObject* screen = eng::GameObject::Create("GameScreen", &screens->transform);
    screen->AddComponent<eng::UIRect>()->Stretch();
    screen->AddComponent<eng::Image>();
    gameButton = screen->AddComponent<eng::Button>();
    gameButton->onClick.AddListener([this] { ++gamePresses; });
    Lumo::UI::BackAction::Bind(screen, gameButton);
    manager->mainScreen = screen;
  }
  // A press and release at a point of the screen, in pixels, over two frames.
  void Press(glm::vec2 _at) {
    ui->FeedPointer(0, _at, true);
    Step();
    ui->FeedPointer(0, _at, false);
    Step();
    ui->ClearFedPointers();
  }
  static glm::vec2 Centre() { return {eng::Screen::width * 0.5f, eng::Screen::height * 0.5f}; }
  static glm::vec2 CentreOf(eng::Button* _b) {
    auto* r = _b->GetComponent<eng::UIRect>();
    return r->LocalToScreen(r->GetRect().Center());
  }

  eng::UISystem* ui = nullptr;
  eng::Button* gameButton = nullptr;
  Lumo::UI::BackNavigation* back = nullptr;
  int gamePresses = 0;
};

TEST_F(AdvertInput, TheGameBeneathAnAdvertCannotBeTouchedAndTheCloseButtonCan) {
  Boot();
  StepSeconds(0.5f);  // the screen manager's first fade
  Press(Centre());
  ASSERT_EQ(gamePresses, 1) << "the game takes presses while no advert is up";

  platform::AdsManager::ShowInterstitial(true);
  Step();
  auto* adverts = eng::FindObjectOfType<mediation::TestAdvertCanvas>();
  ASSERT_TRUE(adverts);
  Press(Centre());
  Press({5.0f, 5.0f});  // a corner, outside the card
  EXPECT_EQ(gamePresses, 1);
  EXPECT_FALSE(back->Back()) << "the back key is held by the advert";
  EXPECT_EQ(gamePresses, 1);

  const glm::vec2 close = CentreOf(adverts->closeButton.Get());
  Press(close);
  EXPECT_EQ(OnScreen(), mediation::AdKind::INTERSTITIAL) << "asleep for 2 s";
  StepSeconds(2.0f);
  Press(close);
  EXPECT_EQ(OnScreen(), mediation::AdKind::NONE);
  Step(2);
  Press(Centre());
  EXPECT_EQ(gamePresses, 2) << "the game answers again once it is closed";
  EXPECT_TRUE(back->Back());
  EXPECT_EQ(gamePresses, 3);
}

TEST_F(AdvertInput, TheBannerSitsAtTheBottomAboveTheSafeArea) {
  eng::Screen::safeArea = {0, 60, 540, 860};
  eng::Screen::safeAreaOverridden = true;
  Boot();
  Step(2);
  auto* adverts = eng::FindObjectOfType<mediation::TestAdvertCanvas>();
  ASSERT_TRUE(adverts && adverts->banner);
  ASSERT_TRUE(adverts->banner->gameObject->ActiveInHierarchy());
  const auto corners = adverts->banner->GetCanvasCorners();
  const float scale = adverts->GetComponent<eng::Canvas>()->ScaleFactor();
  EXPECT_NEAR(corners[0].y * scale, 60.0f, 0.5f) << "its bottom edge on the safe area's";
  EXPECT_NEAR((corners[1].y - corners[0].y), mediation::BANNER_HEIGHT, 0.5f);
  eng::Screen::safeAreaOverridden = false;
  eng::Screen::SetSize(eng::Screen::width, eng::Screen::height);
}

}  // namespace
}  // namespace adstest
