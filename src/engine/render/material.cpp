/*
 * Looks up named properties in two maps and falls back to the caller's default for a name that was
 * never set.
 */
#include "engine/render/material.h"

namespace eng {

Material::Material(std::string _name, const Color& _color) : name(std::move(_name)) { SetMainColor(_color); }

std::shared_ptr<Material> Material::Create(std::string _name, const Color& _color) {
  return std::make_shared<Material>(std::move(_name), _color);
}

float Material::GetFloat(const std::string& _name, float _default) const {
  // Uses find rather than operator[], so reading a missing name adds no entry and HasFloat stays
  // false.
  auto it = floats.find(_name);
  return it == floats.end() ? _default : it->second;
}

Color Material::GetColor(const std::string& _name, const Color& _default) const {
  auto it = colors.find(_name);
  return it == colors.end() ? _default : it->second;
}

}  // namespace eng
