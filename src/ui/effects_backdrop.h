#pragma once
// Marks an element that darkens or covers what lies under it (a screen's shade, a backdrop, the
// windows' blackout). Celebration effects are drawn just above the topmost one that is showing,
// so confetti brightens the dimmed arena yet stays under every panel, text and button.
#include <vector>

#include "engine/core/component.h"

namespace Lumo::UI {

class EffectsBackdrop : public eng::Component {
 public:
  // The enabled ones on active objects: asked every frame confetti flies, so kept as they come
  // and go instead of searching every component of the world.
  static const std::vector<EffectsBackdrop*>& Enabled();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Lumo::UI
