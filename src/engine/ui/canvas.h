#pragma once
// The root of a UI tree, drawn over the 3D view. Its rectangle is the whole screen expressed in
// canvas units: the 1080 x 1920 reference scaled by the smaller of the width and height ratios, so
// the whole reference area always fits (a taller phone gets more height, a wider window more
// width). Add it to a root object together with a UIRect.
#include <glm/vec2.hpp>

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace eng {

class Canvas : public Component {
 public:
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  // Canvases draw in ascending order and take pointers in descending order.
  int sortingOrder = 0;

  // Screen pixels per canvas unit at the current screen size.
  float ScaleFactor() const;
  // The canvas size in units (screen size / ScaleFactor).
  glm::vec2 Size() const;
  RectF Rect() const { return RectF{glm::vec2(0.0f), Size()}; }
  glm::vec2 ScreenToCanvas(glm::vec2 _screenPx) const { return _screenPx / ScaleFactor(); }
  glm::vec2 CanvasToScreen(glm::vec2 _canvas) const { return _canvas * ScaleFactor(); }

  // Enabled canvases on active objects, in the order they were enabled.
  static const std::vector<Canvas*>& All();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
