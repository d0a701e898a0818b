/*
 * Keeps the enabled backdrops in one shared list, in enabling order.
 */
#include "ui/effects_backdrop.h"

#include <algorithm>

namespace Lumo::UI {
namespace {
std::vector<EffectsBackdrop*>& Registry() {
  static std::vector<EffectsBackdrop*> all;
  return all;
}
}  // namespace

// The live list, not a copy: enabling or disabling a backdrop while looping over it invalidates
// the loop's iterators.
const std::vector<EffectsBackdrop*>& EffectsBackdrop::Enabled() { return Registry(); }

void EffectsBackdrop::OnEnable() { Registry().push_back(this); }
void EffectsBackdrop::OnDisable() { std::erase(Registry(), this); }

}  // namespace Lumo::UI
