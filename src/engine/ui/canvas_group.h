#pragma once
// Fades and locks a whole UI subtree: alpha, interactable and blocksRaycasts multiply (or AND)
// down the tree, so a group at 0.5 inside a group at 0.5 draws at 0.25.
#include "engine/core/component.h"

namespace eng {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;          // 0..1
  bool interactable = true;    // false: every button below is inert
  bool blocksRaycasts = true;  // false: pointers pass through the whole subtree

  // The product / conjunction over this object and its ancestors' enabled groups.
  static float EffectiveAlpha(const Component* _on);
  static bool EffectiveInteractable(const Component* _on);
  static bool EffectiveBlocksRaycasts(const Component* _on);
};

}  // namespace eng
