#pragma once
// The screen framework demo (`ricochet --demo ui`): a main screen and a shop-like second screen
// switched with the fade, the shared top bar following each screen's element states, a settings
// window over the blackout, a language window on top of it that pops in by its own animator, a
// notification with an icon, and a scroll area of pages. Over its first 240 frames it steps
// through these states, so frame 240 shows the top window over the blackout and the
// notification; then it closes everything and plays the round again, until a button is tapped.

namespace eng {
class Canvas;
class GameObject;
class ScrollArea;
}  // namespace eng

namespace Lumo::UI {
class Notification;
class UIManager;
}  // namespace Lumo::UI

namespace scenes {

// What the demo built, for tests; the scene owns all of it.
struct DemoUi {
  eng::Canvas* canvas = nullptr;
  Lumo::UI::UIManager* manager = nullptr;
  eng::GameObject* mainScreen = nullptr;
  eng::GameObject* shopScreen = nullptr;
  eng::GameObject* settingsWindow = nullptr;
  eng::GameObject* languageWindow = nullptr;  // animated by its own animator
  eng::GameObject* blackout = nullptr;
  Lumo::UI::Notification* notification = nullptr;
  eng::ScrollArea* pages = nullptr;
};

// The frames (counted from the first frame) at which the demo's round changes the interface.
struct DemoUiTimeline {
  static constexpr int SHOP = 50;
  static constexpr int PAGE = 75;
  static constexpr int SETTINGS = 110;
  static constexpr int LANGUAGE = 160;
  static constexpr int NOTIFY = 195;
  static constexpr int CLOSE_LANGUAGE = 330;
  static constexpr int CLOSE_SETTINGS = 380;
  static constexpr int HOME = 430;
  static constexpr int ROUND = 480;  // then the round starts over
};

// Builds the demo into the active scene. Call it inside an eng::BuildScope (scene builders are).
DemoUi BuildDemoUi();

}  // namespace scenes
