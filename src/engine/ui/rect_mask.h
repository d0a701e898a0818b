#pragma once
// Clips the drawing and the pointer hits of everything below this element to its rectangle (the
// viewport of a scroll area, so pages slid out of view neither show nor take taps). The clip is
// the rectangle's bounding box on screen; nested masks intersect.
#include "engine/core/component.h"

namespace eng {

class RectMask : public Component {};

}  // namespace eng
