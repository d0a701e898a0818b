#pragma once
// The scene's directional light (the sun): it shines along its object's +Z. Its shadows can be
// switched at run time: NONE, HARD (crisp edges) or SOFT (filtered edges). The shadow map
// covers what the main camera sees within `shadowDistance`, which suits a small arena.
#include "engine/core/component.h"
#include "engine/render/color.h"

namespace eng {

enum class LightShadows { NONE, HARD, SOFT };

class Light : public Component {
 public:
  Color color = Color::Hex(0xFFF4E5);
  float intensity = 1.0f;
  // Light from the sky (above) and bounced from the ground (below), added to every lit surface.
  Color ambientSky = Color::Hex(0x9DB4D6);
  Color ambientGround = Color::Hex(0x6B5E55);
  float ambientIntensity = 0.45f;
  LightShadows shadows = LightShadows::SOFT;
  float shadowStrength = 0.65f;  // 1: shadowed surfaces get ambient light only
  float shadowDistance = 40.0f;  // world units from the camera covered by the shadow map
  int shadowResolution = 1024;   // texels per side

  // The first active light, or nullptr (surfaces then get a soft default light from above).
  static Light* Main();
  // Unit direction in which the light travels, in world space.
  glm::vec3 Direction() const;
};

}  // namespace eng
