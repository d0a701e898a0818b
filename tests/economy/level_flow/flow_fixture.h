#pragma once
// The level flow with the game's screens: the manager, the spawner building the authored arenas
// with plain stand-in skittles (kinematic, so they only fall when a test says so), the four
// screens, the touch input and the ball. Tests knock skittles over by setting their state.
#include <string>
#include <vector>

#include "ball/move_controller.h"
#include "ball/player_input.h"
#include "content/texts/game_texts.h"
#include "core/localization_base.h"
#include "economy/chest_screen.h"
#include "economy/game_screen.h"
#include "economy/lose_screen.h"
#include "economy/money/money_manager.h"
#include "economy/shop_manager.h"
#include "platform/rating/rate_manager.h"
#include "economy/sublevels_view.h"
#include "economy/win_screen.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/audio/audio_listener.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "level/arena_metrics.h"
#include "level/level_manager.h"
#include "level/skittle.h"
#include "level/spawner.h"
#include "level/level_fixture.h"
#include "engine/audio/audio_listener.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "platform/ads/ads_manager.h"
#include "platform/ads/mediation_manager.h"
#include "sdk/mediation/mediation_sdk.h"
#include "ui/notification.h"
#include "ui/ui_default_animation.h"
#include "ui/ui_manager.h"

class FlowFixture : public LevelFixture {
 protected:
  void TearDown() override {
    sdk::mediation::Reset();
    platform::AdsManager::ResetStatics();
    eng::AudioListener::SetVolume(1.0f);  // an interstitial left open must not mute later tests
    LevelFixture::TearDown();
  }
  void Build(int _numberOfAttempts = 2) {
    // The adverts as the scene has them, over the test network at its defaults (full fill).
    sdk::mediation::Reset();
    platform::AdsManager::ResetStatics();
    sdk::mediation::Configure({});
    eng::BuildScope scope;
    auto* ads = eng::GameObject::Create("Ads");
    ads->AddComponent<platform::AdsManager>();
    ads->AddComponent<platform::MediationManager>();
    core::LocalizationBase::Instance()->elements = content::texts::GameTexts();
    // The shop's catalogue and the rating prompt as bare managers: class defaults, no skins.
    auto* services = eng::GameObject::Create("Services");
    auto* shop = services->AddComponent<economy::ShopManager>();
    auto* rating = services->AddComponent<platform::RateManager>();

    mainScreen = eng::GameObject::Create("MainScreen");
    auto* game = eng::GameObject::Create("GameScreen");
    gameScreen = game->AddComponent<economy::GameScreen>();
    auto* win = eng::GameObject::Create("WinScreen");
    winScreen = win->AddComponent<economy::WinScreen>();
    auto* lose = eng::GameObject::Create("LoseScreen");
    loseScreen = lose->AddComponent<economy::LoseScreen>();
    auto* secondChanceButton = eng::GameObject::Create("SecondChance", &lose->transform);
    loseScreen->buttonSecondChance = secondChanceButton->AddComponent<eng::Button>();
    loseScreen->buttonRestart = eng::GameObject::Create("Restart", &lose->transform)->AddComponent<eng::Button>();
    loseScreen->shopManager = shop;
    loseScreen->rateManager = rating;
    winScreen->shopManager = shop;
    winScreen->rateManager = rating;
    auto* chest = eng::GameObject::Create("ChestScreen");
    chestScreen = chest->AddComponent<economy::ChestScreen>();
    chestScreen->winScreen = win;
    for (eng::GameObject* s : {game, win, lose, chest}) s->SetActive(false);
    auto* views = eng::GameObject::Create("Sublevels")->AddComponent<economy::SublevelsView>();
    for (int i = 0; i < 3; ++i) views->views.push_back(eng::GameObject::Create("Mark", &views->gameObject->transform));
    hand = eng::GameObject::Create("TutorialHand");

    // The screen manager as the scene has it: fades beside it, a notification widget.
    auto* uiGo = eng::GameObject::Create("UIManager");
    uiGo->AddComponent<eng::CanvasGroup>();
    uiGo->AddComponent<Lumo::UI::UIDefaultAnimation>();
    auto* ui = uiGo->AddComponent<Lumo::UI::UIManager>();
    ui->mainScreen = mainScreen;
    auto* note = eng::GameObject::Create("Notification");
    note->AddComponent<eng::CanvasGroup>();
    auto* notification = note->AddComponent<Lumo::UI::Notification>();
    notification->textView = eng::GameObject::Create("Text", &note->transform)->AddComponent<eng::Text>();
    ui->notification = notification;
    for (eng::GameObject* s : {mainScreen, game, win, lose, chest}) s->AddComponent<eng::CanvasGroup>();

    input = eng::GameObject::Create("Input")->AddComponent<ball::PlayerInput>();
    auto* ballGo = eng::GameObject::Create("Ball");
    ballGo->AddComponent<eng::Rigidbody>()->isKinematic = true;
    ball = ballGo->AddComponent<ball::MoveController>();

    spawner = eng::GameObject::Create("Spawner")->AddComponent<level::Spawner>();
    spawner->cam = eng::GameObject::Create("CameraRig");
    spawner->ball = ball;
    spawner->levelParentFirst = eng::GameObject::Create("LevelFirst");
    spawner->levelParentSecond = eng::GameObject::Create("LevelSecond");
    for (int i = 0; i < content::BLOCK_KIND_COUNT; ++i)
      spawner->blocksPrefabs.push_back([](eng::Transform* _p) { return eng::GameObject::Create("Block", _p); });
    spawner->skittlePrefab = [](eng::Transform* _p) {
      auto* go = eng::GameObject::Create("Skittle", _p);
      go->AddComponent<eng::Rigidbody>()->isKinematic = true;
      auto* s = go->AddComponent<level::Skittle>();
      s->idleCollider = go->AddComponent<eng::BoxCollider>();
      return go;
    };

    flow = eng::GameObject::Create("LevelFlow")->AddComponent<level::LevelManager>();
    flow->numberOfAttempts = _numberOfAttempts;
    flow->playerInput = input;
    flow->ball = ball;
    input->flow = flow;
    ball->flow = flow;
    flow->spawner = spawner;
    flow->tutorialHand = hand;
    flow->gameScreen = game;
    flow->winScreen = win;
    flow->loseScreen = lose;
    flow->chestScreen = chest;
    loseScreen->levelManager = flow;
    spawner->levelManager = flow;
    chestScreen->levelManager = flow;
    gameScreen->SubscribeTo(*flow);
    winScreen->SubscribeTo(*flow);
    views->SubscribeTo(*flow);
    Lumo::UI::UIManager::BackToMainScreen();
  }
  // First frame (the arena of the stored level is built), then the camera's move.
  void Boot() {
    Step(1);
    StepSeconds(1.1f);
  }

  // The rewarded advert on screen is watched to its end and closed.
  void WatchRewardedAdvert() {
    for (int i = 0; i < 600 && !sdk::mediation::FullScreen().watchedToEnd; ++i) Step(1);
    ASSERT_EQ(sdk::mediation::FullScreen().kind, sdk::mediation::AdKind::REWARDED);
    sdk::mediation::CloseFullScreen();
    Step(2);
  }

  // The interstitial on screen is closed as soon as it lets itself be.
  void CloseInterstitial() {
    ASSERT_EQ(sdk::mediation::FullScreen().kind, sdk::mediation::AdKind::INTERSTITIAL);
    for (int i = 0; i < 600 && !sdk::mediation::FullScreen().canClose; ++i) Step(1);
    sdk::mediation::CloseFullScreen();
    Step(2);
  }

  eng::GameObject* Current() const { return Lumo::UI::UIManager::Instance()->CurrentScreen.Get(); }
  std::string Notification() const { return Lumo::UI::UIManager::Instance()->lastNotification; }
  static std::string Text(const char* _key) { return core::LocalizationBase::GetTranslate(_key).value_or("?"); }

  std::vector<level::Skittle*> Standing() const {
    std::vector<level::Skittle*> out;
    for (auto& s : spawner->CurrentSkittles())
      if (s && !s->IsActivate()) out.push_back(s.Get());
    return out;
  }
  // Knocks over `_count` standing skittles (all when negative).
  void Knock(int _count) {
    for (level::Skittle* s : Standing()) {
      if (_count-- == 0) break;
      s->SetIsActivate(true);
    }
  }
  // A touch on the play area (the level starts from the main screen) and its release.
  void Touch() {
    input->startTouch.Invoke();
    input->endTouch.Invoke(glm::vec2(0.0f));  // no launch: the tests play the shot themselves
  }
  // One shot that knocks `_count` skittles, judged and applied (1 s), then the camera (1 s).
  void Shot(int _count) {
    Touch();
    Knock(_count);
    flow->FinishAttempt();
    StepSeconds(1.05f);
    StepSeconds(1.1f);
  }

  eng::GameObject* mainScreen = nullptr;
  eng::GameObject* hand = nullptr;
  economy::GameScreen* gameScreen = nullptr;
  economy::WinScreen* winScreen = nullptr;
  economy::LoseScreen* loseScreen = nullptr;
  economy::ChestScreen* chestScreen = nullptr;
  ball::PlayerInput* input = nullptr;
  ball::MoveController* ball = nullptr;
  level::Spawner* spawner = nullptr;
  level::LevelManager* flow = nullptr;
};
