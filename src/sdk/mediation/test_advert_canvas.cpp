/*
 * Builds the advert's object tree once, then copies the network's state onto it each frame.
 * CreateTestAdvertCanvas makes the objects through the small helpers above it and stores refs to
 * the changing ones in the component, and Awake ties the two buttons to the network. Update then
 * advances the network and calls Refresh, which reads BannerView, FullScreen and Settings. The
 * component keeps no advert state of its own: a press only calls into the network, and the result
 * is seen at the next Refresh.
 */
#include "sdk/mediation/test_advert_canvas.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "sdk/mediation/mediation_sdk.h"

namespace sdk::mediation {
namespace {

const eng::Color INK = eng::Color::Hex(0x1E2A3A);
const eng::Color CARD = eng::Color::Hex(0xF4F6FA);
const eng::Color ACCENT = eng::Color::Hex(0x2E6FD8);

// On an axis where the two anchors differ the rect stretches with its parent and `_size` is added
// to that span, so a size of 0 there means exactly the parent's extent. Where they are equal,
// `_size` is the size itself.
eng::UIRect* Rect(const char* _name, eng::Transform* _parent, glm::vec2 _anchorMin, glm::vec2 _anchorMax,
                  glm::vec2 _position, glm::vec2 _size) {
  auto* r = eng::GameObject::Create(_name, _parent)->AddComponent<eng::UIRect>();
  r->anchorMin = _anchorMin;
  r->anchorMax = _anchorMax;
  r->anchoredPosition = _position;
  r->sizeDelta = _size;
  return r;
}

eng::Image* Panel(const char* _name, eng::Transform* _parent, glm::vec2 _anchorMin, glm::vec2 _anchorMax,
                  glm::vec2 _position, glm::vec2 _size, eng::Color _color) {
  auto* image = Rect(_name, _parent, _anchorMin, _anchorMax, _position, _size)->gameObject->AddComponent<eng::Image>();
  image->color = _color;
  return image;
}

eng::Text* Words(const char* _name, eng::Transform* _parent, glm::vec2 _anchor, glm::vec2 _position, glm::vec2 _size,
                 const std::string& _text, float _fontSize, eng::Color _color, bool _bold = true) {
  auto* t = Rect(_name, _parent, _anchor, _anchor, _position, _size)->gameObject->AddComponent<eng::Text>();
  t->text = _text;
  t->fontSize = _fontSize;
  t->bold = _bold;
  t->color = _color;
  t->alignment = eng::TextAnchor::MIDDLE_CENTER;
  return t;
}

}  // namespace

eng::GameObject* CreateTestAdvertCanvas() {
  eng::BuildScope scope;
  eng::GameObject* root = eng::GameObject::Create("(sdk) TestAdverts");
  root->AddComponent<eng::UIRect>();
  root->AddComponent<eng::Canvas>()->sortingOrder = ADVERT_SORTING_ORDER;
  // Awake reads closeButton and cardButton, which are assigned further down. It must run after
  // that, since its null checks would otherwise skip both listeners without a word.
  auto* view = root->AddComponent<TestAdvertCanvas>();
  eng::Transform* t = &root->transform;

  // The banner: a strip across the bottom; its colour is the background the game sets.
  eng::Image* strip = Panel("Banner", t, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, BANNER_HEIGHT * 0.5f}, {0.0f, BANNER_HEIGHT},
                            eng::Color::Black());
  view->banner = strip->GetComponent<eng::UIRect>();
  view->bannerBackground = strip;
  // 150 - 24 leaves the advert 126 units high, a margin of 12 above and below in which the game's
  // background colour shows.
  eng::Image* ad = Panel("Advert", &strip->gameObject->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                         {960.0f, BANNER_HEIGHT - 24.0f}, ACCENT);
  ad->raycastTarget = false;
  view->bannerText = Words("Text", &ad->gameObject->transform, {0.5f, 0.5f}, {0.0f, 0.0f}, {940.0f, 110.0f},
                           "Test banner", 46.0f, eng::Color::White());

  // The full-screen advert: everything under the dark layer is out of reach while it shows.
  eng::Image* shade = Panel("FullScreen", t, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
                            eng::Color(0.02f, 0.03f, 0.06f, 0.92f));
  view->fullScreen = shade->gameObject;
  eng::Transform* s = &shade->gameObject->transform;
  eng::Image* card = Panel("Card", s, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 60.0f}, {900.0f, 1240.0f}, CARD);
  view->cardButton = card->gameObject->AddComponent<eng::Button>();
  // A scale of 1 keeps the card at its size while pressed; the close button is its child and would
  // shrink along with it.
  view->cardButton->pressedScale = 1.0f;
  eng::Transform* c = &card->gameObject->transform;
  // Not a press target, so a tap on the stripe goes to the card behind it and counts as a click on
  // the advert.
  Panel("Stripe", c, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -90.0f}, {0.0f, 180.0f}, ACCENT)->raycastTarget = false;
  Words("Title", c, {0.5f, 1.0f}, {0.0f, -90.0f}, {860.0f, 150.0f}, "Test advert", 96.0f, eng::Color::White());
  view->kindText = Words("Kind", c, {0.5f, 0.5f}, {0.0f, 260.0f}, {860.0f, 120.0f}, "", 64.0f, INK);
  view->countdownText = Words("Countdown", c, {0.5f, 0.5f}, {0.0f, 60.0f}, {860.0f, 180.0f}, "", 120.0f, ACCENT);
  eng::Image* bar = Panel("Progress", c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -130.0f}, {720.0f, 56.0f},
                          eng::Color::Hex(0xD5DCE8));
  bar->raycastTarget = false;
  view->progress = bar->gameObject;
  eng::Image* fill = Panel("Fill", &bar->gameObject->transform, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
                           eng::Color::Hex(0x5BC46A));
  fill->raycastTarget = false;
  // As a filled image it keeps the full size of the bar, and fillAmount alone sets how much of its
  // width is drawn.
  fill->type = eng::Image::Type::FILLED;
  fill->fillMethod = eng::Image::FillMethod::HORIZONTAL;
  fill->fillAmount = 0.0f;
  view->progressFill = fill;
  eng::Image* close = Panel("Close", c, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 150.0f}, {520.0f, 150.0f}, INK);
  view->closeButton = close->gameObject->AddComponent<eng::Button>();
  Words("Caption", &close->gameObject->transform, {0.5f, 0.5f}, {0.0f, 0.0f}, {500.0f, 130.0f}, "Close", 64.0f,
        eng::Color::White());

  // Both parts start hidden; Refresh turns them on when the network's state calls for it.
  strip->gameObject->SetActive(false);
  shade->gameObject->SetActive(false);
  eng::KeepAcrossLoads(root);
  return root;
}

void TestAdvertCanvas::Awake() {
  // The button only passes the press on. Whether the advert may close is decided by the network,
  // which ignores the call while it cannot.
  if (eng::Button* b = closeButton.Get()) b->onClick.AddListener(this, [] { CloseFullScreen(); });
  if (eng::Button* b = cardButton.Get()) b->onClick.AddListener(this, [] { ClickFullScreen(); });
}

void TestAdvertCanvas::Update() {
  // Real time: an interstitial stops the game's clock, never the advert's own.
  Tick(eng::Time::unscaledDeltaTime);
  // After the tick, so that an advert opened or closed by it appears in its new state in this same
  // frame.
  Refresh();
}

void TestAdvertCanvas::Refresh() {
  const BannerState& b = BannerView();
  if (eng::UIRect* r = banner.Get()) {
    r->gameObject->SetActive(b.created && b.visible);
    // Above the safe area's bottom edge (or below its top one), in canvas units.
    auto* canvas = gameObject->GetComponent<eng::Canvas>();
    // Safe-area values are pixels and the strip is placed in canvas units, hence the division; the
    // lower limit keeps a zero scale from dividing by zero.
    const float scale = canvas ? std::max(canvas->ScaleFactor(), 1e-6f) : 1.0f;
    const float bottomInset = eng::Screen::safeArea.y / scale;
    // The safe area is measured from the bottom of the screen, so the top inset is what remains
    // above it. With a height of 2400, y = 60 and a safe height of 2220 that is 120 pixels, or 240
    // units at scale 0.5.
    const float topInset =
        (static_cast<float>(eng::Screen::height) - eng::Screen::safeArea.y - eng::Screen::safeArea.height) / scale;
    const bool top = b.position == BannerPosition::TOP_CENTER;
    // Both anchors move to the same edge while x still spans 0 to 1, so the strip keeps its full
    // width. The position is that of its centre, hence the half height: a bottom inset of 120
    // units gives 120 + 75 = 195.
    r->anchorMin = {0.0f, top ? 1.0f : 0.0f};
    r->anchorMax = {1.0f, top ? 1.0f : 0.0f};
    r->anchoredPosition = {0.0f, top ? -topInset - BANNER_HEIGHT * 0.5f : bottomInset + BANNER_HEIGHT * 0.5f};
  }
  if (eng::Image* bg = bannerBackground.Get()) bg->color = b.background;
  if (eng::Text* text = bannerText.Get())
    text->text = b.loaded ? fmt::format("Test banner  ·  {}", b.unitId) : std::string();

  const FullScreenState& f = FullScreen();
  const bool showing = f.kind != AdKind::NONE;
  if (eng::GameObject* go = fullScreen.Get()) go->SetActive(showing);
  // The texts and the bar keep their last values while hidden; they are written again below before
  // the next advert is seen.
  if (!showing) return;
  const NetworkSettings& s = Settings();
  const bool rewarded = f.kind == AdKind::REWARDED;
  if (eng::Text* k = kindText.Get()) k->text = rewarded ? "Rewarded video" : "Interstitial";
  if (eng::GameObject* p = progress.Get()) p->SetActive(rewarded);
  if (eng::Image* fill = progressFill.Get())
    fill->fillAmount = rewarded ? static_cast<float>(std::clamp(f.shownFor / s.rewardedLength, 0.0, 1.0)) : 0.0f;
  if (eng::Text* t = countdownText.Get()) {
    // Rounded up when shown, so the count does not reach 0 while time is left: an interstitial on
    // screen for 0.7 of its 2 seconds has 1.3 left and reads "Close in 2". The switch to the final
    // wording follows the network's flags, not this number.
    const double left = (rewarded ? s.rewardedLength : s.interstitialCloseAfter) - f.shownFor;
    if (rewarded)
      t->text = f.watchedToEnd ? std::string("Reward earned") : fmt::format("Reward in {}", static_cast<int>(std::ceil(left)));
    else
      t->text = f.canClose ? std::string("You may close") : fmt::format("Close in {}", static_cast<int>(std::ceil(left)));
  }
  if (eng::Button* close = closeButton.Get()) close->interactable = f.canClose;
}

}  // namespace sdk::mediation
