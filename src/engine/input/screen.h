#pragma once
// The screen (window drawable) size in pixels and the safe area. The window keeps these up to
// date; headless runs and tests set them directly.

namespace eng {

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;  // pixels, origin bottom-left
};

struct Screen {
  static inline int width = 540;
  static inline int height = 960;
  // The part of the screen not covered by notches or rounded corners; the whole screen on desktop.
  static inline ScreenRect safeArea{0, 0, 540, 960};
  static inline bool safeAreaOverridden = false;  // tests pin the safe area

  static void SetSize(int _width, int _height) {
    width = _width;
    height = _height;
    if (!safeAreaOverridden) safeArea = {0, 0, static_cast<float>(_width), static_cast<float>(_height)};
  }
};

}  // namespace eng
