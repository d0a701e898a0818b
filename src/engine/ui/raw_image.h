#pragma once
// Shows a camera's render target on a UI element, stretched over its rectangle: the 3D view of
// the chest between the chest's backdrop and its buttons. Transparent where the camera drew
// nothing (its clear colour's alpha), and empty headless or before the camera's first draw.
#include <memory>

#include "engine/render/render_texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_texture.h"

namespace eng {

class RawImage : public Graphic {
 public:
  RawImage();

  std::shared_ptr<RenderTexture> texture;  // shared with the camera that draws it

  void Populate(const DrawContext& _ctx) override;

 private:
  UITexture proxy;  // stands for the GL texture in the draw list; its own pixels are transparent
};

}  // namespace eng
