#pragma once
// Immediate-mode labels: "draw this text in this screen rectangle this frame", for overlays such as
// the frame-time counter. Call it every frame the label should show (any time before rendering);
// labels draw above every canvas, in the window and in pictures taken of its last frame, and are
// forgotten when the next frame begins.
#include <string>

#include "engine/input/screen.h"
#include "engine/render/color.h"
#include "engine/ui/text_layout.h"

namespace eng {

struct LabelStyle {
  float fontSize = 20.0f;  // pixels
  bool bold = false;
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::UPPER_LEFT;
  bool wrap = false;
};

namespace GUI {
// `_rect` is in pixels with the origin at the top-left corner of the window, y down, as windows
// measure. Without a UI system (or headless) nothing is drawn.
void Label(const ScreenRect& _rect, const std::string& _text, const LabelStyle& _style = LabelStyle());
}  // namespace GUI

}  // namespace eng
