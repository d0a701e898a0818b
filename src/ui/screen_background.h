#pragma once
// Marks a screen that wants the shared background, and with which picture and tint. A screen
// without one shows no background.
#include "engine/core/component.h"
#include "engine/render/color.h"

namespace eng {
class GameObject;
struct Sprite;
}  // namespace eng

namespace Lumo::UI {

class ScreenBackground : public eng::Component {
 public:
  const eng::Sprite* sprite = nullptr;  // set in the scene; owned by the sprite registry
  eng::Color color = eng::Color::White();

  // Puts this screen's sprite and colour on the image of `_background` (the manager's shared one).
  void SetBackground(eng::GameObject* _background) const;
};

}  // namespace Lumo::UI
