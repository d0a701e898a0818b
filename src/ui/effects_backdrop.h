#pragma once
// Marks an element that darkens or covers what lies under it (a screen's shade, a backdrop, the
// windows' blackout). Celebration effects are drawn just above the topmost one that is showing,
// so confetti brightens the dimmed arena yet stays under every panel, text and button.
#include "engine/core/component.h"

namespace Lumo::UI {

class EffectsBackdrop : public eng::Component {};

}  // namespace Lumo::UI
