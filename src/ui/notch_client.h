#pragma once
// Keeps an interface rectangle inside the screen's safe area (notches, rounded corners): on its
// first frame it anchors the rectangle to the safe area. Later changes (rotation) are not followed.
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/input/screen.h"

namespace eng {
class UIRect;
}

namespace Lumo::Notch {

class NotchClient : public eng::Component {
 public:
  // Shortens the top edge on Android 8.0 and 8.1 (API 26, 27), whose reported safe area still
  // runs under the status bar; 1 elsewhere (other systems report no API level: 0).
  static float TopFactor(int _androidApiLevel);
  // The anchors for `_safeArea` on a `_screenWidth` x `_screenHeight` pixel screen. False (and
  // nothing set) for an empty screen.
  static bool SafeAnchors(const eng::ScreenRect& _safeArea, float _screenWidth, float _screenHeight,
                          int _androidApiLevel, glm::vec2& _anchorMin, glm::vec2& _anchorMax);

  // Sets this rectangle's anchors from the current screen; its offsets stay as they are.
  void ApplySafeArea();

  void Start() override;
};

}  // namespace Lumo::Notch
