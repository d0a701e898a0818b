/*
 * Turns the safe area from pixels into anchors, which are fractions of the screen size, and writes
 * them to this object's rectangle at Start. SafeAnchors works on its arguments alone;
 * ApplySafeArea feeds it the current screen.
 */
#include "ui/notch_client.h"

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_rect.h"

namespace Lumo::Notch {

float NotchClient::TopFactor(int _androidApiLevel) {
  return (_androidApiLevel == 26 || _androidApiLevel == 27) ? 0.95f : 1.0f;
}

bool NotchClient::SafeAnchors(const eng::ScreenRect& _safeArea, float _screenWidth, float _screenHeight,
                              int _androidApiLevel, glm::vec2& _anchorMin, glm::vec2& _anchorMax) {
  // Written as negated comparisons so that NaN is refused along with zero and negative sizes,
  // before the divisions below.
  if (!(_screenWidth > 0.0f) || !(_screenHeight > 0.0f)) return false;
  const float f = TopFactor(_androidApiLevel);
  _anchorMin = {_safeArea.x / _screenWidth, _safeArea.y / _screenHeight};
  // A safe area with y 0 and height 2300 on a 2400 pixel screen puts the top at 0.958, or 0.910
  // with the factor 0.95.
  _anchorMax = {(_safeArea.x + _safeArea.width) / _screenWidth,
                f * (_safeArea.y + _safeArea.height) / _screenHeight};
  return true;
}

void NotchClient::Start() { ApplySafeArea(); }

void NotchClient::ApplySafeArea() {
  eng::UIRect* rect = GetComponent<eng::UIRect>();
  if (!rect) {
    eng::Log::Warning("UI", "'{}' fits the safe area but has no rectangle", gameObject->name);
    return;
  }
  glm::vec2 min, max;
  if (!SafeAnchors(eng::Screen::safeArea, static_cast<float>(eng::Screen::width),
                   static_cast<float>(eng::Screen::height), eng::Device::AndroidApiLevel(), min, max)) {
    eng::Log::Warning("UI", "screen size {}x{}: safe area not applied", eng::Screen::width, eng::Screen::height);
    return;
  }
  rect->anchorMin = min;
  rect->anchorMax = max;
}

}  // namespace Lumo::Notch
