#pragma once
// The frame's UI geometry: coloured, textured triangles in framebuffer pixels (origin bottom-left),
// in drawing order, merged into one batch per run of the same texture.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

#include "engine/ui/rect.h"
#include "engine/ui/ui_texture.h"

namespace eng {

struct UIVertex {
  glm::vec2 position;  // pixels
  glm::vec2 uv;
  glm::vec4 color;     // straight alpha
};

struct UIBatch {
  const UITexture* texture;
  uint32_t firstIndex;
  uint32_t indexCount;
  bool clipped = false;
  RectF clip;  // pixels; drawing outside is cut away (a scissor) when clipped
};

class DrawList {
 public:
  // Corners in order bottom-left, top-left, top-right, bottom-right.
  void AddQuad(const UITexture* _texture, const glm::vec2 _p[4], const glm::vec2 _uv[4], glm::vec4 _color);
  // A convex fan around `_p[0]`.
  void AddFan(const UITexture* _texture, const glm::vec2* _p, const glm::vec2* _uv, size_t _count, glm::vec4 _color);
  // Clips what is added from now on to a pixel rectangle; nullptr: no clipping.
  void SetClip(const RectF* _clip);
  void Clear();

  const std::vector<UIVertex>& Vertices() const { return vertices; }
  const std::vector<uint32_t>& Indices() const { return indices; }
  const std::vector<UIBatch>& Batches() const { return batches; }

 private:
  void Touch(const UITexture* _texture, uint32_t _indexCount);
  std::vector<UIVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UIBatch> batches;
  bool clipped = false;
  RectF clip;
};

}  // namespace eng
