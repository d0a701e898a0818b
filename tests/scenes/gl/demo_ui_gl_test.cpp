// The UI demo drawn for real, offscreen, and judged by its pixels at the frame the screenshot
// is taken: the top window over the blackout, and the notification's text.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/offscreen_render.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "scenes/demo_ui.h"
#include "ui/notification.h"
#include "ui/ui_manager.h"

namespace {
constexpr float DT = 1.0f / 60.0f;

int Brightness(eng::Pixel _p) { return _p.r + _p.g + _p.b; }

class DemoUiGl : public ::testing::Test {
 protected:
  void SetUp() override {
    render = test_support::AddOffscreenRenderer(world);
    RICOCHET_SKIP_WITHOUT_GL(render);
    world.AddSystem(std::make_unique<eng::UISystem>(), eng::UISystem::ORDER);
    eng::BuildScope scope;
    demo = scenes::BuildDemoUi();
  }
  void TearDown() override { eng::Screen::SetSize(540, 960); }

  eng::PixelBuffer StepTo(int _frame) {
    for (; frame < _frame; ++frame) world.Step(DT);
    eng::PixelBuffer p;
    EXPECT_TRUE(render->Capture(1, p));
    return p;
  }
  glm::ivec2 Px(glm::vec2 _canvas) const { return glm::ivec2(demo.canvas->CanvasToScreen(_canvas)); }

  eng::World world;
  eng::RenderSystem* render = nullptr;
  scenes::DemoUi demo;
  int frame = 0;
};

TEST_F(DemoUiGl, AtTheScreenshotFrameTheTopWindowSitsOverTheBlackoutWithTheNotification) {
  // Beside the windows' panels, on the bright upper part of the second screen's background.
  const glm::ivec2 under = Px({40.0f, 1250.0f});
  eng::PixelBuffer before = StepTo(scenes::DemoUiTimeline::SETTINGS - 1);
  eng::PixelBuffer after = StepTo(240);
  ASSERT_FALSE(before.Empty());
  ASSERT_FALSE(after.Empty());

  EXPECT_EQ(demo.manager->GetCountWindowInStack(), 2);
  EXPECT_TRUE(demo.languageWindow->ActiveSelf());
  EXPECT_FALSE(demo.settingsWindow->ActiveSelf()) << "the window below the top one is hidden";
  EXPECT_EQ(demo.blackout->GetComponent<eng::CanvasGroup>()->alpha, 1.0f);
  EXPECT_EQ(demo.notification->gameObject->GetComponent<eng::CanvasGroup>()->alpha, 1.0f);

  // The blackout darkens what lies under it to well under half its brightness.
  const int lit = Brightness(before.Average(under.x, under.y, 4));
  const int dark = Brightness(after.Average(under.x, under.y, 4));
  EXPECT_GT(lit, 300);
  EXPECT_LT(dark, lit / 2) << "lit " << lit << " dark " << dark;

  // The top window's panel is not darkened: its centre stays near white.
  auto* panel = demo.languageWindow->transform.Children().front()->gameObject->GetComponent<eng::UIRect>();
  const std::array<glm::vec2, 4> pc = panel->GetCanvasCorners();
  const glm::ivec2 panelMid = Px((pc[0] + pc[2]) * 0.5f);
  EXPECT_GT(Brightness(after.Average(panelMid.x, panelMid.y - 4, 2)), 600);

  // The notification's text is inked: dark letters on the light panel, inside its rectangle.
  eng::UIRect* textRect = demo.notification->textView->GetComponent<eng::UIRect>();
  const std::array<glm::vec2, 4> tc = textRect->GetCanvasCorners();
  const glm::ivec2 lo = Px(tc[0]), hi = Px(tc[2]);
  int ink = 0, paper = 0, total = 0;
  for (int y = lo.y; y < hi.y; ++y)
    for (int x = lo.x; x < hi.x; ++x) {
      const int b = Brightness(after.At(x, y));
      ink += b < 300;
      paper += b > 650;
      ++total;
    }
  ASSERT_GT(total, 0);
  EXPECT_GT(ink, total / 50) << "ink " << ink << " of " << total;
  EXPECT_GT(paper, total / 2) << "paper " << paper << " of " << total;
}

}  // namespace
