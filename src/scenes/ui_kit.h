#pragma once
// Small builders for the scene's interface: an element with its rectangle, a picture, a caption
// in both languages, a button with a label. They only create and wire; the scene owns the objects.
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/color.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
class UIRect;
struct Sprite;
enum class TextAnchor;
}  // namespace eng

namespace scenes::ui {

struct Place {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 position{0.0f};  // anchored position, canvas units
  glm::vec2 size{100.0f};    // size delta, canvas units
  glm::vec2 pivot{0.5f};
};

// Anchored at one point of the parent (0..1 each way).
Place At(glm::vec2 _anchor, glm::vec2 _position, glm::vec2 _size);
// Filling the parent.
Place Fill();

eng::UIRect* Element(const std::string& _name, eng::Transform* _parent, const Place& _place);
eng::Image* Picture(const std::string& _name, eng::Transform* _parent, const Place& _place, const std::string& _sprite,
                    eng::Color _color = eng::Color::White());
// A text whose content comes from the texts table entry `_key`, in the language in force.
eng::Text* Caption(const std::string& _name, eng::Transform* _parent, const Place& _place, const std::string& _key,
                   float _fontSize, eng::Color _color = eng::Color::White());
// Keeps `_text` on one line in every language: it shrinks (down to `_minSize`) instead of wrapping
// or running out of its box. Returns the text.
eng::Text* OneLine(eng::Text* _text, float _minSize);
// A text set by code.
eng::Text* Label(const std::string& _name, eng::Transform* _parent, const Place& _place, const std::string& _text,
                 float _fontSize, eng::Color _color = eng::Color::White());
// A rounded button with a caption (a texts-table key; empty: no caption) or an icon sprite.
eng::Button* TextButton(const std::string& _name, eng::Transform* _parent, const Place& _place,
                        const std::string& _panelSprite, const std::string& _key, float _fontSize = 64.0f);
eng::Button* IconButton(const std::string& _name, eng::Transform* _parent, const Place& _place,
                        const std::string& _panelSprite, const std::string& _iconSprite);

}  // namespace scenes::ui
