/*
 * Walks from a component's object up to the root and combines the enabled groups it meets; each
 * query starts from the neutral value, so with no group the result is 1 or true.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/game_object.h"

namespace eng {
namespace {
// A disabled group is skipped but the walk goes on above it.
template <typename F>
void ForEachGroup(const Component* _on, F&& _f) {
  for (const Transform* t = _on->transform; t; t = t->GetParent())
    for (CanvasGroup* g : t->gameObject->GetComponents<CanvasGroup>())
      if (g->IsEnabled()) _f(*g);
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const Component* _on) {
  float a = 1.0f;
  ForEachGroup(_on, [&](const CanvasGroup& _g) { a *= _g.alpha; });
  return a;
}

bool CanvasGroup::EffectiveInteractable(const Component* _on) {
  bool ok = true;
  ForEachGroup(_on, [&](const CanvasGroup& _g) { ok = ok && _g.interactable; });
  return ok;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const Component* _on) {
  bool ok = true;
  ForEachGroup(_on, [&](const CanvasGroup& _g) { ok = ok && _g.blocksRaycasts; });
  return ok;
}

}  // namespace eng
