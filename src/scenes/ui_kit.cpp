/*
 * Builds interface elements in layers, each builder resting on the one below. A Place becomes an
 * object with a rectangle in Element, Picture and Label add an image or a text to it, and Caption,
 * TextButton and IconButton combine those. Objects go under the given parent, and the returned
 * component is how a caller adjusts the result or reaches its object to hang children on it.
 */
#include "scenes/ui_kit.h"

#include <algorithm>

#include "content/texts/game_texts.h"
#include "core/localizations.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace scenes::ui {

namespace {
// Compared with the weighted brightness in Label: white gives 0.299 + 0.587 + 0.114 = 1.0 and gets
// the outline, a mid grey of 0.5 gives 0.5 and does not.
constexpr float LIGHT_TEXT_LUMINANCE = 0.6f;
constexpr eng::Color LIGHT_TEXT_OUTLINE{0.1f, 0.13f, 0.22f, 0.8f};
constexpr float LIGHT_TEXT_OUTLINE_WIDTH = 5.0f;  // canvas units (1080 wide): about 2.5 px at 540
constexpr eng::Color LIGHT_TEXT_SHADOW{0.0f, 0.0f, 0.0f, 0.35f};
constexpr glm::vec2 LIGHT_TEXT_SHADOW_OFFSET{0.0f, -8.0f};
}  // namespace

Place At(glm::vec2 _anchor, glm::vec2 _position, glm::vec2 _size) {
  // Equal anchors make the size delta the real size, and the middle pivot makes the position the
  // centre. At({0.5, 0}, {0, 250}, {960, 150}) spans 175 to 325 units above the parent's bottom
  // edge.
  return Place{_anchor, _anchor, _position, _size, glm::vec2(0.5f)};
}

// The anchors sit on opposite corners, so a zero size delta means exactly the parent's size.
Place Fill() { return Place{glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.5f)}; }

eng::UIRect* Element(const std::string& _name, eng::Transform* _parent, const Place& _place) {
  eng::GameObject* go = eng::GameObject::Create(_name, _parent);
  auto* r = go->AddComponent<eng::UIRect>();
  r->anchorMin = _place.anchorMin;
  r->anchorMax = _place.anchorMax;
  r->anchoredPosition = _place.position;
  r->sizeDelta = _place.size;
  r->pivot = _place.pivot;
  return r;
}

eng::Image* Picture(const std::string& _name, eng::Transform* _parent, const Place& _place, const std::string& _sprite,
                    eng::Color _color) {
  eng::UIRect* r = Element(_name, _parent, _place);
  auto* image = r->gameObject->AddComponent<eng::Image>();
  image->sprite = _sprite.empty() ? nullptr : eng::Sprites::Get(_sprite);
  // A sprite with a border is drawn sliced, so its corners keep their shape when a panel is
  // stretched.
  if (image->sprite && image->sprite->border != glm::vec4(0.0f)) image->type = eng::Image::Type::SLICED;
  image->color = _color;
  return image;
}

eng::Text* Label(const std::string& _name, eng::Transform* _parent, const Place& _place, const std::string& _text,
                 float _fontSize, eng::Color _color) {
  eng::UIRect* r = Element(_name, _parent, _place);
  auto* t = r->gameObject->AddComponent<eng::Text>();
  t->text = _text;
  t->fontSize = _fontSize;
  t->bold = true;
  t->color = _color;
  t->alignment = eng::TextAnchor::MIDDLE_CENTER;
  t->shadowColor = eng::Color(0.0f, 0.0f, 0.0f, 0.25f);
  // Light letters may sit over any of the environments (snow included) or a bright button: a
  // dark border and a firmer shadow keep them readable on all of them.
  if (0.299f * _color.r + 0.587f * _color.g + 0.114f * _color.b > LIGHT_TEXT_LUMINANCE) {
    t->outlineColor = LIGHT_TEXT_OUTLINE;
    t->outlineWidth = LIGHT_TEXT_OUTLINE_WIDTH;
    t->shadowColor = LIGHT_TEXT_SHADOW;
    t->shadowOffset = LIGHT_TEXT_SHADOW_OFFSET;
  }
  return t;
}

eng::Text* Caption(const std::string& _name, eng::Transform* _parent, const Place& _place, const std::string& _key,
                   float _fontSize, eng::Color _color) {
  // The label starts blank because the words come from the Localizations component, which holds
  // both languages.
  eng::Text* t = Label(_name, _parent, _place, "", _fontSize, _color);
  auto* loc = t->gameObject->AddComponent<core::Localizations>();
  if (const auto* entry = content::texts::FindText(_key)) {
    loc->rusText = entry->rusText;
    loc->engText = entry->engText;
  } else {
    // A mistyped key shows the key itself rather than nothing.
    loc->rusText = loc->engText = _key;
  }
  return t;
}

eng::Text* OneLine(eng::Text* _text, float _minSize) {
  _text->wrap = false;
  _text->bestFit = true;
  // The present font size becomes the upper limit, so set it before calling. The lower limit is
  // capped to it: size 40 with a minimum of 60 gives 40 to 40, not an inverted range.
  _text->bestFitMaxSize = _text->fontSize;
  _text->bestFitMinSize = std::min(_minSize, _text->fontSize);
  return _text;
}

eng::Button* TextButton(const std::string& _name, eng::Transform* _parent, const Place& _place,
                        const std::string& _panelSprite, const std::string& _key, float _fontSize) {
  eng::Image* panel = Picture(_name, _parent, _place, _panelSprite);
  auto* button = panel->gameObject->AddComponent<eng::Button>();
  if (!_key.empty()) Caption("Caption", &panel->gameObject->transform, Fill(), _key, _fontSize);
  return button;
}

eng::Button* IconButton(const std::string& _name, eng::Transform* _parent, const Place& _place,
                        const std::string& _panelSprite, const std::string& _iconSprite) {
  eng::Image* panel = Picture(_name, _parent, _place, _panelSprite);
  auto* button = panel->gameObject->AddComponent<eng::Button>();
  // The icon takes 62% of the button, so 140 units give 86.8. This needs a place anchored at a
  // point: with Fill() the size is zero, and so is the icon.
  eng::Image* icon = Picture("Icon", &panel->gameObject->transform, At({0.5f, 0.5f}, {0, 0}, _place.size * 0.62f),
                             _iconSprite);
  icon->preserveAspect = true;
  // Taps on the icon must reach the panel, which carries the button.
  icon->raycastTarget = false;
  return button;
}

}  // namespace scenes::ui
