// The phone's back button (Escape) on every screen of the real game scene, headless: it does what
// the screen's own way back does, never what would lose a reward, and nothing mid-transition.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "core/save_manager.h"
#include "economy/win_screen.h"
#include "engine/app/app.h"
#include "engine/input/input_system.h"
#include "engine/physics/layers.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "level/level_manager.h"
#include "scenes/scenes.h"
#include "engine/audio/audio_listener.h"
#include "platform/ads/ads_manager.h"
#include "sdk/analytics/analytics_sdk.h"
#include "sdk/mediation/ad_network_options.h"
#include "sdk/mediation/mediation_sdk.h"
#include "sdk/mediation/mediation_sdk.h"
#include "ui/back_action.h"
#include "ui/ui_manager.h"
#include "ui/utilit_close_window.h"

namespace {
constexpr float DT = 1.0f / 60.0f;

class BackButton : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = std::filesystem::temp_directory_path() / ("ricochet-back-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    sdk::analytics::Reset();
    sdk::mediation::Reset();
    platform::AdsManager::ResetStatics();
    Lumo::Save::SaveManager::ResetRuntimeState();
    eng::Time::Reset();
    eng::AppOptions o;
    o.headless = true;
    o.dataDir = dataDir.string();
    o.seed = 3;
    o.seedGiven = true;
    o.ads = ads;
    ASSERT_EQ(sdk::mediation::ApplyCommandLine(o), -1);
    app = std::make_unique<eng::App>(o);
    scenes::RegisterAll(*app);
    Steps(30);
    flow = level::LevelManager::Instance();
    ui = Lumo::UI::UIManager::Instance();
  }
  void TearDown() override {
    app.reset();
    sdk::mediation::Configure(sdk::mediation::NetworkSettings{});
    sdk::mediation::Reset();
    platform::AdsManager::ResetStatics();
    eng::AudioListener::SetVolume(1.0f);
    sdk::analytics::Reset();
    eng::Layers::ResetToDefaults();
    std::filesystem::remove_all(dataDir);
  }
  void Steps(int _n) {
    for (int i = 0; i < _n; ++i) app->Step(DT);
  }
  void PressBack() {
    auto* input = app->GetWorld().GetSystem<eng::InputSystem>();
    input->InjectKey(eng::Key::ESCAPE, true);
    app->Step(DT);
    input->InjectKey(eng::Key::ESCAPE, false);
    app->Step(DT);
  }
  // Lets every fade end, so the interface takes input again.
  void Settle() { Steps(40); }
  eng::GameObject* Current() const { return ui->CurrentScreen.Get(); }
  // Some screens show their way out only after a moment (a reward's bar fills first): waits
  // for the button that back stands for, as a player would.
  void WaitForTheWayBack() {
    Settle();
    eng::GameObject* screen = Current();
    Lumo::UI::BackAction* action = screen ? screen->GetComponent<Lumo::UI::BackAction>() : nullptr;
    for (int i = 0; i < 60 * 15 && action; ++i) {
      const eng::Button* b = action->button.Get();
      if (b && b->gameObject->ActiveInHierarchy() && b->IsInteractable()) break;
      app->Step(DT);
    }
    Settle();
  }

  // No adverts between screens here, so each press shows its effect at once; the advert case
  // is its own test.
  std::string ads = "off";
  std::filesystem::path dataDir;
  std::unique_ptr<eng::App> app;
  level::LevelManager* flow = nullptr;
  Lumo::UI::UIManager* ui = nullptr;
};

TEST_F(BackButton, DoesWhatEachScreensOwnWayBackDoes) {
  eng::GameObject* main = ui->mainScreen.Get();
  ASSERT_EQ(Current(), main);

  // Main screen: nothing (there is no level to leave).
  PressBack();
  Settle();
  EXPECT_EQ(Current(), main);

  // During a level: the game screen's back button, which leaves for the main screen.
  flow->StartLevel();
  Settle();
  ASSERT_EQ(Current(), flow->gameScreen.Get());
  PressBack();
  Settle();
  EXPECT_EQ(Current(), main);

  // Lose screen: the restart, never the advert for a second chance.
  flow->StartLevel();
  Settle();
  flow->LoseLevel();
  WaitForTheWayBack();
  ASSERT_EQ(Current(), flow->loseScreen.Get());
  PressBack();
  Settle();
  EXPECT_NE(Current(), flow->loseScreen.Get());
  EXPECT_FALSE(flow->IsSecondChance());

  // Win screen: continue, which pays the level and moves on to the next one.
  flow->StartLevel();
  Settle();
  const int level = flow->CurrentLevel();
  flow->WinLevel();
  WaitForTheWayBack();
  eng::GameObject* shown = Current();
  ASSERT_TRUE(shown == flow->winScreen.Get() || shown == flow->chestScreen.Get());
  if (shown == flow->chestScreen.Get()) {
    PressBack();
    WaitForTheWayBack();
  }
  ASSERT_EQ(Current(), flow->winScreen.Get());
  Steps(90);  // the skin bar fills before the way on shows
  PressBack();
  Steps(180);  // the reward flies into the wallet first
  Settle();
  EXPECT_EQ(Current(), main);
  EXPECT_EQ(flow->CurrentLevel(), level + 1);
}

TEST_F(BackButton, ClosesTheTopWindowFirstAndIgnoresPressesMidTransition) {
  eng::GameObject* main = ui->mainScreen.Get();
  // A bare window closes on back; one with a close button closes through it (its listeners run).
  eng::GameObject* bare = eng::GameObject::Create("BareWindow", &ui->gameObject->transform);
  eng::GameObject* closable = eng::GameObject::Create("ClosableWindow", &ui->gameObject->transform);
  auto* close = closable->AddComponent<Lumo::UI::UtilitCloseWindow>();
  int closeListeners = 0;
  close->closeEvent.AddListener(close, [&] { ++closeListeners; });
  ui->ShowWindowLocal(bare);
  Settle();
  ui->ShowWindowLocal(closable);
  Settle();
  ASSERT_EQ(ui->GetCountWindowInStack(), 2);
  PressBack();
  Settle();
  EXPECT_EQ(ui->GetCountWindowInStack(), 1);
  EXPECT_EQ(closeListeners, 1);
  PressBack();
  Settle();
  EXPECT_EQ(ui->GetCountWindowInStack(), 0);
  EXPECT_EQ(Current(), main) << "closing windows leaves the screen alone";

  // A window over the game screen closes before back reaches the level.
  flow->StartLevel();
  Settle();
  ui->ShowWindowLocal(bare);
  Settle();
  PressBack();
  Settle();
  EXPECT_EQ(ui->GetCountWindowInStack(), 0);
  EXPECT_EQ(Current(), flow->gameScreen.Get());

  // Mid-transition the interface is locked: back waits like every button.
  flow->LoseLevel();
  app->Step(DT);
  ASSERT_FALSE(ui->GetComponent<eng::CanvasGroup>()->interactable);
  PressBack();
  Settle();
  EXPECT_EQ(Current(), flow->loseScreen.Get());
}

TEST_F(BackButton, DoesNothingWhileAnAdvertHoldsTheGame) {
  flow->StartLevel();
  Settle();
  ASSERT_EQ(Current(), flow->gameScreen.Get());
  eng::Time::timeScale = 0.0f;  // what an interstitial does while it is on screen
  PressBack();
  Settle();
  eng::Time::timeScale = 1.0f;
  EXPECT_EQ(Current(), flow->gameScreen.Get()) << "the level under the advert was left";
}

TEST_F(BackButton, AHiddenOrInertButtonTakesNoBack) {
  eng::GameObject* screen = eng::GameObject::Create("SomeScreen");
  eng::GameObject* buttonObject = eng::GameObject::Create("Way", &screen->transform);
  auto* button = buttonObject->AddComponent<eng::Button>();
  int taps = 0;
  button->onClick.AddListener(button, [&] { ++taps; });
  Lumo::UI::BackAction* back = Lumo::UI::BackAction::Bind(screen, button);
  EXPECT_EQ(Lumo::UI::BackAction::Bind(screen, button), back) << "one action per element";
  EXPECT_TRUE(back->Back());
  button->interactable = false;
  EXPECT_FALSE(back->Back());
  button->interactable = true;
  buttonObject->SetActive(false);
  EXPECT_FALSE(back->Back());
  EXPECT_EQ(taps, 1);
}

}  // namespace
