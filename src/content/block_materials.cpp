/*
 * Turns a fixed table of colour pairs into lit materials, the second colour of a pair going in as
 * the material's accent.
 */
#include "content/block_materials.h"

#include "content/props.h"
#include "engine/render/material.h"

namespace content {

const std::vector<std::shared_ptr<eng::Material>>& BlockMaterials() {
  struct Pair {
    const char* name;
    unsigned block, aim;
  };
  static const Pair PAIRS[] = {
      {"Violet", 0x8C7AE6, 0xFFD23F}, {"Coral", 0xFF7A6B, 0x3FD0FF}, {"Teal", 0x2EC4B6, 0xFF5D8F},
      {"Sun", 0xFFB627, 0x7B5CFF},    {"Sky", 0x4D9DE0, 0xFFEA61},   {"Berry", 0xD65DB1, 0x7CF29A},
  };
  // Built once and then shared, so changing a material changes it for every holder. PAIRS is
  // static, which lets the lambda read it without a capture.
  static const std::vector<std::shared_ptr<eng::Material>> materials = [] {
    std::vector<std::shared_ptr<eng::Material>> v;
    for (const Pair& p : PAIRS) {
      auto m = LitMaterial(std::string("Block") + p.name, eng::Color::Hex(p.block), eng::Color::Hex(p.aim));
      m->SetFloat("_Specular", 0.3f);
      m->SetFloat("_Rim", 0.3f);
      v.push_back(m);
    }
    return v;
  }();
  return materials;
}

}  // namespace content
