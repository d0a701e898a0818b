// The chest and the win screen of the real game scene, drawn offscreen (SDL's offscreen driver and
// Mesa): the chest's boxes show in their own 3D view over the chest's backdrop, the win screen
// shows its reward and its progress bar. Each test also saves its picture beside the test
// program (meta-*.png) for a person to look at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "core/save_manager.h"
#include "economy/chest/loot_box.h"
#include "economy/chest/loot_box_manager.h"
#include "economy/win_screen.h"
#include "engine/app/app.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/physics/layers.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "level/level_manager.h"
#include "scenes/scenes.h"
#include "sdk/analytics/analytics_sdk.h"
#include "support/offscreen_render.h"
#include "ui/ui_manager.h"

// Mesa's GL driver keeps a few allocations until exit; leak checking stays on everywhere else.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {
constexpr float DT = 1.0f / 60.0f;

class MetaScreensGl : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    dataDir = std::filesystem::temp_directory_path() / ("ricochet-metagl-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    sdk::analytics::Reset();
    Lumo::Save::SaveManager::ResetRuntimeState();
    eng::Time::Reset();
    eng::AppOptions o;
    o.dataDir = dataDir.string();
    o.seed = 5;
    o.seedGiven = true;
    o.language = "en";
    app = std::make_unique<eng::App>(o);
    render = app->GetWorld().GetSystem<eng::RenderSystem>();
    RICOCHET_SKIP_UNLESS_GL(render && !render->IsNull());
    scenes::RegisterAll(*app);
    Steps(30);
    flow = level::LevelManager::Instance();
    ui = Lumo::UI::UIManager::Instance();
  }
  void TearDown() override {
    app.reset();
    sdk::analytics::Reset();
    eng::Layers::ResetToDefaults();
    std::filesystem::remove_all(dataDir);
  }
  void Steps(int _n) {
    for (int i = 0; i < _n; ++i) app->Step(DT);
  }
  eng::PixelBuffer Picture(const std::string& _name) {
    eng::PixelBuffer p;
    EXPECT_TRUE(render->Capture(1, p));
    p.SavePng(_name);
    return p;
  }
  economy::LootBoxManager* Chest() const { return eng::FindObjectOfType<economy::LootBoxManager>(); }

  std::filesystem::path dataDir;
  std::unique_ptr<eng::App> app;
  eng::RenderSystem* render = nullptr;
  level::LevelManager* flow = nullptr;
  Lumo::UI::UIManager* ui = nullptr;
};

TEST_F(MetaScreensGl, TheChestShowsItsBoxesInItsOwnViewAndOpensOne) {
  for (int i = 0; i < flow->countKeysForChest; ++i) flow->AddKey();
  flow->StartLevel();
  Steps(40);
  flow->WinLevel();
  Steps(90);  // the fade and the boxes' entrance
  ASSERT_EQ(ui->CurrentScreen.Get(), flow->chestScreen.Get());
  economy::LootBoxManager* chest = Chest();
  ASSERT_NE(chest, nullptr);
  ASSERT_TRUE(chest->IsShowBoxes());
  eng::Camera* cam = chest->CamLootBox();

  economy::LootBox* opened = chest->lootBoxes[4].Get();
  opened->Tap();
  Steps(80);  // presented, opened, prize shown
  eng::PixelBuffer p = Picture("meta-chest.png");

  // A closed box (wood, warm) where the camera sees one; the backdrop (cool) between the rows.
  economy::LootBox* closed = chest->lootBoxes[0].Get();
  glm::vec3 s = cam->WorldToScreenPoint(closed->transform->GetPosition() + glm::vec3(0, 0.3f, 0));
  eng::Pixel wood = p.At(static_cast<int>(s.x), static_cast<int>(s.y));
  EXPECT_GT(wood.r, wood.b + 30) << "a box is drawn where the chest camera sees one";
  eng::Pixel corner = p.At(4, p.height / 2);
  EXPECT_GT(corner.b, corner.g) << "the backdrop shows around the boxes";
  EXPECT_EQ(chest->CurrentAttempts(), 2);
  EXPECT_TRUE(opened->IsOpening);
}

TEST_F(MetaScreensGl, TheWinScreenShowsItsRewardAndTheFilledBar) {
  Lumo::Save::SaveManager::SetKey("PercentSkin", 0.5f);
  flow->StartLevel();
  Steps(40);
  flow->WinLevel();
  Steps(100);  // the fade and the bar's fill
  ASSERT_EQ(ui->CurrentScreen.Get(), flow->winScreen.Get());
  economy::WinScreen* win = flow->winScreen->GetComponent<economy::WinScreen>();
  eng::PixelBuffer p = Picture("meta-win.png");

  // The bar's fill reaches past its middle (50 % stored plus this win) and no further than 65 %.
  eng::UIRect* bar = win->rewardFillView->GetComponent<eng::UIRect>();
  eng::RectF r = bar->GetRect();
  auto at = [&](float _t) {
    glm::vec2 c = bar->LocalToScreen(r.min + glm::vec2(r.size.x * _t, r.size.y * 0.5f));
    return p.At(static_cast<int>(c.x), static_cast<int>(c.y));
  };
  eng::Pixel filled = at(0.3f), empty = at(0.9f);
  EXPECT_GT(filled.g, filled.r + 40) << "filled part is green";
  EXPECT_GT(empty.r + empty.b, filled.r + filled.b + 60) << "the rest is the pale back";
  EXPECT_TRUE(win->parentMoney->gameObject->ActiveSelf());
  EXPECT_EQ(win->moneyView->text, "+100");
}

}  // namespace
