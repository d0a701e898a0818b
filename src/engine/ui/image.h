#pragma once
// A picture on a UI element: a sprite (or a plain colour when it has none) stretched over the
// rectangle, nine-sliced, or partly filled (progress bars, countdown rings). A horizontal or
// vertical fill of a sprite with nine-slice borders fills the sliced shape, keeping its corners.
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace eng {

class Image : public Graphic {
 public:
  enum class Type { SIMPLE, SLICED, FILLED };
  enum class FillMethod { HORIZONTAL, VERTICAL, RADIAL_360 };
  // Where the fill starts. Horizontal: LEFT, RIGHT. Vertical: BOTTOM, TOP.
  // Radial: BOTTOM, RIGHT, TOP, LEFT (the direction the sweep starts from the centre).
  enum FillOrigin { LEFT = 0, RIGHT = 1, BOTTOM = 0, TOP = 1,
                    RADIAL_BOTTOM = 0, RADIAL_RIGHT = 1, RADIAL_TOP = 2, RADIAL_LEFT = 3 };

  const Sprite* sprite = nullptr;  // owned by the sprite registry
  Type type = Type::SIMPLE;
  FillMethod fillMethod = FillMethod::HORIZONTAL;
  int fillOrigin = 0;
  float fillAmount = 1.0f;  // 0..1, clamped when drawn
  bool fillClockwise = true;
  // Fits the sprite inside the rectangle with its own width-to-height ratio, centred.
  bool preserveAspect = false;
  // Scales the nine-slice borders (canvas units per sprite pixel).
  float pixelsPerUnitMultiplier = 1.0f;

  // Sets sizeDelta to the sprite's size in pixels.
  void SetNativeSize();

  void Populate(const DrawContext& _ctx) override;
};

}  // namespace eng
