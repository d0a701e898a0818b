/*
 * Assembles the chest screen from two halves: a 3D grid of loot boxes far from the arenas, and the
 * interface that displays it. A dedicated camera renders the boxes into a texture, and a raw image
 * inside the backdrop shows that texture. The manager, the entrance and selection animations and
 * the screen component are wired together by references here, so each object is created before the
 * one that refers to it. The camera, backdrop and screen all start switched off, and the caller
 * gets the handles it needs in the returned layout.
 */
#include "scenes/chest_layout.h"

#include <memory>
#include <string>

#include "content/loot_box_models.h"
#include "content/props.h"
#include "economy/chest/loot_box.h"
#include "economy/chest/loot_box_input.h"
#include "economy/chest/loot_box_manager.h"
#include "economy/chest/loot_box_select_animation.h"
#include "economy/chest/loot_box_show_animation.h"
#include "economy/chest_screen.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_texture.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "scenes/ui_kit.h"
#include "ui/effects_backdrop.h"

namespace scenes {
namespace {
using eng::Color;
using eng::GameObject;
using namespace scenes::ui;

// ---- tuning ----
// Far behind every arena, on its own layer: only the chest camera sees it.
const glm::vec3 CHEST_ORIGIN(0.0f, 0.0f, -1000.0f);
// The camera offset and look point are relative to CHEST_ORIGIN. The camera stands on the -z side
// and looks down toward +z, so a larger z in the grid is farther from the viewer.
const glm::vec3 CAMERA_OFFSET(0.0f, 6.8f, -6.4f);
const glm::vec3 CAMERA_LOOK(0.0f, 0.2f, -0.2f);
constexpr float CAMERA_FOV = 42.0f;
constexpr int GRID = 3;                 // boxes per row and rows
constexpr float GRID_STEP_X = 1.18f;    // world units between box centres
constexpr float GRID_STEP_Z = 1.35f;
const glm::vec3 PRESENT_OFFSET(0.0f, 1.6f, -2.4f);  // in front of the camera, over the grid
const glm::vec3 ENTRANCE_OFFSET(0.0f, 4.0f, 1.5f);  // the boxes drop in from above and behind
const glm::vec3 ENTRANCE_ANGLE(-30.0f, 0.0f, 0.0f);
constexpr int FIRST_CHEST_SKIN = 1;  // ball skins 1..8 can come out of the chest
constexpr int LAST_CHEST_SKIN = 9;
const Color BACKDROP_TINT = Color::Hex(0x7E5FD6);
const Color VIGNETTE_TINT(0.12f, 0.05f, 0.3f, 0.8f);
const Color AMOUNT_COLOR = Color::Hex(0xFFD23F);
const Color DOT_EMPTY(0.2f, 0.15f, 0.35f, 0.35f);

// Gives a layer index, not a mask; the culling masks below shift 1 by it.
int ChestLayer() { return eng::Layers::Add("Chest"); }
}  // namespace

ChestLayout BuildChest(eng::Transform* _screens, GameObject* _winScreen, eng::Camera* _mainCamera) {
  const int layer = ChestLayer();
  // Clears just the chest's bit and leaves the main camera's other layers as they were. Distance
  // alone would not guarantee that the boxes stay out of its view.
  if (_mainCamera) _mainCamera->cullingMask &= ~(1u << layer);
  ChestLayout out;

  // ---- the 3D scene ----
  GameObject* root = GameObject::Create("Chest");
  root->transform.SetPosition(CHEST_ORIGIN);
  content::CreateChestStage(&root->transform, layer);

  GameObject* camObject = GameObject::Create("ChestCamera", &root->transform);
  camObject->transform.SetPosition(CHEST_ORIGIN + CAMERA_OFFSET);
  camObject->transform.LookAt(CHEST_ORIGIN + CAMERA_LOOK);
  // The camera and the raw image share ownership of this one texture: what the camera draws into
  // it is what ChestView displays.
  auto target = std::make_shared<eng::RenderTexture>();  // follows the screen's size
  auto* cam = camObject->AddComponent<eng::Camera>();
  cam->targetTexture = target;
  cam->fieldOfView = CAMERA_FOV;
  cam->letterboxAspect = 0.0f;  // fills the window like the game's view
  cam->fitAspect = 9.0f / 16.0f;
  cam->clear = eng::CameraClear::COLOR;
  cam->backgroundColor = Color(0.0f, 0.0f, 0.0f, 0.0f);  // the backdrop shows through
  // Only this layer is drawn, so anything added to the chest scene later must be put on it or it
  // will not appear in the picture.
  cam->cullingMask = 1u << layer;
  cam->depth = 1.0f;
  cam->SetEnabled(false);
  auto* show = camObject->AddComponent<economy::LootBoxShowAnimation>();
  show->startOffset = ENTRANCE_OFFSET;
  show->startAngle = ENTRANCE_ANGLE;
  auto* manager = camObject->AddComponent<economy::LootBoxManager>();
  manager->firstSkinIndex = FIRST_CHEST_SKIN;
  manager->lastSkinIndex = LAST_CHEST_SKIN;
  camObject->AddComponent<economy::LootBoxInput>()->camLootBox = eng::Ref<eng::Camera>(cam);
  out.manager = manager;

  GameObject* present = GameObject::Create("PresentPoint", &root->transform);
  present->transform.SetPosition(CHEST_ORIGIN);
  // One selection animation serves the whole grid: every box made below refers to this same
  // component.
  auto* select = present->AddComponent<economy::LootBoxSelectAnimation>();
  select->finishOffset = PRESENT_OFFSET;

  // ---- the interface: the backdrop with the 3D picture, then the screen's widgets ----
  eng::Image* backdrop = Picture("ChestBackground", _screens, Fill(), "", BACKDROP_TINT);
  backdrop->gameObject->AddComponent<Lumo::UI::EffectsBackdrop>();
  // The vignette covers the full backdrop, so it is taken out of raycasts to keep it from catching
  // presses.
  Picture("Vignette", &backdrop->gameObject->transform, Fill(), "vignette", VIGNETTE_TINT)->raycastTarget = false;
  backdrop->gameObject->AddComponent<eng::CanvasGroup>()->alpha = 0.0f;
  eng::UIRect* viewRect = Element("ChestView", &backdrop->gameObject->transform, Fill());
  viewRect->gameObject->AddComponent<eng::RawImage>()->texture = target;
  // The backdrop holds the 3D view as a child, so deactivating it hides both. The manager gets the
  // reference to it, separately from the screen object that holds the widgets.
  backdrop->gameObject->SetActive(false);
  manager->background = eng::Ref<GameObject>(backdrop->gameObject);

  eng::UIRect* screenRect = Element("ChestScreen", _screens, Fill());
  GameObject* screen = screenRect->gameObject;
  screen->AddComponent<eng::CanvasGroup>()->alpha = 0.0f;
  eng::Transform* cs = &screen->transform;
  eng::Text* title = Caption("Header", cs, At({0.5f, 1.0f}, {0, -300}, {1000, 150}), "Open the chests!", 92.0f);
  eng::Image* dots = Picture("Attempts", cs, At({0.5f, 1.0f}, {0, -450}, {400, 130}), "panel_white", Color(1, 1, 1, 0.85f));
  auto* chest = screen->AddComponent<economy::ChestScreen>();
  chest->header = eng::Ref<GameObject>(title->gameObject);
  chest->backgroundKeys = eng::Ref<GameObject>(dots->gameObject);
  // Each attempt gets a dim key with a lit one laid over it, and only the lit ones go to the
  // screen component, in slot order. The offsets are -110, 0 and 110 for i = 0, 1 and 2, so the
  // row is centred for three attempts.
  for (int i = 0; i < chest->freeAttempts; ++i) {
    eng::Image* slot = Picture("Attempt" + std::to_string(i), &dots->gameObject->transform,
                               At({0.5f, 0.5f}, {(i - 1) * 110.0f, 0}, {90, 90}), "key", DOT_EMPTY);
    eng::Image* lit = Picture("Lit", &slot->gameObject->transform, Fill(), "key");
    chest->attemptsViewPoints.push_back(eng::Ref<GameObject>(lit->gameObject));
  }
  chest->buttonGetAttempts = eng::Ref<eng::Button>(
      TextButton("MoreTries", cs, At({0.5f, 0.0f}, {0, 430}, {640, 160}), "button_orange", "More tries", 70.0f));
  // The button's own label is left empty because the two captions added below fill the same area;
  // the screen component holds a reference to each.
  eng::Button* next = TextButton("Continue", cs, At({0.5f, 0.0f}, {0, 250}, {560, 140}), "button_green", "");
  chest->buttonContinue = eng::Ref<eng::Button>(next);
  eng::Transform* nextT = &next->gameObject->transform;
  chest->textThanks = eng::Ref<GameObject>(Caption("Thanks", nextT, Fill(), "No, thanks", 60.0f)->gameObject);
  chest->textContinue = eng::Ref<GameObject>(Caption("Next", nextT, Fill(), "Continue", 60.0f)->gameObject);
  chest->winScreen = eng::Ref<GameObject>(_winScreen);
  chest->lootBoxManager = eng::Ref<economy::LootBoxManager>(manager);
  eng::UIRect* coins = Element("CoinsStart", cs, At({0.5f, 0.42f}, {0, 0}, {120, 120}));
  manager->spawnMoneyPosition = eng::Ref<eng::UIRect>(coins);
  eng::UIRect* amounts = Element("Amounts", cs, Fill());

  // ---- the boxes, far row first ----
  for (int row = 0; row < GRID; ++row)
    for (int col = 0; col < GRID; ++col) {
      content::LootBoxModel model = content::CreateLootBox(&root->transform, layer);
      // Columns run from -x to +x and rows from far to near. Row 0, column 2 lands at (1.18, 0,
      // -998.65), and the middle box, row 1, column 1, sits exactly on CHEST_ORIGIN.
      glm::vec3 at = CHEST_ORIGIN + glm::vec3((col - 1) * GRID_STEP_X, 0.0f, (1 - row) * GRID_STEP_Z);
      model.holder->transform.SetPosition(at);
      model.holder->transform.SetEulerAngles({0.0f, 180.0f, 0.0f});
      auto* box = model.box->AddComponent<economy::LootBox>();
      // Game logic goes on the model's box while placement and the entrance animation use its
      // holder, so the two can move independently.
      box->lootBoxSelectAnimation = eng::Ref<economy::LootBoxSelectAnimation>(select);
      box->domino = eng::Ref<GameObject>(model.domino);
      box->gold = eng::Ref<GameObject>(model.gold);
      box->effectGold = eng::Ref<eng::ParticleSystem>(model.effectGold);
      box->glowGold = eng::Ref<GameObject>(model.glowGold);
      // The layer is captured by value because the callback can run after this function has
      // returned. The burst is created without a layer argument, so the whole hierarchy is moved
      // to the chest layer for the chest camera to draw it.
      box->effect = [layer](eng::Transform* _parent) {
        GameObject* burst = content::CreateLootBoxBurst(_parent);
        content::SetLayerRecursively(burst, layer);
        return burst;
      };
      // The amounts live in the interface, not in the 3D scene, with one label per box numbered 0
      // to 8 by row * GRID + col. Each starts empty, hidden and out of raycasts, so it cannot
      // block a press on a box.
      eng::Text* amount = Label("Amount" + std::to_string(row * GRID + col), &amounts->gameObject->transform,
                                At({0.0f, 0.0f}, {0, 0}, {240, 90}), "", 64.0f, AMOUNT_COLOR);
      amount->raycastTarget = false;
      amount->gameObject->SetActive(false);
      box->amountView = eng::Ref<eng::Text>(amount);
      // Both lists are filled in the same pass, so index i means the same box in the manager and
      // in the entrance animation: far row first, 0 to 8.
      manager->lootBoxes.push_back(eng::Ref<economy::LootBox>(box));
      show->boxes.push_back(eng::Ref<GameObject>(model.holder));
    }

  // Deactivated last, once all the widgets and references are in place.
  screen->SetActive(false);
  out.screen = screen;
  out.chestScreen = chest;
  return out;
}

}  // namespace scenes
