// How the assembled game scene reads to a player, headless: where the notification puts its
// text, and that every verdict fits its panel in both languages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/texts/game_texts.h"
#include "core/localization_base.h"
#include "core/save_manager.h"
#include "engine/app/app.h"
#include "engine/input/screen.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "ball/move_controller.h"
#include "economy/shots_left_view.h"
#include "level/level_manager.h"
#include "level/skittle.h"
#include "scenes/scenes.h"
#include "sdk/analytics/analytics_sdk.h"
#include "ui/notification.h"
#include "ui/screen_flash.h"
#include "support/game_app_fixture.h"
#include "ui/ui_manager.h"

namespace {

// The assembled game scene, headless, on a fresh data directory.
class GameSceneFeel : public test_support::GameAppFixture {
 protected:
  void SetUp() override {
    GameAppFixture::SetUp();
    eng::AppOptions o = HeadlessOptions();
    o.seed = 3;
    o.seedGiven = true;
    NewApp(o);
    scenes::RegisterAll(*app);
    Steps(10);
  }
  void Steps(int _n) {
    for (int i = 0; i < _n; ++i) app->Step(DT);
  }
  static glm::vec2 Centre(const eng::UIRect* _r) {
    auto c = _r->GetCanvasCorners();
    return (c[0] + c[2]) * 0.5f;
  }
};

TEST_F(GameSceneFeel, NotificationTextIsCentredWithoutAnIconAndEveryVerdictFits) {
  auto* ui = Lumo::UI::UIManager::Instance();
  Lumo::UI::Notification* note = ui->notification.Get();
  ASSERT_TRUE(note);
  eng::Text* text = note->textView.Get();
  ASSERT_TRUE(text);
  const eng::UIRect* panel = note->GetComponent<eng::UIRect>();
  const eng::UIRect* textRect = text->GetComponent<eng::UIRect>();
  const eng::UIRect* icon = note->iconsViews.at(0)->GetComponent<eng::UIRect>();
  const float panelWidth = panel->GetRect().size.x;

  const std::vector<std::string> verdicts{"Strike!", "Excellent!", "Good hit!", "Don`t give up!", "Fail"};
  for (const std::string& key : verdicts) {
    const core::LocalizationBase::LocElement* entry = content::texts::FindText(key);
    ASSERT_TRUE(entry) << key;
    for (const std::string& words : {entry->engText, entry->rusText}) {
      for (const bool withIcon : {false, true}) {
        SCOPED_TRACE(words + (withIcon ? " with an icon" : " alone"));
        ui->ShowNotificationLocal(words, withIcon ? eng::Sprites::Get("star_filled") : nullptr);
        Steps(2);
        const eng::TextLayout& layout = text->GetLayout();
        EXPECT_LE(layout.extent.x, textRect->GetRect().size.x + 0.5f) << "the text fits its rectangle";
        EXPECT_EQ(layout.lineCount, 1);
        const auto tc = textRect->GetCanvasCorners();
        const auto pc = panel->GetCanvasCorners();
        EXPECT_GE(tc[0].x - pc[0].x, 0.04f * panelWidth) << "a margin on the left";
        EXPECT_GE(pc[2].x - tc[2].x, 0.04f * panelWidth) << "a margin on the right";
        if (withIcon) {
          EXPECT_GE(tc[0].x, icon->GetCanvasCorners()[2].x) << "the text keeps clear of the icon";
        } else {
          EXPECT_NEAR(Centre(textRect).x, Centre(panel).x, 1.0f) << "centred in the panel";
        }
      }
    }
  }
}

// Praise must not read like the tutorial's hint: "Excellent!" has a picture of its own.
TEST_F(GameSceneFeel, PraiseHasItsOwnIconNotTheTutorialHand) {
  level::LevelManager* flow = level::LevelManager::Instance();
  ASSERT_TRUE(flow->iconHand);
  eng::GameObject* hand = flow->tutorialHand.Get();
  ASSERT_TRUE(hand);
  const eng::Image* handImage = hand->GetComponent<eng::Image>();
  ASSERT_TRUE(handImage);
  EXPECT_NE(flow->iconHand, handImage->sprite);
  EXPECT_NE(flow->iconHand, flow->iconStar) << "a strike and a clear in two shots look different";
  EXPECT_EQ(flow->iconHand, eng::Sprites::Find("thumbs_up"));
}

// The celebration bursts go off where the player looks: in front of the lens and inside the
// picture (from the lens itself they flew behind the near plane), on the layer the celebration
// camera draws into the interface.
TEST_F(GameSceneFeel, CelebrationBurstsStartInsideTheViewOnTheirOwnLayer) {
  level::LevelManager* flow = level::LevelManager::Instance();
  eng::Camera* cam = eng::Camera::Main();
  ASSERT_TRUE(cam);
  for (eng::ParticleSystem* burst : {flow->chackerBig.Get(), flow->chackerSmall.Get()}) {
    ASSERT_TRUE(burst);
    SCOPED_TRACE(burst->gameObject->name);
    const glm::vec3 s = cam->WorldToScreenPoint(burst->transform->GetPosition());
    EXPECT_GT(s.z, cam->nearClipPlane * 5.0f) << "well in front of the lens";
    EXPECT_GT(s.x, 0.2f * eng::Screen::width);
    EXPECT_LT(s.x, 0.8f * eng::Screen::width);
    EXPECT_GT(s.y, 0.1f * eng::Screen::height);
    EXPECT_LT(s.y, 0.6f * eng::Screen::height);
    EXPECT_EQ(cam->cullingMask & (1u << burst->gameObject->layer), 0u) << "drawn by the celebration camera";
  }
}

// A strike hits harder than any other verdict: a white flash over the arena that fades within
// its window. A first shot that knocks nothing gets no flash.
TEST_F(GameSceneFeel, OnlyAStrikeFlashesTheArena) {
  level::LevelManager* flow = level::LevelManager::Instance();
  std::vector<Lumo::UI::ScreenFlash*> flashes = eng::FindObjectsOfType<Lumo::UI::ScreenFlash>();
  ASSERT_EQ(flashes.size(), 1u);
  Lumo::UI::ScreenFlash* flash = flashes[0];
  const eng::Image* image = flash->image.Get();
  ASSERT_TRUE(image);
  EXPECT_FALSE(image->raycastTarget) << "the flash never takes a press";
  EXPECT_FLOAT_EQ(flash->CurrentAlpha(), 0.0f);
  std::vector<level::Skittle*> skittles = eng::FindObjectsOfType<level::Skittle>();
  ASSERT_FALSE(skittles.empty());

  flow->FinishAttempt();  // nothing knocked: "Don`t give up!"
  Steps(1);
  EXPECT_FLOAT_EQ(flash->CurrentAlpha(), 0.0f) << "no flash without a strike";

  // The verdict waits a second, so the attempt is still the first one.
  ASSERT_EQ(flow->CurrentAttempts(), 0);
  for (level::Skittle* s : skittles) s->SetIsActivate(true);
  flow->FinishAttempt();
  Steps(1);
  EXPECT_GT(flash->CurrentAlpha(), 0.3f) << "a strike flashes";
  EXPECT_TRUE(image->gameObject->ActiveInHierarchy());
  Steps(static_cast<int>(flash->duration / DT) + 2);
  EXPECT_FLOAT_EQ(flash->CurrentAlpha(), 0.0f) << "and the flash is gone within its window";
  EXPECT_FALSE(image->gameObject->ActiveSelf());
}

// The player always sees the shots left: a miss takes a ball away at its release, and the last
// shot is called out until it is fired.
TEST_F(GameSceneFeel, TheGameScreenCountsTheShotsLeftAndCallsOutTheLast) {
  level::LevelManager* flow = level::LevelManager::Instance();
  flow->StartLevel();
  Steps(90);
  std::vector<economy::ShotsLeftView*> views = eng::FindObjectsOfType<economy::ShotsLeftView>();
  ASSERT_EQ(views.size(), 1u);
  economy::ShotsLeftView* view = views[0];
  ASSERT_EQ(view->icons.size(), static_cast<size_t>(flow->numberOfAttempts));
  auto full = [&] {
    int n = 0;
    for (auto& icon : view->icons) n += icon->transform.GetChild(0)->gameObject->ActiveSelf() ? 1 : 0;
    return n;
  };
  auto cue = [&] { return view->lastShotCue->ActiveInHierarchy(); };
  ASSERT_TRUE(flow->IsWaitInput());
  EXPECT_EQ(full(), 2);
  EXPECT_FALSE(cue());

  ball::MoveController* ball = flow->ball.Get();
  ASSERT_TRUE(ball);
  const glm::vec3 start = ball->transform->GetPosition();
  flow->SetIsWaitInput(false);
  ball->StartMove({1.0f, 0.0f});  // released
  Steps(1);
  EXPECT_EQ(full(), 1) << "the ball goes when the shot does";
  ball->SetPosition(start);
  flow->FinishAttempt();  // nothing knocked
  Steps(1);
  EXPECT_EQ(full(), 1);
  EXPECT_FALSE(cue()) << "not while the verdict is pending";
  Steps(70);
  ASSERT_EQ(flow->CurrentAttempts(), 1);
  EXPECT_EQ(full(), 1);
  EXPECT_TRUE(cue()) << "the last shot is called out";

  flow->SetIsWaitInput(false);
  ball->StartMove({1.0f, 0.0f});
  Steps(1);
  EXPECT_EQ(full(), 0);
  EXPECT_FALSE(cue());
}

// In any window shape the game's view reaches the window's edges, so the interface, which spans
// the window, lies over the arena's world and never over bars; resizing takes effect at once.
TEST_F(GameSceneFeel, TheViewFillsEveryWindowShapeTheInterfaceSpans) {
  eng::Camera* cam = eng::Camera::Main();
  ASSERT_TRUE(cam);
  const glm::vec3 ball = level::LevelManager::Instance()->ball->transform->GetPosition();
  for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(720, 960), glm::ivec2(1280, 1024), glm::ivec2(540, 1170),
                          glm::ivec2(540, 960)}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    eng::Screen::SetSize(size.x, size.y);
    Steps(2);
    eng::ScreenRect r = cam->PixelRect();
    EXPECT_EQ(r.width, static_cast<float>(size.x));
    EXPECT_EQ(r.height, static_cast<float>(size.y));
    glm::vec3 s = cam->WorldToScreenPoint(ball);
    EXPECT_GT(s.x, 0.0f);
    EXPECT_LT(s.x, static_cast<float>(size.x));
    EXPECT_GT(s.y, 0.0f);
    EXPECT_LT(s.y, static_cast<float>(size.y));
  }
  eng::Screen::SetSize(540, 960);
}

}  // namespace
