// The game scene. Every value the game's components leave to "the scene" is set here, in one
// place: tuning lives in ball/ball_tuning.h and content/, texts in content/texts, sounds in
// content/sounds. The build order matters only for references; everything wakes together when
// the scene's build scope closes, so Awake sees every field set.
#include "scenes/game_scene.h"

#include "ball/aim_view.h"
#include "ball/ball_factory.h"
#include "ball/ball_squash.h"
#include "ball/ball_tuning.h"
#include "ball/camera_controller.h"
#include "ball/hit_feedback.h"
#include "ball/move_controller.h"
#include "ball/player_input.h"
#include "content/character_skins.h"
#include "content/hit_effects.h"
#include "content/level_play_content.h"
#include "content/props.h"
#include "content/sounds/background_music.h"
#include "content/sounds/game_sounds.h"
#include "content/sprites/sprite_painter.h"
#include "content/strike_effects.h"
#include "content/texts/game_texts.h"
#include "core/audio_manager.h"
#include "core/localization_base.h"
#include "core/localization_manager.h"
#include "core/save_manager.h"
#include "core/vibrate_manager.h"
#include "economy/chest/loot_box_manager.h"
#include "economy/chest_screen.h"
#include "economy/game_screen.h"
#include "economy/lose_screen.h"
#include "economy/main_screen.h"
#include "economy/money/money_manager.h"
#include "economy/money/up_bar_manager.h"
#include "economy/shop/shop_screen.h"
#include "economy/shop_manager.h"
#include "economy/shots_left_view.h"
#include "economy/sublevels_view.h"
#include "economy/win_screen.h"
#include "ui/back_action.h"
#include "ui/back_navigation.h"
#include "ui/celebration_overlay.h"
#include "ui/effects_backdrop.h"
#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "level/level_manager.h"
#include "engine/app/app.h"
#include "level/spawner.h"
#include "platform/analytics.h"
#include "platform/crash_reporting.h"
#include "platform/rating/rate_manager.h"
#include "platform/boot/startup_report.h"
#include "platform/settings/stored_shadows.h"
#include "scenes/ads_setup.h"
#include "scenes/chest_layout.h"
#include "scenes/meta_screens_layout.h"
#include "scenes/money_layout.h"
#include "scenes/promo_panel.h"
#include "scenes/settings_windows.h"
#include "scenes/shop_layout.h"
#include "scenes/ui_kit.h"
#include "ui/notification.h"
#include "ui/screen_flash.h"
#include "ui/ui_default_animation.h"
#include "ui/ui_manager.h"

namespace scenes {
namespace {
using eng::Color;
using eng::GameObject;
using eng::Transform;
using namespace scenes::ui;

const Color TEXT_DARK = Color::Hex(0x2B3A55);
// The layer of the effects drawn above the interface (only the celebration camera sees it).
constexpr const char* CELEBRATION_LAYER = "Celebration";
// The ball's squash at a skittle hit: a third flatter along its way at the peak, round again
// after 0.12 s (long enough to see at 60 fps, short enough not to blur the next hit).
constexpr float BALL_SQUASH_AMOUNT = 0.3f;
constexpr float BALL_SQUASH_SECONDS = 0.12f;
// A strike hits harder than a knock: a white flash over the arena and two strong pulses.
constexpr float STRIKE_FLASH_ALPHA = 0.55f;
constexpr float STRIKE_FLASH_SECONDS = 0.35f;
constexpr int STRIKE_PULSES = 2;
constexpr float STRIKE_PULSE_GAP = 0.12f;

// A screen: a full-canvas element with a canvas group, hidden until the screen manager shows it.
GameObject* Screen(const std::string& _name, Transform* _parent) {
  eng::UIRect* r = Element(_name, _parent, Fill());
  auto* group = r->gameObject->AddComponent<eng::CanvasGroup>();
  group->alpha = 0.0f;
  r->gameObject->SetActive(false);
  return r->gameObject;
}

// The scene's managers, handed to the components that use them.
struct Services {
  Lumo::Audio::AudioManager* audio = nullptr;
  Lumo::Vibrate::VibrateManager* vibrate = nullptr;
  economy::ShopManager* shop = nullptr;
  Lumo::Money::MoneyManager* wallet = nullptr;
};

Services BuildServices() {
  Services out;
  GameObject* save = GameObject::Create("SaveManager");
  auto* saveManager = save->AddComponent<Lumo::Save::SaveManager>();
  saveManager->nameProject = PROJECT_NAME;

  GameObject* services = GameObject::Create("Services");
  auto* audio = services->AddComponent<Lumo::Audio::AudioManager>();
  content::sounds::AssignGameSounds(*audio);
  services->AddComponent<content::sounds::BackgroundMusic>()->audio = audio;
  out.audio = audio;
  out.vibrate = services->AddComponent<Lumo::Vibrate::VibrateManager>();
  services->AddComponent<core::LocalizationBase>()->elements = content::texts::GameTexts();
  services->AddComponent<core::LocalizationManager>();  // the system's language unless --language says otherwise
  out.shop = services->AddComponent<economy::ShopManager>();
  out.wallet = services->AddComponent<Lumo::Money::MoneyManager>();

  GameObject* analytics = GameObject::Create("Analytics");
  analytics->AddComponent<Nook::Analytics>();
  analytics->AddComponent<Nook::CrashReporting>();

  BuildAds();
  return out;
}

struct World3D {
  ball::CameraRig rig;
  ball::MoveController* ball = nullptr;
  ball::AimView* aim = nullptr;
  GameObject* holderFirst = nullptr;
  GameObject* holderSecond = nullptr;
  eng::ParticleSystem* strikeBurst = nullptr;
  eng::ParticleSystem* clearBurst = nullptr;
  eng::Light* sun = nullptr;
};

World3D Build3D() {
  World3D w;
  GameObject* sun = GameObject::Create("Sun");
  sun->transform.SetEulerAngles({55.0f, -35.0f, 0.0f});
  auto* light = sun->AddComponent<eng::Light>();
  light->shadows = eng::LightShadows::SOFT;
  sun->AddComponent<platform::StoredShadows>();  // the player's shadow switch, from the first frame
  w.sun = light;

  w.rig = ball::CreateCameraRig(nullptr, glm::vec3(0.0f));
  w.holderFirst = GameObject::Create("LevelParentFirst");
  w.holderSecond = GameObject::Create("LevelParentSecond");
  w.ball = ball::CreateBall(nullptr, glm::vec3(0.0f, ball::BALL_RADIUS, 0.0f), w.rig.controller);

  // Walls and blocks fold the line; skittles and keys do not.
  w.aim = ball::CreateAimLine(nullptr, w.ball, 1u << content::WallLayer());

  // The strike bursts ride with the camera rig so they go off in front of every arena.
  w.strikeBurst = content::CreateStrikeBurst(&w.rig.controller->gameObject->transform);
  w.clearBurst = content::CreateClearBurst(&w.rig.controller->gameObject->transform);
  // Contacts are felt: puffs at each skittle the ball meets, sparks at each wall bounce.
  auto* feel = w.ball->gameObject->AddComponent<ball::HitFeedback>();
  feel->ball = eng::Ref<ball::MoveController>(w.ball);
  feel->skittleHit = eng::Ref<eng::ParticleSystem>(content::CreateSkittleHitBurst(nullptr));
  feel->wallBounce = eng::Ref<eng::ParticleSystem>(content::CreateWallBounceFlash(nullptr));
  if (auto* squash = w.ball->GetComponent<ball::BallSquash>()) {
    squash->amount = BALL_SQUASH_AMOUNT;
    squash->duration = BALL_SQUASH_SECONDS;
  }
  return w;
}
}  // namespace

void BuildGameScene() {
  content::PaintSprites();
  const Services services = BuildServices();
  World3D w = Build3D();
  FillShopManager(services.shop, w.ball);

  // ---- the interface ---------------------------------------------------------------------------
  GameObject* canvasObject = GameObject::Create("Canvas");
  auto* canvasRect = canvasObject->AddComponent<eng::UIRect>();
  canvasObject->AddComponent<eng::Canvas>();
  Transform* canvas = &canvasObject->transform;

  // The play area lies under every screen: presses that no button takes become aims.
  eng::Image* playArea = Picture("PlayArea", canvas, Fill(), "", Color(1, 1, 1, 0));
  auto* input = playArea->gameObject->AddComponent<ball::PlayerInput>();
  input->canvas = eng::Ref<eng::UIRect>(canvasRect);
  input->cam = eng::Ref<eng::Camera>(w.rig.camera);
  input->player = eng::Ref<GameObject>(w.ball->gameObject);
  // Over the arena, under every screen and window; it never takes a press.
  // The flash sits on its own holder, which stays active while the picture is off at rest.
  eng::UIRect* flashHolder = Element("StrikeFlash", canvas, Fill());
  eng::Image* flashImage = Picture("Flash", &flashHolder->gameObject->transform, Fill(), "", Color::White());
  flashImage->raycastTarget = false;
  auto* strikeFlash = flashHolder->gameObject->AddComponent<Lumo::UI::ScreenFlash>();
  strikeFlash->image = eng::Ref<eng::Image>(flashImage);
  strikeFlash->peakAlpha = STRIKE_FLASH_ALPHA;
  strikeFlash->duration = STRIKE_FLASH_SECONDS;
  strikeFlash->pulses = STRIKE_PULSES;
  strikeFlash->pulseGap = STRIKE_PULSE_GAP;

  // The celebrations go off over the arena and over any shade or backdrop, under every panel.
  eng::UIRect* effects = Element("Effects", canvas, Fill());
  Lumo::UI::CelebrationOverlay::Create(w.rig.camera.Get(), eng::Layers::Add(CELEBRATION_LAYER),
                                       {w.strikeBurst, w.clearBurst}, effects->gameObject);

  // The screen manager's object holds the main canvas group that transitions lock.
  eng::UIRect* managerRect = Element("Screens", canvas, Fill());
  GameObject* managerObject = managerRect->gameObject;
  managerObject->AddComponent<eng::CanvasGroup>()->blocksRaycasts = true;
  managerObject->AddComponent<Lumo::UI::UIDefaultAnimation>();
  auto* uiManager = managerObject->AddComponent<Lumo::UI::UIManager>();
  Transform* screens = &managerObject->transform;

  eng::Image* background = Picture("Background", screens, Fill(), "gradient");
  background->gameObject->AddComponent<Lumo::UI::EffectsBackdrop>();
  background->gameObject->AddComponent<eng::CanvasGroup>()->alpha = 0.0f;
  background->gameObject->SetActive(false);

  // Main screen: the level caption and the hint to drag.
  GameObject* mainScreen = Screen("MainScreen", screens);
  auto* main = mainScreen->AddComponent<economy::MainScreen>();
  // The caption fits between the promotion panel and the settings button: longer translations
  // ("Уровень 12") shrink instead of running under the panel.
  eng::Text* levelCaption =
      Label("LevelCaption", &mainScreen->transform, At({0.5f, 1.0f}, {0, -260}, {520, 140}), "", 110.0f);
  levelCaption->wrap = false;
  levelCaption->bestFit = true;
  levelCaption->bestFitMinSize = 60.0f;
  levelCaption->bestFitMaxSize = 110.0f;
  main->textLevel = eng::Ref<eng::Text>(levelCaption);
  main->buttonSettings = eng::Ref<eng::Button>(
      IconButton("Settings", &mainScreen->transform, At({1.0f, 1.0f}, {-110, -120}, {140, 140}), "button_blue", "gear"));
  Caption("Hint", &mainScreen->transform, At({0.5f, 0.0f}, {0, 330}, {900, 160}), "Drag to aim, release to shoot", 54.0f);
  main->buttonShop = eng::Ref<eng::Button>(
      IconButton("Shop", &mainScreen->transform, At({0.0f, 0.0f}, {150, 560}, {170, 170}), "button_orange", "ball_Beach"));
  eng::Image* badge = Picture("NewSkins", &main->buttonShop->gameObject->transform, At({1.0f, 1.0f}, {-14, -14}, {74, 74}),
                              "circle", Color::Hex(0xE84855));
  badge->raycastTarget = false;
  main->countOpenedItems =
      eng::Ref<eng::Text>(Label("Count", &badge->gameObject->transform, Fill(), "0", 44.0f));
  main->checkParent = eng::Ref<GameObject>(badge->gameObject);
  BuildPromoPanel(&mainScreen->transform);

  // Game screen: back button, level numbers with the sublevel marks between them, keys, strike badge.
  GameObject* gameScreenObject = Screen("GameScreen", screens);
  Transform* gs = &gameScreenObject->transform;
  auto* gameScreen = gameScreenObject->AddComponent<economy::GameScreen>();
  gameScreen->buttonBack =
      eng::Ref<eng::Button>(IconButton("Back", gs, At({0.0f, 1.0f}, {110, -120}, {140, 140}), "button_white", "back"));
  eng::Image* levelBar = Picture("LevelBar", gs, At({0.5f, 1.0f}, {0, -120}, {560, 120}), "panel_white");
  Transform* bar = &levelBar->gameObject->transform;
  gameScreen->textCurrentLevel =
      eng::Ref<eng::Text>(Label("Current", bar, At({0.0f, 0.5f}, {70, 0}, {110, 100}), "1", 64.0f, TEXT_DARK));
  gameScreen->textNextLevel =
      eng::Ref<eng::Text>(Label("Next", bar, At({1.0f, 0.5f}, {-70, 0}, {110, 100}), "2", 64.0f, TEXT_DARK));
  auto* sublevels = levelBar->gameObject->AddComponent<economy::SublevelsView>();
  for (int i = 0; i < 3; ++i) {
    eng::Image* slot = Picture("Sublevel" + std::to_string(i), bar, At({0.5f, 0.5f}, {(i - 1) * 90.0f, 0}, {56, 56}),
                               "circle", Color::Hex(0xD5DCE8));
    eng::Image* lit = Picture("Lit", &slot->gameObject->transform, Fill(), "circle", Color::Hex(0x5BC46A));
    sublevels->views.push_back(eng::Ref<GameObject>(lit->gameObject));
  }
  // The shots left, under the level bar: a ball per attempt, and a cue before the last one.
  eng::Image* shotsPanel = Picture("Shots", gs, At({0.5f, 1.0f}, {0, -235}, {230, 96}), "panel_white");
  auto* shots = shotsPanel->gameObject->AddComponent<economy::ShotsLeftView>();
  for (int i = 0; i < 2; ++i) {
    eng::Image* slot = Picture("Shot" + std::to_string(i), &shotsPanel->gameObject->transform,
                               At({0.5f, 0.5f}, {(i - 0.5f) * 100.0f, 0}, {68, 68}), "ring", Color::Hex(0xB4BCCB));
    Picture("Ball", &slot->gameObject->transform, At({0.5f, 0.5f}, {0, 0}, {54, 54}), "circle", Color::Hex(0x3D7BE0));
    shots->icons.push_back(eng::Ref<GameObject>(slot->gameObject));
  }
  eng::Image* cuePanel = Picture("LastShot", gs, At({0.5f, 1.0f}, {0, -335}, {420, 84}), "panel_white");
  cuePanel->raycastTarget = false;
  eng::Text* cueText = Caption("Text", &cuePanel->gameObject->transform, At({0.5f, 0.5f}, {0, 0}, {380, 76}),
                               "Last shot!", 50.0f, Color::Hex(0xE84855));
  cueText->bestFit = true;
  cueText->bestFitMinSize = 30.0f;
  cueText->bestFitMaxSize = 50.0f;
  cueText->wrap = false;
  eng::Tweens::Scale(&cuePanel->gameObject->transform, 1.08f, 0.45f)
      .SetLoops(-1, eng::LoopType::YOYO)
      .SetEase(eng::Ease::IN_OUT_SINE)
      .SetUpdate(true);
  cuePanel->gameObject->SetActive(false);
  shots->lastShotCue = eng::Ref<GameObject>(cuePanel->gameObject);
  eng::Image* keys = Picture("Keys", gs, At({1.0f, 1.0f}, {400, -280}, {330, 120}), "panel_white");  // parked off the right edge
  keys->GetComponent<eng::UIRect>()->pivot = {1.0f, 0.5f};
  gameScreen->keysBackground = eng::Ref<eng::UIRect>(keys->GetComponent<eng::UIRect>());
  for (int i = 0; i < 3; ++i) {
    eng::Image* slot = Picture("Key" + std::to_string(i), &keys->gameObject->transform,
                               At({0.0f, 0.5f}, {70.0f + i * 95.0f, 0}, {80, 80}), "key", Color(0.3f, 0.3f, 0.35f, 0.35f));
    Picture("Got", &slot->gameObject->transform, Fill(), "key");
    gameScreen->keysIcons.push_back(eng::Ref<GameObject>(slot->gameObject));
  }
  eng::Image* strike = Picture("Strike", gs, At({0.5f, 0.62f}, {0, 0}, {300, 300}), "star_filled");
  strike->gameObject->transform.SetLocalScale(glm::vec3(0.0f));
  gameScreen->strikeIcon = eng::Ref<eng::UIRect>(strike->GetComponent<eng::UIRect>());

  // Win screen: the reward, its multiplier, the skin bar and offer, the way on. Lose screen: the
  // ball, a second chance against a countdown, or the level again.
  WinLayout winLayout = BuildWinScreen(screens, w.clearBurst);
  GameObject* winObject = winLayout.screen;
  economy::WinScreen* win = winLayout.win;
  // The skin-progress shortcut (L) is a development tool: never on in a player's build.
  win->developmentKey = eng::App::Current() && eng::App::Current()->Options().dev;
  LoseLayout loseLayout = BuildLoseScreen(screens);
  GameObject* loseObject = loseLayout.screen;
  economy::LoseScreen* lose = loseLayout.lose;

  // Chest screen: the boxes in their own 3D view between the screens, then the way on.
  ChestLayout chestLayout = BuildChest(screens, winObject, w.rig.camera.Get());
  GameObject* chestObject = chestLayout.screen;
  economy::ChestScreen* chest = chestLayout.chestScreen;
  services.shop->FollowNewSkins(chestLayout.manager->NewSkinEvent);
  chestLayout.manager->shopManager = eng::Ref<economy::ShopManager>(services.shop);

  // Shop screen: the ball skins, page by page.
  main->shopScreen = eng::Ref<GameObject>(BuildShopScreen(screens, services.shop, services.wallet));
  auto* shopScreen = main->shopScreen->GetComponent<economy::ShopScreen>();
  main->shopManager = eng::Ref<economy::ShopManager>(services.shop);
  win->shopManager = eng::Ref<economy::ShopManager>(services.shop);
  lose->shopManager = eng::Ref<economy::ShopManager>(services.shop);

  // The tutorial hand points at the ball on the first level; it bobs on real time.
  eng::Image* hand = Picture("TutorialHand", canvas, At({0.5f, 0.3f}, {60, -60}, {200, 200}), "hand");
  hand->raycastTarget = false;
  eng::UIRect* handRect = hand->GetComponent<eng::UIRect>();
  eng::Tweens::To<glm::vec2>(
      handRect, [handRect] { return handRect->anchoredPosition; },
      [handRect](glm::vec2 _p) { handRect->anchoredPosition = _p; }, glm::vec2(60, -90), 0.6f)
      .SetLoops(-1, eng::LoopType::YOYO)
      .SetEase(eng::Ease::IN_OUT_SINE)
      .SetUpdate(true);
  hand->gameObject->SetActive(false);
  // Just above the play area: screens with a backdrop of their own (the shop) cover it.
  hand->gameObject->transform.SetSiblingIndex(1);

  // The top bar's money panel over the screens; the coins fly over everything.
  MoneyLayout money = BuildMoney(canvas, screens, services.wallet, uiManager);
  win->upBarManager = eng::Ref<economy::UpBarManager>(money.upBar);

  // Blackout behind windows, then the notification above everything.
  eng::Image* blackout = Picture("Blackout", screens, Fill(), "", Color(0.0f, 0.0f, 0.0f, 0.6f));
  blackout->gameObject->AddComponent<Lumo::UI::EffectsBackdrop>();
  blackout->gameObject->AddComponent<eng::CanvasGroup>()->alpha = 0.0f;
  blackout->gameObject->SetActive(false);
  const SettingsWindows windows = BuildSettingsAndRatingWindows(screens, w.sun, services.vibrate);
  GameObject* settingsWindow = windows.settings;
  win->rateManager = eng::Ref<platform::RateManager>(windows.rating);
  lose->rateManager = eng::Ref<platform::RateManager>(windows.rating);

  eng::Image* note = Picture("Notification", screens, At({0.5f, 0.72f}, {0, 0}, {820, 170}), "panel_white");
  note->raycastTarget = false;
  note->gameObject->AddComponent<eng::CanvasGroup>()->alpha = 0.0f;
  auto* notification = note->gameObject->AddComponent<Lumo::UI::Notification>();
  notification->textView = eng::Ref<eng::Text>(
      Label("Text", &note->gameObject->transform, At({0.5f, 0.5f}, {65, 0}, {610, 150}), "", 70.0f, TEXT_DARK));
  // Beside the icon the text keeps clear of it; alone it is centred with a margin, and it
  // shrinks to fit either way (the longest line is Russian).
  notification->textPlaceWithIcon = Lumo::UI::Notification::TextPlace{{65, 0}, {610, 150}};
  notification->textPlaceAlone = Lumo::UI::Notification::TextPlace{{0, 0}, {740, 150}};
  notification->textView->bestFit = true;
  notification->textView->bestFitMinSize = 36.0f;
  notification->textView->bestFitMaxSize = 70.0f;
  notification->textView->wrap = false;
  eng::Image* noteIcon = Picture("Icon", &note->gameObject->transform, At({0.0f, 0.5f}, {95, 0}, {120, 120}), "star_filled");
  noteIcon->preserveAspect = true;
  notification->iconsViews.push_back(eng::Ref<eng::Image>(noteIcon));
  note->gameObject->SetActive(false);

  main->settingsWindow = eng::Ref<GameObject>(settingsWindow);
  uiManager->mainScreen = eng::Ref<GameObject>(mainScreen);
  uiManager->background = eng::Ref<GameObject>(background->gameObject);
  uiManager->blackoutWindows = eng::Ref<GameObject>(blackout->gameObject);
  uiManager->notification = eng::Ref<Lumo::UI::Notification>(notification);
  auto* startup = managerObject->AddComponent<platform::StartupReport>();
  startup->milestone = "main screen interactive";
  startup->uiManager = eng::Ref<Lumo::UI::UIManager>(uiManager);

  // The phone's back button: each screen names the button that means back on it. The main
  // screen has none (back does nothing there); the lose screen's is the restart, never the
  // advert; the chest's continue only counts while it is shown.
  managerObject->AddComponent<Lumo::UI::BackNavigation>()->uiManager = eng::Ref<Lumo::UI::UIManager>(uiManager);
  Lumo::UI::BackAction::Bind(gameScreenObject, gameScreen->buttonBack.Get());
  Lumo::UI::BackAction::Bind(winObject, win->buttonContinue.Get());
  Lumo::UI::BackAction::Bind(loseObject, lose->buttonRestart.Get());
  Lumo::UI::BackAction::Bind(chestObject, chest->buttonContinue.Get());
  if (GameObject* shopObject = main->shopScreen.Get())
    Lumo::UI::BackAction::Bind(shopObject, shopObject->GetComponent<economy::ShopScreen>()->buttonBack.Get());

  // ---- level play -------------------------------------------------------------------------------
  GameObject* flow = GameObject::Create("Level");
  auto* spawner = flow->AddComponent<level::Spawner>();
  content::FillSpawner(*spawner);
  spawner->cam = eng::Ref<GameObject>(w.rig.controller->gameObject);
  spawner->ball = eng::Ref<ball::MoveController>(w.ball);
  spawner->levelParentFirst = eng::Ref<GameObject>(w.holderFirst);
  spawner->levelParentSecond = eng::Ref<GameObject>(w.holderSecond);
  spawner->aimView = eng::Ref<ball::AimView>(w.aim);
  spawner->currentSkin = [shop = eng::Ref<economy::ShopManager>(services.shop)] {
    return shop ? shop->GetCurrentCharacterItem() : nullptr;
  };

  auto* level = flow->AddComponent<level::LevelManager>();
  level->playerInput = eng::Ref<ball::PlayerInput>(input);
  level->ball = eng::Ref<ball::MoveController>(w.ball);
  input->flow = eng::Ref<ball::ShotFlow>(level);
  w.ball->flow = eng::Ref<ball::ShotFlow>(level);
  w.aim->flow = eng::Ref<ball::ShotFlow>(level);
  level->spawner = eng::Ref<level::Spawner>(spawner);
  level->chackerBig = eng::Ref<eng::ParticleSystem>(w.strikeBurst);
  level->chackerSmall = eng::Ref<eng::ParticleSystem>(w.clearBurst);
  level->tutorialHand = eng::Ref<GameObject>(hand->gameObject);
  level->gameScreen = eng::Ref<GameObject>(gameScreenObject);
  level->chestScreen = eng::Ref<GameObject>(chestObject);
  chest->levelManager = eng::Ref<level::LevelManager>(level);
  level->winScreen = eng::Ref<GameObject>(winObject);
  level->loseScreen = eng::Ref<GameObject>(loseObject);
  spawner->levelManager = eng::Ref<level::LevelManager>(level);
  main->levelManager = eng::Ref<level::LevelManager>(level);
  lose->levelManager = eng::Ref<level::LevelManager>(level);
  shopScreen->levelManager = eng::Ref<level::LevelManager>(level);
  windows.rating->currentLevel = [flow = eng::Ref<level::LevelManager>(level)] { return flow ? flow->CurrentLevel() : 0; };
  gameScreen->SubscribeTo(*level);
  level->onStrike.Subscribe(strikeFlash, [strikeFlash] { strikeFlash->Flash(); });
  win->SubscribeTo(*level);
  sublevels->SubscribeTo(*level);
  shots->flow = level;
  level->iconHand = eng::Sprites::Get("thumbs_up");  // praise has its own picture, not the tutorial's hand
  level->iconStar = eng::Sprites::Get("star_filled");
}

}  // namespace scenes
