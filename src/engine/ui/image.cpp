#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/ui_rect.h"

namespace eng {
namespace {

struct UvBox {
  glm::vec2 lo, hi;  // uv at the rectangle's bottom-left and top-right corners
};

UvBox SpriteUv(const Sprite* _s) {
  if (!_s) return {glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 0.0f)};
  // Texture rows run top-down, the canvas bottom-up.
  return {glm::vec2(_s->uvMin.x, _s->uvMax.y), glm::vec2(_s->uvMax.x, _s->uvMin.y)};
}

glm::vec2 UvAt(const UvBox& _uv, const RectF& _r, glm::vec2 _p) {
  glm::vec2 t = (_p - _r.min) / glm::max(_r.size, glm::vec2(1e-6f));
  return _uv.lo + (_uv.hi - _uv.lo) * t;
}

void Quad(const DrawContext& _c, const UITexture* _tex, const RectF& _r, const UvBox& _uv) {
  glm::vec2 lo = _r.min, hi = _r.Max();
  glm::vec2 p[4] = {ToScreen(_c, lo), ToScreen(_c, {lo.x, hi.y}), ToScreen(_c, hi), ToScreen(_c, {hi.x, lo.y})};
  glm::vec2 uv[4] = {_uv.lo, {_uv.lo.x, _uv.hi.y}, _uv.hi, {_uv.hi.x, _uv.lo.y}};
  _c.list->AddQuad(_tex, p, uv, _c.color);
}

RectF Fit(const RectF& _r, const Sprite* _s) {
  if (!_s || _s->size.x <= 0.0f || _s->size.y <= 0.0f || _r.size.x <= 0.0f || _r.size.y <= 0.0f) return _r;
  float aspect = _s->size.x / _s->size.y;
  glm::vec2 size = _r.size;
  if (size.x / size.y > aspect)
    size.x = size.y * aspect;
  else
    size.y = size.x / aspect;
  return RectF{_r.Center() - size * 0.5f, size};
}

// Nine cells; `_clip` (in the same space) cuts them for sliced fills such as rounded progress bars.
void Sliced(const DrawContext& _c, const Sprite* _s, const RectF& _r, float _ppuMul, const RectF* _clip = nullptr) {
  // Borders in canvas units, shrunk evenly when the rectangle is smaller than both together.
  glm::vec4 b = _s->border * _ppuMul;
  float sx = b.x + b.z > _r.size.x && b.x + b.z > 0 ? _r.size.x / (b.x + b.z) : 1.0f;
  float sy = b.y + b.w > _r.size.y && b.y + b.w > 0 ? _r.size.y / (b.y + b.w) : 1.0f;
  float xs[4] = {_r.min.x, _r.min.x + b.x * sx, _r.Max().x - b.z * sx, _r.Max().x};
  float ys[4] = {_r.min.y, _r.min.y + b.y * sy, _r.Max().y - b.w * sy, _r.Max().y};
  glm::vec2 texel = (_s->uvMax - _s->uvMin) / _s->size;
  float us[4] = {_s->uvMin.x, _s->uvMin.x + _s->border.x * texel.x, _s->uvMax.x - _s->border.z * texel.x, _s->uvMax.x};
  float vs[4] = {_s->uvMax.y, _s->uvMax.y - _s->border.y * texel.y, _s->uvMin.y + _s->border.w * texel.y, _s->uvMin.y};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
      RectF cell{{xs[i], ys[j]}, {xs[i + 1] - xs[i], ys[j + 1] - ys[j]}};
      UvBox uv{{us[i], vs[j]}, {us[i + 1], vs[j + 1]}};
      if (_clip) {
        glm::vec2 lo = glm::max(cell.min, _clip->min), hi = glm::min(cell.Max(), _clip->Max());
        if (hi.x <= lo.x || hi.y <= lo.y) continue;
        uv = UvBox{UvAt(uv, cell, lo), UvAt(uv, cell, hi)};
        cell = RectF{lo, hi - lo};
      }
      Quad(_c, _s->texture, cell, uv);
    }
}

// Where a ray from the centre at `_angle` (radians, 0 = +x, counter-clockwise) leaves the rectangle.
glm::vec2 RayToEdge(const RectF& _r, float _angle) {
  glm::vec2 c = _r.Center(), h = _r.size * 0.5f;
  glm::vec2 d(std::cos(_angle), std::sin(_angle));
  float tx = std::abs(d.x) > 1e-6f ? h.x / std::abs(d.x) : 1e30f;
  float ty = std::abs(d.y) > 1e-6f ? h.y / std::abs(d.y) : 1e30f;
  return c + d * std::min(tx, ty);
}

void Radial(const DrawContext& _c, const UITexture* _tex, const RectF& _r, const UvBox& _uv, float _amount,
            int _origin, bool _clockwise) {
  const float PI = 3.14159265358979f;
  static const float START[4] = {-PI / 2, 0.0f, PI / 2, PI};  // bottom, right, top, left
  float start = START[std::clamp(_origin, 0, 3)];
  float sweep = _amount * 2.0f * PI * (_clockwise ? -1.0f : 1.0f);
  // The fan: centre, the start edge point, every corner passed, the end edge point. Corners lie
  // at fixed angles, so stepping through them keeps the outline exactly on the rectangle.
  glm::vec2 c = _r.Center();
  std::vector<glm::vec2> pts{c, RayToEdge(_r, start)};
  glm::vec2 corners[4] = {_r.Max(), {_r.min.x, _r.Max().y}, _r.min, {_r.Max().x, _r.min.y}};
  std::vector<std::pair<float, glm::vec2>> passed;
  for (glm::vec2 k : corners) {
    float a = std::atan2(k.y - c.y, k.x - c.x);
    // Angle travelled from the start in the sweep's direction, in [0, 2 pi).
    float rel = (a - start) * (_clockwise ? -1.0f : 1.0f);
    rel = std::fmod(rel, 2.0f * PI);
    if (rel < 0.0f) rel += 2.0f * PI;
    if (rel > 1e-5f && rel < std::abs(sweep)) passed.push_back({rel, k});
  }
  std::sort(passed.begin(), passed.end(), [](auto& _a, auto& _b) { return _a.first < _b.first; });
  for (auto& p : passed) pts.push_back(p.second);
  pts.push_back(RayToEdge(_r, start + sweep));
  std::vector<glm::vec2> screen, uv;
  for (glm::vec2 p : pts) {
    screen.push_back(ToScreen(_c, p));
    uv.push_back(UvAt(_uv, _r, p));
  }
  _c.list->AddFan(_tex, screen.data(), uv.data(), screen.size(), _c.color);
}

}  // namespace

void Image::SetNativeSize() {
  if (!sprite) return;
  if (auto* r = gameObject->GetComponent<UIRect>()) r->sizeDelta = sprite->size;
}

void Image::Populate(const DrawContext& _c) {
  const UITexture* tex = sprite ? sprite->texture : UITexture::White();
  RectF r = preserveAspect && type != Type::SLICED ? Fit(_c.rect, sprite) : _c.rect;
  UvBox uv = SpriteUv(sprite);
  if (type == Type::SLICED && sprite && sprite->border != glm::vec4(0.0f)) {
    Sliced(_c, sprite, r, pixelsPerUnitMultiplier);
    return;
  }
  if (type != Type::FILLED) {
    Quad(_c, tex, r, uv);
    return;
  }
  float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  if (fillMethod == FillMethod::RADIAL_360) {
    if (amount >= 1.0f)
      Quad(_c, tex, r, uv);
    else
      Radial(_c, tex, r, uv, amount, fillOrigin, fillClockwise);
    return;
  }
  int axis = fillMethod == FillMethod::HORIZONTAL ? 0 : 1;
  RectF part = r;
  part.size[axis] *= amount;
  if (fillOrigin == 1) part.min[axis] = r.Max()[axis] - part.size[axis];
  if (sprite && sprite->border != glm::vec4(0.0f)) {
    // A nine-sliced sprite keeps its rounded ends while it fills (progress bars).
    Sliced(_c, sprite, r, pixelsPerUnitMultiplier, &part);
    return;
  }
  UvBox puv{UvAt(uv, r, part.min), UvAt(uv, r, part.Max())};
  Quad(_c, tex, part, puv);
}

}  // namespace eng
