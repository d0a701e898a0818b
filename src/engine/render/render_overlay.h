#pragma once
// Something drawn over the 3D view each frame (the UI canvas, overlay labels, test adverts).
// The render system calls overlays in ascending order after the scene, with the GL context
// current and the framebuffer's size in pixels. Headless, overlays are never called.

namespace eng {

class RenderOverlay {
 public:
  virtual ~RenderOverlay() = default;
  virtual void DrawOverlay(int _widthPx, int _heightPx) = 0;
};

// Registers / removes an overlay with the current world's render system (no-op when headless).
void AddRenderOverlay(RenderOverlay* _overlay, int _order);
void RemoveRenderOverlay(RenderOverlay* _overlay);

}  // namespace eng
