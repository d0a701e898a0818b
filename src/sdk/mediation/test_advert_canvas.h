#pragma once
// What the desktop test-advert network draws: its own UI canvas above every other one, holding the
// banner strip and the full-screen advert (a dark layer that takes every press, so nothing under
// it can be touched, and a card with the advert's countdown and its close button). It also drives
// the network: each frame it advances it by the frame's real time and delivers its events, then
// shows the network's state. Mouse and touch reach its buttons like any other button.
//
// The network creates the canvas when it first needs it and keeps it across scene loads.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
class UIRect;
}  // namespace eng

namespace sdk::mediation {

// Above the game's canvases (theirs stay at 0..99).
inline constexpr int ADVERT_SORTING_ORDER = 1000;
// Height of the banner strip in canvas units (1080 x 1920 reference), above the safe area's
// bottom edge. Screens keep their buttons out of this band.
inline constexpr float BANNER_HEIGHT = 150.0f;

class TestAdvertCanvas : public eng::Component {
 public:
  // Built by CreateTestAdvertCanvas.
  eng::Ref<eng::UIRect> banner;
  eng::Ref<eng::Image> bannerBackground;
  eng::Ref<eng::Text> bannerText;
  eng::Ref<eng::GameObject> fullScreen;
  eng::Ref<eng::Text> kindText;
  eng::Ref<eng::Text> countdownText;
  eng::Ref<eng::GameObject> progress;
  eng::Ref<eng::Image> progressFill;
  eng::Ref<eng::Button> closeButton;
  eng::Ref<eng::Button> cardButton;  // the advert itself: a tap is a click

  void Awake() override;
  void Update() override;

  // Shows the network's state without advancing it (tests, and every frame after the tick).
  void Refresh();
};

// Builds the canvas on a new object kept across scene loads. The network calls it.
eng::GameObject* CreateTestAdvertCanvas();

}  // namespace sdk::mediation
