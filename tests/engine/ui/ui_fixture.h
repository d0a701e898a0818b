#pragma once
// A world with a UI system and one canvas on a 1080 x 1920 screen (one canvas unit per pixel),
// plus small builders for elements.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace uitest {

constexpr float DT = 1.0f / 60.0f;

class UITest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Screen::safeAreaOverridden = false;
    eng::Screen::SetSize(1080, 1920);
    ui = world.AddSystem(std::make_unique<eng::UISystem>(), eng::UISystem::ORDER);
    eng::GameObject* root = eng::GameObject::Create("Canvas");
    root->AddComponent<eng::UIRect>();
    canvas = root->AddComponent<eng::Canvas>();
  }
  void TearDown() override { eng::Screen::SetSize(540, 960); }

  // An element with pinned anchors at `_anchor` of its parent, centred pivot.
  eng::UIRect* Rect(const char* _name, eng::Transform* _parent, glm::vec2 _anchor, glm::vec2 _pos, glm::vec2 _size) {
    eng::GameObject* go = eng::GameObject::Create(_name, _parent ? _parent : &canvas->gameObject->transform);
    auto* r = go->AddComponent<eng::UIRect>();
    r->anchorMin = r->anchorMax = _anchor;
    r->anchoredPosition = _pos;
    r->sizeDelta = _size;
    return r;
  }
  eng::Image* ImageRect(const char* _name, eng::Transform* _parent, glm::vec2 _pos, glm::vec2 _size) {
    return Rect(_name, _parent, glm::vec2(0.5f), _pos, _size)->gameObject->AddComponent<eng::Image>();
  }
  eng::Transform* Root() { return &canvas->gameObject->transform; }

  // Screen point of a canvas point (the screen is 1080 x 1920 unless a test changes it).
  glm::vec2 Center() const { return glm::vec2(540.0f, 960.0f); }

  void Tap(glm::vec2 _at, int _id = 0) {
    ui->FeedPointer(_id, _at, true);
    world.Step(DT);
    ui->FeedPointer(_id, _at, false);
    world.Step(DT);
  }

  eng::World world;
  eng::UISystem* ui = nullptr;
  eng::Canvas* canvas = nullptr;
};

}  // namespace uitest
