/*
 * Derives the canvas scale and size from the current screen on every call, and keeps a list of
 * enabled canvases that OnEnable and OnDisable maintain.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/input/screen.h"

namespace eng {
namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> all;
  return all;
}
}  // namespace

float Canvas::ScaleFactor() const {
  float w = static_cast<float>(std::max(1, Screen::width));
  float h = static_cast<float>(std::max(1, Screen::height));
  float rx = referenceResolution.x > 0.0f ? w / referenceResolution.x : 1.0f;
  float ry = referenceResolution.y > 0.0f ? h / referenceResolution.y : 1.0f;
  // With the default reference, a 1080 x 2400 screen gives min(1, 1.25) = 1, so Size is 1080 x
  // 2400.
  return std::min(rx, ry);
}

glm::vec2 Canvas::Size() const {
  return glm::vec2(static_cast<float>(std::max(1, Screen::width)), static_cast<float>(std::max(1, Screen::height))) /
         ScaleFactor();
}

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

void Canvas::OnEnable() { Registry().push_back(this); }
void Canvas::OnDisable() { std::erase(Registry(), this); }

}  // namespace eng
