/*
 * Collects triangles into shared vertex and index arrays and cuts the indices into batches.
 * AddQuad and AddFan call Touch before they append, because a new batch takes the current index
 * count as its start.
 */
#include "engine/ui/draw_list.h"

namespace eng {

void DrawList::SetClip(const RectF* _clip) {
  clipped = _clip != nullptr;
  if (_clip) clip = *_clip;
}

void DrawList::Touch(const UITexture* _texture, uint32_t _indexCount) {
  auto sameClip = [&](const UIBatch& _b) {
    // With clipping off the stored rectangle is ignored, so a stale one does not split a batch.
    return _b.clipped == clipped && (!clipped || (_b.clip.min == clip.min && _b.clip.size == clip.size));
  };
  if (batches.empty() || batches.back().texture != _texture || !sameClip(batches.back()))
    batches.push_back({_texture, static_cast<uint32_t>(indices.size()), 0, clipped, clip});
  // Two quads with one texture make one batch of 12 indices; a quad with another texture then
  // starts at 12.
  batches.back().indexCount += _indexCount;
}

void DrawList::AddQuad(const UITexture* _texture, const glm::vec2 _p[4], const glm::vec2 _uv[4], glm::vec4 _color) {
  if (_color.a <= 0.0f) return;
  Touch(_texture, 6);
  auto base = static_cast<uint32_t>(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back({_p[i], _uv[i], _color});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

void DrawList::AddFan(const UITexture* _texture, const glm::vec2* _p, const glm::vec2* _uv, size_t _count,
                      glm::vec4 _color) {
  if (_color.a <= 0.0f || _count < 3) return;
  Touch(_texture, static_cast<uint32_t>((_count - 2) * 3));
  auto base = static_cast<uint32_t>(vertices.size());
  for (size_t i = 0; i < _count; ++i) vertices.push_back({_p[i], _uv[i], _color});
  // Five points give triangles 0-1-2, 0-2-3 and 0-3-4: 9 indices, the count given to Touch.
  for (uint32_t i = 1; i + 1 < _count; ++i) {
    indices.push_back(base);
    indices.push_back(base + i);
    indices.push_back(base + i + 1);
  }
}

void DrawList::Clear() {
  vertices.clear();
  indices.clear();
  batches.clear();
  clipped = false;
}

}  // namespace eng
