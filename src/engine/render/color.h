/*
 * Holds a plain RGBA value that converts to and from glm::vec4, so blending and tinting run
 * through glm, and the value stays in display space throughout.
 */
#pragma once
// An RGBA colour with components in [0, 1], in display (sRGB) space as artists pick them.
#include <glm/glm.hpp>

namespace eng {

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float _r, float _g, float _b, float _a = 1.0f) : r(_r), g(_g), b(_b), a(_a) {}

  // From 0xRRGGBB and an alpha in [0, 1].
  static constexpr Color Hex(unsigned _rgb, float _a = 1.0f) {
    // Shifts each byte down and masks it, so bits above the low 24 are ignored: 0x8EC9E8 gives
    // 142, 201 and 232, about 0.56, 0.79 and 0.91.
    return Color(((_rgb >> 16) & 0xFF) / 255.0f, ((_rgb >> 8) & 0xFF) / 255.0f, (_rgb & 0xFF) / 255.0f, _a);
  }
  static constexpr Color White() { return Color(1, 1, 1, 1); }
  static constexpr Color Black() { return Color(0, 0, 0, 1); }
  static constexpr Color Clear() { return Color(0, 0, 0, 0); }

  glm::vec4 ToVec4() const { return {r, g, b, a}; }
  static Color FromVec4(const glm::vec4& _v) { return Color(_v.x, _v.y, _v.z, _v.w); }
  constexpr Color WithAlpha(float _a) const { return Color(r, g, b, _a); }

  // _t is clamped first, so 1.5 gives exactly _b; alpha is mixed like the other components.
  static Color Lerp(const Color& _a, const Color& _b, float _t) {
    return FromVec4(glm::mix(_a.ToVec4(), _b.ToVec4(), glm::clamp(_t, 0.0f, 1.0f)));
  }
  friend constexpr bool operator==(const Color&, const Color&) = default;
  friend Color operator*(const Color& _a, const Color& _b) { return FromVec4(_a.ToVec4() * _b.ToVec4()); }
};

}  // namespace eng
