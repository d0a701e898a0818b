#include "engine/ui/raw_image.h"

namespace eng {

RawImage::RawImage() : proxy(1, 1) { raycastTarget = false; }

void RawImage::Populate(const DrawContext& _c) {
  if (!texture || !texture->glTexture) return;
  proxy.externalId = texture->glTexture;
  glm::vec2 lo = _c.rect.min, hi = _c.rect.Max();
  glm::vec2 p[4] = {ToScreen(_c, lo), ToScreen(_c, {lo.x, hi.y}), ToScreen(_c, hi), ToScreen(_c, {hi.x, lo.y})};
  // GL keeps the target's rows bottom-up, like the canvas: no flip.
  glm::vec2 uv[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
  _c.list->AddQuad(&proxy, p, uv, _c.color);
}

}  // namespace eng
