#include "ui/ui_manager.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "ui/notification.h"
#include "ui/screen_background.h"
#include "ui/ui_default_animation.h"
#include "ui/ui_override_animation.h"

namespace Lumo::UI {

// ---- ElementState ------------------------------------------------------------------------------

namespace {
// The chaining setters hand back the caller's own shared record. One made on the stack has no
// owner to share; that is a caller's mistake.
std::shared_ptr<UIManager::ElementState> Shared(UIManager::ElementState* _self) {
  std::shared_ptr<UIManager::ElementState> out = _self->weak_from_this().lock();
  assert(out && "make ElementState with std::make_shared");
  return out;
}
}  // namespace

std::shared_ptr<UIManager::ElementState> UIManager::ElementState::SetShow(EnTypeShow _state) {
  ShowType = _state;
  return Shared(this);
}

std::shared_ptr<UIManager::ElementState> UIManager::ElementState::SetColor(eng::Color _color) {
  ColorElement = _color;
  return Shared(this);
}

std::shared_ptr<UIManager::ElementState> UIManager::ElementState::SetSprite(const eng::Sprite* _sprite) {
  SpriteElement = _sprite;
  return Shared(this);
}

// ---- static facade -----------------------------------------------------------------------------

void UIManager::ShowScreen(eng::GameObject* _screen, State _viewBack, State _viewMoney, State _viewSettings,
                           std::function<void()> _func) {
  Instance()->ShowScreenLocal(_screen, std::move(_viewBack), std::move(_viewMoney), std::move(_viewSettings),
                              std::move(_func));
}
void UIManager::BackToMainScreen() { Instance()->BackToMainScreenLocal(); }
void UIManager::ShowWindow(eng::GameObject* _window) { Instance()->ShowWindowLocal(_window); }
void UIManager::HideWindow() { Instance()->HideWindowLocal(); }
void UIManager::HideAllWindows() { Instance()->HideAllWindowsLocal(); }
void UIManager::ShowNotification(const std::string& _text, const eng::Sprite* _icon) {
  Instance()->ShowNotificationLocal(_text, _icon);
}
void UIManager::HideNotification() { Instance()->HideNotificationLocal(); }
bool UIManager::IsSelectedMainScreen() { return Instance()->IsSelectedMainScreenLocal(); }

// ---- lifecycle ---------------------------------------------------------------------------------

void UIManager::Awake() { defaultAnimation = GetComponent<UIDefaultAnimation>(); }

void UIManager::Start() { BackToMainScreenLocal(); }

UIDefaultAnimation* UIManager::DefaultAnimation() const { return defaultAnimation.Get(); }

UIDefaultAnimation* UIManager::Fades() {
  if (UIDefaultAnimation* fades = defaultAnimation.Get()) return fades;
  if (UIDefaultAnimation* own = GetComponent<UIDefaultAnimation>()) {
    defaultAnimation = own;
    return own;
  }
  // The scene forgot it: fades still have to run, or nothing would ever appear.
  eng::Log::Warning("UI", "no UIDefaultAnimation beside the screen manager; adding one");
  defaultAnimation = gameObject->AddComponent<UIDefaultAnimation>();
  return defaultAnimation.Get();
}

float UIManager::DurationOf(EnTypeUI _type) const {
  switch (_type) {
    case EnTypeUI::NOTIFICATION:
      return timeAnimationNotification;
    case EnTypeUI::WINDOW:
      return timeAnimationWindow;
    default:
      return timeAnimationScreen;
  }
}

void UIManager::Show(eng::GameObject* _element, EnTypeUI _type, std::function<void()> _func) {
  if (auto* custom = _element->GetComponent<UIOverrideAnimation>())
    custom->PlayAnimationShow(DurationOf(_type), std::move(_func));
  else
    Fades()->AddProcess(_element, true, _type, std::move(_func));
}

void UIManager::Hide(eng::GameObject* _element, EnTypeUI _type) {
  if (auto* custom = _element->GetComponent<UIOverrideAnimation>())
    custom->PlayAnimationHide(DurationOf(_type));
  else
    Fades()->AddProcess(_element, false, _type);
}

// ---- screens -----------------------------------------------------------------------------------

void UIManager::ShowScreenLocal(eng::GameObject* _screen, State _viewBack, State _viewMoney, State _viewSettings,
                                std::function<void()> _func) {
  if (!_screen) {
    eng::Log::Warning("UI", "ShowScreen without a screen; nothing changes");
    return;
  }
  ScreenBackground* look = _screen->GetComponent<ScreenBackground>();
  if (eng::GameObject* shared = background.Get()) {
    if (look) look->SetBackground(shared);
    Fades()->AddProcessOfNecessity(shared, look != nullptr, EnTypeUI::SCREEN);
  }
  // Showing the current screen again must not hide it: the fade-out would win over the show,
  // which is ignored while the element is fading, and leave no screen at all.
  eng::GameObject* previous = CurrentScreen.Get();
  if (previous && previous != _screen) Hide(previous, EnTypeUI::SCREEN);
  CurrentScreen = _screen;
  Show(_screen, EnTypeUI::SCREEN, std::move(_func));

  // Settings before money, as the bar listeners expect.
  OnChangeViewBack.Invoke(_viewBack);
  OnChangeViewSettings.Invoke(_viewSettings);
  OnChangeViewMoney.Invoke(_viewMoney);
  ChangeView.Invoke();
}

void UIManager::BackToMainScreenLocal() {
  HideNotificationLocal();
  eng::GameObject* main = mainScreen.Get();
  if (!main) {
    eng::Log::Warning("UI", "no main screen set on the screen manager");
    return;
  }
  using Show = ElementState::EnTypeShow;
  ShowScreenLocal(main, std::make_shared<ElementState>()->SetShow(Show::HIDE),
                  std::make_shared<ElementState>()->SetShow(Show::HIDE),
                  std::make_shared<ElementState>()->SetShow(Show::SHOW), nullptr);
}

bool UIManager::IsSelectedMainScreenLocal() const {
  eng::GameObject* current = CurrentScreen.Get();
  return current && current == mainScreen.Get();
}

// ---- windows -----------------------------------------------------------------------------------

eng::GameObject* UIManager::TopWindow() const {
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if (eng::GameObject* w = it->Get()) return w;
  return nullptr;
}

int UIManager::GetCountWindowInStack() const {
  return static_cast<int>(std::count_if(windows.begin(), windows.end(), [](const auto& w) { return w != nullptr; }));
}

void UIManager::ShowWindowLocal(eng::GameObject* _window) {
  if (!_window) {
    eng::Log::Warning("UI", "ShowWindow without a window; nothing changes");
    return;
  }
  // Destroyed windows leave the stack; they can be neither hidden nor shown again.
  std::erase_if(windows, [](const auto& w) { return w == nullptr; });
  if (eng::GameObject* shade = blackoutWindows.Get()) Fades()->AddProcess(shade, true, EnTypeUI::WINDOW);
  eng::GameObject* top = windows.empty() ? nullptr : windows.back().Get();
  // A window is open once: opening it again brings it to the top instead of stacking a copy that
  // would later be "shown again" while it is fading out, and stay hidden.
  if (top != _window) {
    std::erase_if(windows, [_window](const auto& w) { return w == _window; });
    if (top) Hide(top, EnTypeUI::WINDOW);
  }
  Show(_window, EnTypeUI::WINDOW, nullptr);
  if (top != _window) windows.emplace_back(_window);
  ChangeView.Invoke();
}

void UIManager::HideWindowLocal() {
  std::erase_if(windows, [](const auto& w) { return w == nullptr; });
  if (windows.empty()) return;
  eng::GameObject* closing = windows.back().Get();
  windows.pop_back();
  Hide(closing, EnTypeUI::WINDOW);
  if (windows.empty()) {
    if (eng::GameObject* shade = blackoutWindows.Get()) Fades()->AddProcess(shade, false, EnTypeUI::WINDOW);
  } else {
    eng::GameObject* top = windows.back().Get();
    if (auto* custom = top->GetComponent<UIOverrideAnimation>())
      custom->PlayAnimationShow(timeAnimationWindow, nullptr);
    else
      Fades()->AddProcessOfNecessity(top, true, EnTypeUI::WINDOW);
  }
  ChangeView.Invoke();
}

void UIManager::HideAllWindowsLocal() {
  std::erase_if(windows, [](const auto& w) { return w == nullptr; });
  if (windows.empty()) return;
  // The windows below the top one are hidden already.
  Hide(windows.back().Get(), EnTypeUI::WINDOW);
  if (eng::GameObject* shade = blackoutWindows.Get()) Fades()->AddProcess(shade, false, EnTypeUI::WINDOW);
  windows.clear();
  ChangeView.Invoke();
}

// ---- notification ------------------------------------------------------------------------------

void UIManager::ShowNotificationLocal(const std::string& _text, const eng::Sprite* _icon) {
  Notification* note = notification.Get();
  if (!note) return;
  lastNotification = _text;
  note->SetText(_text, _icon);
  Show(note->gameObject, EnTypeUI::NOTIFICATION, nullptr);
  // Each notification has its own timer and none is cancelled: a second notification shown
  // before the first timer fires goes with it.
  eng::Tweens::Sequence().AppendInterval(timeNotification).OnComplete([this] { HideNotificationLocal(); }).SetLink(this);
}

void UIManager::HideNotificationLocal() {
  if (Notification* note = notification.Get()) Hide(note->gameObject, EnTypeUI::NOTIFICATION);
}

}  // namespace Lumo::UI
