/*
 * Assembles a playable chest game in SetUp and gives tests short ways to drive it and read the
 * outcome. The parts are joined by references: the boxes share one select animation, the manager
 * holds the boxes and the shop, and the screen holds the manager and its widgets. A test normally
 * calls Open first, then taps boxes directly or through injected touches, and steps the world so
 * the animations and the prize can follow. Which skins are owned lives in the key store, which the
 * helpers read and write without going through the manager.
 */
#pragma once
// A chest game in a bare world: the chest camera's object (manager, entrance, input), nine boxes
// built from the game's models, a presentation point, the ball catalogue of ten skins, the chest
// screen's widgets as plain objects, and an advert back-end the test answers (FakeAds).
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "../economy_fixture.h"
#include "../fake_ads.h"
#include "content/loot_box_models.h"
#include "economy/chest/loot_box.h"
#include "economy/chest/loot_box_input.h"
#include "economy/chest/loot_box_manager.h"
#include "economy/chest/loot_box_select_animation.h"
#include "economy/chest/loot_box_show_animation.h"
#include "economy/chest_screen.h"
#include "content/item_ball.h"
#include "economy/money/money_manager.h"
#include "economy/shop_manager.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"

namespace economytest {

class ChestWorld : public EconomyWorld {
 protected:
  static constexpr int SKINS = 10;
  static constexpr int FIRST = 1;  // the chest's range: skins 1..8
  // Exclusive end: 9 - 1 = 8 skins can be won, while skins 0 and 9 stay outside the range.
  static constexpr int LAST = 9;
  static constexpr int BOXES = 9;

  void SetUp() override {
    // Must run first: it creates the scene, the key store and the audio manager used below.
    EconomyWorld::SetUp();
    // Statics outlive a fixture, so they are reset here and again in TearDown to keep one test's
    // adverts out of the next.
    platform::AdsManager::ResetStatics();
    audio->sounds.push_back({"newObject", Clip("newObject")});  // a skin won, so a test can hear it
    world.AddSystem(std::make_unique<eng::InputSystem>(), eng::InputSystem::ORDER);
    world.AddSystem(std::make_unique<eng::PhysicsWorld>(), eng::PhysicsWorld::ORDER);
    eng::BuildScope scope;
    ads = eng::GameObject::Create("Ads")->AddComponent<FakeAds>();
    eng::GameObject::Create("AdsFacade")->AddComponent<platform::AdsManager>();
    shop = eng::GameObject::Create("Shop")->AddComponent<economy::ShopManager>();
    for (int i = 0; i < SKINS; ++i) {
      auto skin = std::make_shared<content::ItemBall>();
      skin->mesh = eng::Meshes::Sphere(0.5f, 8, 4);
      skin->material = eng::Material::Create(fmt::format("Ball{}", i));
      // The position in this list is the skin's number: itemsBalls[3] goes with the key ShopBall3.
      shop->itemsBalls.push_back(skin);
    }

    eng::GameObject* camObject = eng::GameObject::Create("ChestCamera");
    camObject->transform.SetPosition({0, 6, -6});
    camObject->transform.LookAt({0, 0, 0});
    cam = camObject->AddComponent<eng::Camera>();
    // Switched off, yet its view is still needed: TouchBox asks it for screen points and
    // LootBoxInput refers to it.
    cam->SetEnabled(false);
    show = camObject->AddComponent<economy::LootBoxShowAnimation>();
    show->startOffset = {0, 3, 0};
    manager = camObject->AddComponent<economy::LootBoxManager>();
    manager->firstSkinIndex = FIRST;
    manager->lastSkinIndex = LAST;
    manager->shopManager = shop;
    camObject->AddComponent<economy::LootBoxInput>()->camLootBox = eng::Ref<eng::Camera>(cam);
    auto* select = eng::GameObject::Create("Present")->AddComponent<economy::LootBoxSelectAnimation>();
    select->finishOffset = {0, 2, -3};
    for (int i = 0; i < BOXES; ++i) {
      content::LootBoxModel m = content::CreateLootBox(nullptr, 0);
      // Lays out three rows of three, the first row farthest from the camera: box 0 is at (-1.3,
      // 0, 1.35), box 4 at the origin and box 8 at (1.3, 0, -1.35).
      m.holder->transform.SetPosition({(i % 3 - 1) * 1.3f, 0.0f, (1 - i / 3) * 1.35f});
      auto* box = m.box->AddComponent<economy::LootBox>();
      box->lootBoxSelectAnimation = eng::Ref<economy::LootBoxSelectAnimation>(select);
      box->domino = eng::Ref<eng::GameObject>(m.domino);
      box->gold = eng::Ref<eng::GameObject>(m.gold);
      box->glowGold = eng::Ref<eng::GameObject>(m.glowGold);
      box->effectGold = eng::Ref<eng::ParticleSystem>(m.effectGold);
      box->effect = [](eng::Transform* _p) { return content::CreateLootBoxBurst(_p); };
      boxes.push_back(box);
      manager->lootBoxes.push_back(eng::Ref<economy::LootBox>(box));
      // The show animation gets the holder and the manager gets the LootBox, pushed in the same
      // order, so one index means the same box in all three lists.
      show->boxes.push_back(eng::Ref<eng::GameObject>(m.holder));
    }

    eng::GameObject* screenObject = eng::GameObject::Create("ChestScreen");
    // Made inactive before ChestScreen is added, so the chest game does not start while its
    // references are still being filled in.
    screenObject->SetActive(false);
    screen = screenObject->AddComponent<economy::ChestScreen>();
    for (int i = 0; i < 3; ++i) screen->attemptsViewPoints.push_back(eng::Ref<eng::GameObject>(Widget("Dot", screenObject)));
    screen->backgroundKeys = eng::Ref<eng::GameObject>(Widget("Dots", screenObject));
    screen->header = eng::Ref<eng::GameObject>(Widget("Header", screenObject));
    screen->textThanks = eng::Ref<eng::GameObject>(Widget("Thanks", screenObject));
    screen->textContinue = eng::Ref<eng::GameObject>(Widget("Continue text", screenObject));
    moreTries = Widget("MoreTries", screenObject)->AddComponent<eng::Button>();
    next = Widget("Continue", screenObject)->AddComponent<eng::Button>();
    screen->buttonGetAttempts = eng::Ref<eng::Button>(moreTries);
    screen->buttonContinue = eng::Ref<eng::Button>(next);
    screen->lootBoxManager = eng::Ref<economy::LootBoxManager>(manager);
  }
  void TearDown() override {
    platform::AdsManager::ResetStatics();
    EconomyWorld::TearDown();
  }

  static eng::GameObject* Widget(const std::string& _name, eng::GameObject* _parent) {
    eng::GameObject* go = eng::GameObject::Create(_name, &_parent->transform);
    go->AddComponent<eng::UIRect>();
    return go;
  }
  // Shows the chest screen (a chest game starts) and lets the boxes land.
  void Open() {
    screen->gameObject->SetActive(true);
    // 1.2 s is 72 frames of 1/60 s.
    StepSeconds(1.2f);
  }
  // A box from tap to its block lifting: presented (0.3 s), opened, prize shown for delayIdle.
  void OpenBox(int _index) {
    // Calls Tap directly, past the input system and the camera's ray. If the box refuses the tap,
    // the 96 frames still pass.
    boxes[static_cast<size_t>(_index)]->Tap();
    StepSeconds(1.6f);
  }
  // Reads the object's own flag, not its parents', so a widget can count as shown while the whole
  // screen is inactive. An empty reference counts as not shown.
  bool Shown(const eng::Ref<eng::GameObject>& _o) const { return _o && _o->ActiveSelf(); }
  bool Shown(const eng::Button* _b) const { return _b->gameObject->ActiveSelf(); }
  int Owned() const {
    int n = 0;
    // Checks all ten skins, not just the chest's range, so a prize from outside it is counted too.
    // A missing key reads as 0, not owned.
    for (int i = 0; i < SKINS; ++i) n += SaveManager::GetKey(fmt::format("ShopBall{0}", i), 0) == 1;
    return n;
  }
  void OwnRange() {
    // Writes ShopBall1 to ShopBall8 straight to the store, so no attempt is spent.
    for (int i = FIRST; i < LAST; ++i) SaveManager::SetKey(fmt::format("ShopBall{0}", i), 1);
  }
  // Taps the screen where the chest camera sees `_box`, with a finger of the input system.
  void TouchBox(int _box, eng::TouchPhase _phase = eng::TouchPhase::BEGAN, int _finger = 0) {
    // Aims 0.4 above the box's origin, so the touch points at its body. The touch is only injected
    // here; the caller must step the world for it to act.
    glm::vec3 s = cam->WorldToScreenPoint(boxes[static_cast<size_t>(_box)]->transform->GetPosition() + glm::vec3(0, 0.4f, 0));
    world.GetSystem<eng::InputSystem>()->InjectTouch(_finger, _phase, glm::vec2(s));
  }

  FakeAds* ads = nullptr;
  economy::ShopManager* shop = nullptr;
  eng::Camera* cam = nullptr;
  economy::LootBoxShowAnimation* show = nullptr;
  economy::LootBoxManager* manager = nullptr;
  std::vector<economy::LootBox*> boxes;
  economy::ChestScreen* screen = nullptr;
  eng::Button* moreTries = nullptr;
  eng::Button* next = nullptr;
};

}  // namespace economytest
