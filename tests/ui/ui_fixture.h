#pragma once
// The screen manager on its own: a manager object carrying the main canvas group, the fades and
// the manager, with hidden screens, windows, a background, a blackout and a notification built
// the way the scene builds them. Frames are fixed steps of 1/60 s of real time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/notification.h"
#include "ui/ui_default_animation.h"
#include "ui/ui_manager.h"

namespace uitest {

constexpr float DT = 1.0f / 60.0f;
using Lumo::UI::UIManager;

class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Time::Reset();
    eng::BuildScope scope;
    managerObject = eng::GameObject::Create("Screens");
    main = managerObject->AddComponent<eng::CanvasGroup>();
    fades = managerObject->AddComponent<Lumo::UI::UIDefaultAnimation>();
    manager = managerObject->AddComponent<UIManager>();
    mainScreen = Element("MainScreen");
    background = Element("Background");
    background->AddComponent<eng::Image>();
    blackout = Element("Blackout");
    eng::GameObject* note = Element("Notification");
    notification = note->AddComponent<Lumo::UI::Notification>();
    notification->textView = eng::GameObject::Create("Text", &note->transform)->AddComponent<eng::Text>();
    manager->mainScreen = mainScreen;
    manager->background = background;
    manager->blackoutWindows = blackout;
    manager->notification = notification;
  }
  void TearDown() override { eng::Time::Reset(); }

  // A hidden element under the manager: inactive, with a canvas group at alpha 0.
  eng::GameObject* Element(const std::string& _name, bool _withGroup = true) {
    eng::GameObject* go = eng::GameObject::Create(_name, &managerObject->transform);
    if (_withGroup) go->AddComponent<eng::CanvasGroup>()->alpha = 0.0f;
    go->SetActive(false);
    return go;
  }
  static float Alpha(const eng::GameObject* _go) {
    auto* g = _go->GetComponent<eng::CanvasGroup>();
    return g ? g->alpha : -1.0f;
  }
  static bool Shown(const eng::GameObject* _go) { return _go->ActiveSelf() && Alpha(_go) == 1.0f; }
  static bool Gone(const eng::GameObject* _go) { return !_go->ActiveSelf() && Alpha(_go) == 0.0f; }

  void Step(int _frames = 1) {
    for (int i = 0; i < _frames; ++i) world.Step(DT);
  }
  // Whole frames covering `_seconds`, plus the frame that lands on the end value, plus one for the
  // progress summed in floats falling a hair short of 1.
  void StepSeconds(float _seconds) { Step(static_cast<int>(std::ceil(_seconds / DT - 1e-3f)) + 2); }
  // The first frame: the manager opens on the main screen, then its fade runs out.
  void Boot() {
    Step();
    StepSeconds(UIManager::DEFAULT_ANIMATION_SECONDS);
  }

  eng::World world;
  eng::GameObject* managerObject = nullptr;
  eng::CanvasGroup* main = nullptr;
  Lumo::UI::UIDefaultAnimation* fades = nullptr;
  UIManager* manager = nullptr;
  eng::GameObject* mainScreen = nullptr;
  eng::GameObject* background = nullptr;
  eng::GameObject* blackout = nullptr;
  Lumo::UI::Notification* notification = nullptr;
};

}  // namespace uitest
