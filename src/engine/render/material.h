#pragma once
// A material: how a surface is shaded, as named float and colour properties that the shader
// reads. Properties the lit shader knows:
//   "_Color"      main colour (sRGB; alpha < 1 with BlendMode::TRANSPARENT)
//   "_Color3"     accent colour: tints the rim light; the arena reads it as its aim-line colour
//   "_Grayscale"  1 draws the surface in grey (equal r, g, b), 0 in colour, between blends
//   "_Rim"        rim light strength (default 0.25), "_Specular" (0.2), "_Glossiness" (24)
//   "_Emission"   0..1: how much of the main colour ignores lighting (default 0)
// Materials are shared through std::shared_ptr; a renderer makes its own copy on demand.
#include <map>
#include <memory>
#include <string>

#include "engine/render/color.h"

namespace eng {

enum class BlendMode { OPAQUE, TRANSPARENT, ADDITIVE };

class Material {
 public:
  Material() = default;
  explicit Material(std::string _name, const Color& _color = Color::White());
  static std::shared_ptr<Material> Create(std::string _name, const Color& _color = Color::White());

  std::string name;
  BlendMode blend = BlendMode::OPAQUE;
  bool lit = true;  // false: the colour as it is (lines, trails, particles, flat UI props)

  void SetFloat(const std::string& _name, float _value) { floats[_name] = _value; }
  // The property, or `_default` when it was never set.
  float GetFloat(const std::string& _name, float _default = 0.0f) const;
  bool HasFloat(const std::string& _name) const { return floats.count(_name) > 0; }
  void SetColor(const std::string& _name, const Color& _value) { colors[_name] = _value; }
  Color GetColor(const std::string& _name, const Color& _default = Color::White()) const;
  bool HasColor(const std::string& _name) const { return colors.count(_name) > 0; }

  // The main colour, "_Color".
  Color GetMainColor() const { return GetColor("_Color"); }
  void SetMainColor(const Color& _c) { SetColor("_Color", _c); }

  const std::map<std::string, float>& Floats() const { return floats; }
  const std::map<std::string, Color>& Colors() const { return colors; }

 private:
  std::map<std::string, float> floats;
  std::map<std::string, Color> colors;
};

}  // namespace eng
