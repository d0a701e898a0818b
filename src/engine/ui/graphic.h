#pragma once
// Something a UI element draws (an image, a text): its colour and whether it catches pointers.
// The UI system calls Populate once per frame for every graphic on an active element, in tree order.
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect.h"

namespace eng {

class UIRect;

struct DrawContext {
  DrawList* list;
  glm::mat4 toScreen;    // the element's own space to framebuffer pixels
  RectF rect;            // the element's rectangle in its own space, canvas units
  glm::vec4 color;       // colour x tint x the canvas groups' alpha
  float pixelsPerUnit;   // framebuffer pixels per canvas unit
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  // False: pointers pass through this graphic to whatever lies below.
  bool raycastTarget = true;
  // Multiplies `color` when drawing; buttons darken their target with it while pressed.
  Color tint = Color::White();

  virtual void Populate(const DrawContext& _ctx) = 0;
  // Whether `_local` (own space) counts as a hit; the rectangle by default.
  virtual bool HitTest(glm::vec2 _local, const RectF& _rect) const { return _rect.Contains(_local); }
};

// Maps a point of the element's own space to pixels.
inline glm::vec2 ToScreen(const DrawContext& _c, glm::vec2 _local) {
  return glm::vec2(_c.toScreen * glm::vec4(_local, 0.0f, 1.0f));
}

}  // namespace eng
