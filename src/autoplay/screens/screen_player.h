#pragma once
// One screen (or one window, or an advert over everything) as the built-in player plays it. The
// autoplayer asks its players in turn, once a frame while the finger is idle, whether they play
// what is shown; the first that does makes that frame's move with the shared Hands.
namespace eng {
class GameObject;
}
namespace level {
class LevelManager;
}  // namespace level
namespace Lumo::UI {
class UIManager;
}

namespace autoplay {

// What the player sees this frame.
struct Look {
  level::LevelManager& flow;
  Lumo::UI::UIManager* screens;  // the screen manager; nullptr while the scene has none
  eng::GameObject* screen;       // the current screen; nullptr when none is
  // The main screen (nullptr when there is none).
  eng::GameObject* MainScreen() const;
};

class ScreenPlayer {
 public:
  virtual ~ScreenPlayer() = default;
  // The current screen has just changed, to any screen. Every player forgets its last showing
  // and draws its choices for the next one then, so the run's draws do not depend on which
  // screens come up.
  virtual void Shown(const Look&) {}
  // Whether this player plays what `_look` shows; may keep count of what it watches.
  virtual bool Plays(const Look& _look) = 0;
  // This frame's move.
  virtual void Play(const Look& _look) = 0;
};

}  // namespace autoplay
