#pragma once
// The one place that changes what the player sees of the interface: the current screen, a stack
// of windows over it with a blackout behind them, and one self-hiding notification. Every change
// is animated: by the element's UIOverrideAnimation if it has one, else by the UIDefaultAnimation
// fade on this object. The statics forward to the scene singleton's `...Local` operations.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/core/event.h"
#include "engine/render/color.h"
#include "engine/scene/game_object.h"

namespace eng {
struct Sprite;
}

namespace Lumo::UI {

class Notification;
class UIDefaultAnimation;

class UIManager : public core::Singleton<UIManager> {
 public:
  // How a shared bar element (back button, money bar, settings button) appears with a screen.
  // Callers create one per call (std::make_shared) and may pass none (nullptr).
  class ElementState : public std::enable_shared_from_this<ElementState> {
   public:
    enum class EnTypeShow { SHOW = 0, HIDE = 1, CUSTOM = 2 };

    EnTypeShow ShowType = EnTypeShow::SHOW;
    eng::Color ColorElement = eng::Color::White();
    const eng::Sprite* SpriteElement = nullptr;  // owned by the sprite registry

    // Each sets its property and returns this same record, for chaining.
    std::shared_ptr<ElementState> SetShow(EnTypeShow _state);
    std::shared_ptr<ElementState> SetColor(eng::Color _color);
    std::shared_ptr<ElementState> SetSprite(const eng::Sprite* _sprite);
  };
  using State = std::shared_ptr<ElementState>;

  // Which duration a default fade uses.
  enum class EnTypeUI { SCREEN = 0, WINDOW = 1, NOTIFICATION = 2 };

  // ---- set in the scene ----
  eng::Ref<eng::GameObject> mainScreen;
  eng::Ref<eng::GameObject> background;       // carries an Image; shared by all screens
  eng::Ref<eng::GameObject> blackoutWindows;  // the dark layer behind open windows
  eng::Ref<Notification> notification;        // may be absent: notifications are then skipped
  float timeNotification = 1.0f;              // seconds of game time a notification stays
  static constexpr float DEFAULT_ANIMATION_SECONDS = 0.2f;
  float timeAnimationScreen = DEFAULT_ANIMATION_SECONDS;        // seconds of real time, screens and background
  float timeAnimationWindow = DEFAULT_ANIMATION_SECONDS;        // seconds of real time, windows and blackout
  float timeAnimationNotification = DEFAULT_ANIMATION_SECONDS;  // seconds of real time

  // ---- events (listeners never unsubscribe; each is skipped when nobody listens) ----
  eng::Event<State> OnChangeViewBack;
  eng::Event<State> OnChangeViewMoney;
  eng::Event<State> OnChangeViewSettings;
  eng::Event<> ChangeView;  // after every change of screen or window

  // The screen shown last; none before the first ShowScreen.
  eng::Ref<eng::GameObject> CurrentScreen;
  // The text of the last notification shown (for tests and the autoplayer's log).
  std::string lastNotification;

  // ---- static facade ----
  // Makes `_screen` (required) current; the states are for the back button, the money bar and
  // the settings button; `_func` runs when the screen's show animation ends. All but the screen
  // may be empty.
  static void ShowScreen(eng::GameObject* _screen, State _viewBack, State _viewMoney, State _viewSettings,
                         std::function<void()> _func);
  // Hides the notification and returns to mainScreen: back and money hidden, settings shown.
  static void BackToMainScreen();
  // Opens `_window` (required) on top of the stack; the window below hides.
  static void ShowWindow(eng::GameObject* _window);
  // Closes the top window; nothing when none is open.
  static void HideWindow();
  // Closes every window; only the top one animates.
  static void HideAllWindows();
  // Shows `_text` with the optional `_icon` for timeNotification seconds. A later notification
  // does not extend the first one's timer.
  static void ShowNotification(const std::string& _text, const eng::Sprite* _icon = nullptr);
  static void HideNotification();
  static bool IsSelectedMainScreen();

  // ---- instance operations ----
  void ShowScreenLocal(eng::GameObject* _screen, State _viewBack, State _viewMoney, State _viewSettings,
                       std::function<void()> _func);
  void BackToMainScreenLocal();
  void ShowWindowLocal(eng::GameObject* _window);
  void HideWindowLocal();
  void HideAllWindowsLocal();
  void ShowNotificationLocal(const std::string& _text, const eng::Sprite* _icon);
  void HideNotificationLocal();
  bool IsSelectedMainScreenLocal() const;
  // The number of open windows.
  int GetCountWindowInStack() const;
  // The window on top of the stack (the visible one), or null when none is open.
  eng::GameObject* TopWindow() const;
  // The fade duration of an element type, in seconds.
  float DurationOf(EnTypeUI _type) const;
  // The fade component on this object (null only if the scene left it out).
  UIDefaultAnimation* DefaultAnimation() const;

  void Awake() override;
  void Start() override;

 private:
  void Show(eng::GameObject* _element, EnTypeUI _type, std::function<void()> _func);
  void Hide(eng::GameObject* _element, EnTypeUI _type);
  UIDefaultAnimation* Fades();

  std::vector<eng::Ref<eng::GameObject>> windows;  // open windows, the top one last
  eng::Ref<UIDefaultAnimation> defaultAnimation;
};

}  // namespace Lumo::UI
