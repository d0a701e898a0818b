/*
 * Builds a two-screen interface entirely from code and then plays it in a loop until the user
 * presses one of its buttons. Under the manager's object come the backdrop, the screens, the
 * shared top bar, the blackout, the windows and the notification, in that order, since later
 * siblings are drawn over earlier ones. The manager receives references to these pieces and does
 * the showing and hiding; the states passed with a screen reach the bar elements through its
 * events. DemoDirector steps through the round by counting updates, and the buttons make similar
 * manager calls after switching the director off. PageSnap handles the shop's pages by itself, for
 * fingers and script alike.
 */
#include "scenes/demo_ui.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/sounds/game_sounds.h"
#include "content/sprites/sprite_painter.h"
#include "content/texts/game_texts.h"
#include "core/audio_manager.h"
#include "core/localization_base.h"
#include "core/localization_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "scenes/ui_kit.h"
#include "ui/notification.h"
#include "ui/screen_background.h"
#include "ui/ui_default_animation.h"
#include "ui/ui_manager.h"
#include "ui/ui_override_animation.h"
#include "ui/utilit_close_window.h"

namespace scenes {
namespace {
using eng::Color;
using eng::GameObject;
using eng::Transform;
using Lumo::UI::UIManager;
using namespace scenes::ui;
using Show = UIManager::ElementState::EnTypeShow;

// ---- look -------------------------------------------------------------------------------------
const Color BASE_COLOR = Color::Hex(0x1B2450);      // under everything: the bottom of each gradient
const Color HOME_TINT = Color::Hex(0x4FB3F6);       // main screen background, top
const Color SHOP_TINT = Color::Hex(0xB07CF0);       // second screen background, top
const Color BLACKOUT_COLOR = Color(0.04f, 0.05f, 0.12f, 0.66f);
const Color TEXT_DARK = Color::Hex(0x2B3A55);
const Color TEXT_MUTED = Color::Hex(0x7D8AA3);
const Color ROW_TINT = Color::Hex(0xEEF2F8);
const Color DOT_ON = Color::Hex(0xFFFFFF);
const Color DOT_OFF = Color(1.0f, 1.0f, 1.0f, 0.35f);
constexpr float PAGE_WIDTH = 1080.0f;
// Must stay at 2 or more, because PageSnap divides by PAGE_COUNT - 1. The builder adds the cards
// by hand and centres the dots for three, so a change here needs changes there too.
constexpr int PAGE_COUNT = 3;
constexpr float PAGE_SNAP_SECONDS = 0.45f;
constexpr float NOTIFICATION_SECONDS = 2.0f;
// The panel's scale when fully hidden; the pop clips run between this and 1.
constexpr float POP_FROM_SCALE = 0.82f;
constexpr int DEMO_MONEY = 1250;

// A screen or window: a full-canvas element with a canvas group, hidden until the manager shows it.
GameObject* Hidden(const std::string& _name, Transform* _parent) {
  // Starting both transparent and inactive lets the first fade begin from nothing, without a flash
  // of the finished screen while the rest is being built.
  eng::UIRect* r = Element(_name, _parent, Fill());
  r->gameObject->AddComponent<eng::CanvasGroup>()->alpha = 0.0f;
  r->gameObject->SetActive(false);
  return r->gameObject;
}

// A top-bar element that follows the element state the manager raises with each screen: shown
// unless the state is absent or HIDE, faded like a screen. Subscribed by the builder, since the
// element starts hidden and would wake only when first shown.
class BarElement : public eng::Component {
 public:
  // Selects which of the manager's three view events the element listens to.
  enum class Slot { BACK, MONEY, SETTINGS };

  // Has to be given the manager before any screen is shown, or the element misses that screen's
  // state. The subscription names this component as its owner.
  void Listen(UIManager* _manager, Slot _slot) {
    manager = _manager;
    auto apply = [this](UIManager::State _state) { Apply(_state); };
    switch (_slot) {
      case Slot::BACK: _manager->OnChangeViewBack.Subscribe(this, apply); break;
      case Slot::MONEY: _manager->OnChangeViewMoney.Subscribe(this, apply); break;
      case Slot::SETTINGS: _manager->OnChangeViewSettings.Subscribe(this, apply); break;
    }
  }

 private:
  void Apply(const UIManager::State& _state) {
    // A null state counts as hidden, so a screen that passes nothing for this element makes it
    // fade out.
    const bool show = _state && _state->ShowType != Show::HIDE;
    if (UIManager* m = manager.Get())
      if (auto* fades = m->DefaultAnimation()) fades->AddProcessOfNecessity(gameObject, show, UIManager::EnTypeUI::SCREEN);
  }
  // Looked up again on each event, so an event that arrives once the manager is gone does nothing.
  eng::Ref<UIManager> manager;
};

// Snaps the scroll area to the nearest page when the finger lets go and lights that page's dot.
class PageSnap : public eng::Component, public eng::BeginDragHandler, public eng::EndDragHandler {
 public:
  // In page order: the entry at index i lights up for page i. Entries whose image is gone are
  // skipped.
  std::vector<eng::Ref<eng::Image>> dots;

  // Slides to page `_index` (0-based) in real time.
  void GoTo(int _index) {
    eng::ScrollArea* area = Area();
    if (!area) return;
    // Leftover scrolling speed and an earlier slide would both keep writing the position, so both
    // are stopped before the new slide starts.
    area->StopMovement();
    eng::Tweens::Kill(gameObject);
    // The scroll position runs from 0 to 1 over all pages, so three pages rest at 0, 0.5 and 1. An
    // index out of range goes to the first or last page.
    const float target = static_cast<float>(std::clamp(_index, 0, PAGE_COUNT - 1)) / (PAGE_COUNT - 1);
    eng::Tweens::To<float>(
        gameObject, [area] { return area->GetHorizontalNormalizedPosition(); },
        [area](float _v) {
          // Repeated on each step, so that the scroll area's own movement cannot build up against
          // the slide.
          area->StopMovement();
          area->SetHorizontalNormalizedPosition(_v);
        },
        target, PAGE_SNAP_SECONDS)
        .SetEase(eng::Ease::OUT_CUBIC)
        .SetUpdate(true);
  }
  // Rounds the position to a page: 0.2 gives 0.4 and page 0, 0.3 gives 0.6 and page 1. A position
  // pulled beyond the ends is not limited here; GoTo clamps it. Without a scroll area the answer
  // is page 0.
  int Nearest() const {
    const eng::ScrollArea* area = Area();
    return area ? static_cast<int>(std::lround(area->GetHorizontalNormalizedPosition() * (PAGE_COUNT - 1))) : 0;
  }

  // Ends a running slide so that it does not pull against the finger.
  void OnBeginDrag(const eng::PointerEventData&) override { eng::Tweens::Kill(gameObject); }
  void OnEndDrag(const eng::PointerEventData&) override { GoTo(Nearest()); }
  void LateUpdate() override {
    // Read from the actual position on each frame, so the dots follow a drag, a slide and the
    // script without being told about any of them.
    const int lit = Nearest();
    for (size_t i = 0; i < dots.size(); ++i)
      if (eng::Image* d = dots[i].Get()) d->color = static_cast<int>(i) == lit ? DOT_ON : DOT_OFF;
  }

 private:
  eng::ScrollArea* Area() const { return GetComponent<eng::ScrollArea>(); }
};

// Plays the demo's round, one change every second or so, until a finger takes over.
class DemoDirector : public eng::Component {
 public:
  // A copy taken when the builder has filled in everything; later changes to the caller's DemoUi
  // do not reach it.
  DemoUi ui;
  eng::Ref<PageSnap> snap;
  const eng::Sprite* icon = nullptr;
  bool scripted = true;

  // One way: nothing sets the flag back, so the round stays stopped from the first button press
  // on.
  void TakeOver() { scripted = false; }

  void Update() override {
    if (!scripted) return;
    // Counts updates, not seconds, so the pace of the round follows the frame rate. The first
    // update sees frame 1.
    ++frame;
    using T = DemoUiTimeline;
    switch (frame) {
      case T::SHOP:
        // The same states as the Play button passes, so the script and a tap lead to the same top
        // bar.
        UIManager::ShowScreen(ui.shopScreen, std::make_shared<UIManager::ElementState>()->SetShow(Show::SHOW),
                              std::make_shared<UIManager::ElementState>()->SetShow(Show::SHOW),
                              std::make_shared<UIManager::ElementState>()->SetShow(Show::HIDE), nullptr);
        break;
      case T::PAGE:
        if (PageSnap* s = snap.Get()) s->GoTo(1);
        break;
      case T::SETTINGS: UIManager::ShowWindow(ui.settingsWindow); break;
      case T::LANGUAGE: UIManager::ShowWindow(ui.languageWindow); break;
      case T::NOTIFY:
        // If the table has no entry, the key itself is shown, which is readable English.
        UIManager::ShowNotification(core::LocalizationBase::GetTranslate("Excellent!").value_or("Excellent!"), icon);
        break;
      case T::CLOSE_LANGUAGE:
      // Both closing steps make the same call: the windows were opened one after the other, and
      // each call takes one step back.
      case T::CLOSE_SETTINGS: UIManager::HideWindow(); break;
      case T::HOME:
        UIManager::BackToMainScreen();
        // Rewinds the shop on leaving, so the next round opens it on its first page again.
        if (PageSnap* s = snap.Get()) s->GoTo(0);
        break;
      // Jumps back to shortly before the shop step: counting on from SHOP - 20, the shop opens
      // again 20 updates later. The longer wait at the very start is not repeated.
      case T::ROUND: frame = T::SHOP - 20; break;
      default: break;
    }
  }

 private:
  int frame = 0;
};

// The language window's own show and hide clips: a pop in scale with the alpha, one second long
// at speed 1 (the manager's "speed" of 1 / duration makes it last the window's duration).
void AddPopAnimator(GameObject* _window, const std::string& _panel) {
  // With this component the window plays its own clips in place of the shared fade. It must hear
  // when a clip has finished, which is what the end events below are for.
  auto* custom = _window->AddComponent<Lumo::UI::UIOverrideAnimation>();
  auto* animator = _window->AddComponent<eng::Animator>();
  // Keeps the window moving even when game time is slowed or stopped.
  animator->updateMode = eng::AnimatorUpdateMode::UNSCALED_TIME;
  // The clips hold this reference and not a bare pointer, so an end event that fires after the
  // component is gone does nothing.
  eng::Ref<Lumo::UI::UIOverrideAnimation> owner(custom);
  auto done = [owner] {
    if (auto* c = owner.Get()) c->AnimationComplete();
  };
  // Shared by all three clips: 0 is hidden and 1 is fully shown. At 0.5 the scale is 0.91 and the
  // alpha 0.8; the alpha is full from 0.625 on. It is clamped because the show clip goes past 1,
  // while the scale is left free to overshoot.
  auto pose = [_panel](eng::AnimatorPose& _p, float _shown) {
    const float s = POP_FROM_SCALE + (1.0f - POP_FROM_SCALE) * _shown;
    _p.SetLocalScale(_panel, glm::vec3(s, s, 1.0f));
    _p.SetFloat("", "alpha", std::clamp(_shown * 1.6f, 0.0f, 1.0f));
  };
  auto hidden = std::make_shared<eng::AnimatorClip>("Hidden", 0.0f, false, [pose](eng::AnimatorPose& _p, float) {
    pose(_p, 0.0f);
  });
  auto show = std::make_shared<eng::AnimatorClip>("Show", 1.0f, false, [pose](eng::AnimatorPose& _p, float _t) {
    // A little overshoot on the way in reads as a pop rather than a zoom.
    const float back = 1.0f + 2.2f * std::pow(_t - 1.0f, 3.0f) + 1.2f * std::pow(_t - 1.0f, 2.0f);
    // The curve starts at 1 - 2.2 + 1.2 = 0, peaks near 1.05 at about 0.64 of the clip and settles
    // at exactly 1. The panel's scale therefore tops out near 1.01 before it comes to rest.
    pose(_p, back);
  });
  show->AddEvent(1.0f, done);
  auto hide = std::make_shared<eng::AnimatorClip>("Hide", 1.0f, false, [pose](eng::AnimatorPose& _p, float _t) {
    // Starts slowly and speeds up: halfway through, the value is still 0.75, giving a scale of
    // 0.955 and full alpha. It ends at 0, the same pose as the Hidden clip.
    pose(_p, 1.0f - _t * _t);
  });
  hide->AddEvent(1.0f, done);

  auto controller = std::make_shared<eng::AnimatorController>();
  // These names are repeated as plain strings in the states and transitions below, so a renamed
  // parameter has to be changed in both places.
  controller->AddFloat("speed", 1.0f).AddTrigger("show").AddTrigger("hide");
  controller->AddState("Hidden", hidden);
  controller->AddState("Show", show).speedParameter = "speed";
  controller->AddState("Hide", hide).speedParameter = "speed";
  // Allowed from every state, so a window can be reopened while it is still closing, or closed
  // while it is still opening. No transition leads back to Hidden; a closed window simply rests at
  // the end of Hide.
  controller->AddTransitionFromEveryState("Show").OnTrigger("show");
  controller->AddTransitionFromEveryState("Hide").OnTrigger("hide");
  // The clips only produce a number called "alpha"; this binding writes it into the canvas group,
  // and without it the panel would scale but not fade.
  controller->BindFloat("alpha", [](GameObject& _o, float _a) {
    if (auto* g = _o.GetComponent<eng::CanvasGroup>()) g->alpha = _a;
  });
  animator->SetController(controller);
}

eng::Text* Line(const std::string& _name, Transform* _parent, const Place& _place, const std::string& _text,
                float _size, Color _color, eng::TextAnchor _align = eng::TextAnchor::MIDDLE_CENTER) {
  eng::Text* t = Label(_name, _parent, _place, _text, _size, _color);
  t->alignment = _align;
  // A fully transparent shadow switches off the one Label sets up.
  t->shadowColor = Color(0, 0, 0, 0);
  return t;
}

// A window panel with its title and a close button; returns the panel.
eng::Image* WindowPanel(GameObject* _window, glm::vec2 _size, const std::string& _title, bool _titleIsKey,
                        float _titleSize = 72.0f) {
  Transform* w = &_window->transform;
  // The name matters: AddPopAnimator is given "Panel" as the path of the child it scales, so
  // renaming it here would leave the pop without a target.
  eng::Image* panel = Picture("Panel", w, At({0.5f, 0.5f}, {0, -20}, _size), "panel_white");
  Transform* p = &panel->gameObject->transform;
  eng::Image* ribbon = Picture("Ribbon", p, At({0.5f, 1.0f}, {0, 0}, {_size.x - 240.0f, 150}), "button_blue");
  // A key such as "Settings" goes through the texts table; a title already written in two
  // languages is shown as it stands.
  if (_titleIsKey)
    Caption("Title", &ribbon->gameObject->transform, Fill(), _title, _titleSize);
  else
    Label("Title", &ribbon->gameObject->transform, Fill(), _title, _titleSize);
  eng::Button* close = IconButton("Close", p, At({1.0f, 1.0f}, {-20, -20}, {130, 130}), "button_red", "cross");
  // Placed on the window itself and not on the button, because the builder later fetches it from
  // the window to listen for its close event.
  auto* closer = _window->AddComponent<Lumo::UI::UtilitCloseWindow>();
  closer->buttonCloseWindow = eng::Ref<eng::Button>(close);
  return panel;
}

// One row of the settings window: an icon, a caption from the texts table, a switch-like badge.
void SettingsRow(Transform* _panel, int _row, const std::string& _icon, const std::string& _key, bool _on) {
  // Rows are 170 apart and 140 high, which leaves gaps of 30: the first three sit at -260, -430
  // and -600 from the panel's top.
  const float y = -260.0f - _row * 170.0f;
  eng::Image* row = Picture("Row" + std::to_string(_row), _panel, At({0.5f, 1.0f}, {0, y}, {780, 140}), "panel_white",
                            ROW_TINT);
  Transform* r = &row->gameObject->transform;
  eng::Image* badge = Picture("Icon", r, At({0.0f, 0.5f}, {85, 0}, {104, 104}), "button_blue");
  eng::Image* glyph = Picture("Glyph", &badge->gameObject->transform, At({0.5f, 0.5f}, {0, 0}, {66, 66}), _icon);
  glyph->preserveAspect = true;
  eng::Text* caption = Caption("Caption", r, At({0.0f, 0.5f}, {400, 0}, {420, 110}), _key, 60.0f, TEXT_DARK);
  caption->alignment = eng::TextAnchor::MIDDLE_LEFT;
  caption->shadowColor = Color(0, 0, 0, 0);
  // Only a picture of a switch: the state is fixed when the row is built. Below, the knob is
  // anchored to the right end when on and to the left end when off, 38 units in.
  eng::Image* toggle = Picture("Switch", r, At({1.0f, 0.5f}, {-100, 0}, {150, 84}), _on ? "button_green" : "button_grey");
  Picture("Knob", &toggle->gameObject->transform, At({_on ? 1.0f : 0.0f, 0.5f}, {_on ? -38.0f : 38.0f, 0}, {60, 60}),
          "circle");
}

// One page of the second screen's scroll area: a card with a picture, a caption and a price.
void PageCard(Transform* _content, int _index, const std::string& _sprite, const std::string& _key, int _price) {
  // Centres are measured from the content's left edge: 540, 1620 and 2700 for the three pages, one
  // page width apart.
  eng::UIRect* page = Element("Page" + std::to_string(_index), _content,
                              Place{{0.0f, 0.5f}, {0.0f, 0.5f}, {PAGE_WIDTH * (_index + 0.5f), 0}, {PAGE_WIDTH, 960}});
  eng::Image* card = Picture("Card", &page->gameObject->transform, At({0.5f, 0.5f}, {0, 0}, {760, 900}), "panel_white");
  Transform* c = &card->gameObject->transform;
  eng::Image* halo = Picture("Halo", c, At({0.5f, 0.62f}, {0, 0}, {460, 460}), "circle", Color::Hex(0xF1E9FF));
  // The halo and the picture let the pointer through, so a drag that begins on them still reaches
  // what lies behind.
  halo->raycastTarget = false;
  eng::Image* art = Picture("Art", c, At({0.5f, 0.62f}, {0, 0}, {360, 360}), _sprite);
  art->preserveAspect = true;
  art->raycastTarget = false;
  eng::Text* caption = Caption("Caption", c, At({0.5f, 0.0f}, {0, 300}, {680, 110}), _key, 62.0f, TEXT_DARK);
  caption->shadowColor = Color(0, 0, 0, 0);
  eng::Image* buy = Picture("Price", c, At({0.5f, 0.0f}, {0, 130}, {420, 140}), "button_green");
  Picture("Coin", &buy->gameObject->transform, At({0.0f, 0.5f}, {90, 0}, {90, 90}), "coin");
  Label("Amount", &buy->gameObject->transform, At({0.5f, 0.5f}, {40, 0}, {240, 110}), std::to_string(_price), 68.0f);
}

}  // namespace

DemoUi BuildDemoUi() {
  // Comes first because the pictures below ask for their sprites by name.
  content::PaintSprites();
  DemoUi out;

  // The services the framework leans on: texts for the captions, the tap sound of close buttons.
  GameObject* services = GameObject::Create("Services");
  // The table has to be filled before the first lookup, which the level label makes while the main
  // screen is being built.
  services->AddComponent<core::LocalizationBase>()->elements = content::texts::GameTexts();
  services->AddComponent<core::LocalizationManager>();
  content::sounds::AssignGameSounds(*services->AddComponent<Lumo::Audio::AudioManager>());

  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<eng::UIRect>();
  out.canvas = canvasObject->AddComponent<eng::Canvas>();
  Transform* canvas = &canvasObject->transform;
  Picture("Base", canvas, Fill(), "", BASE_COLOR)->raycastTarget = false;

  // The manager's object: the main canvas group that transitions lock, the fades, the manager.
  GameObject* managerObject = Element("Screens", canvas, Fill())->gameObject;
  managerObject->AddComponent<eng::CanvasGroup>();
  managerObject->AddComponent<Lumo::UI::UIDefaultAnimation>();
  out.manager = managerObject->AddComponent<UIManager>();
  out.manager->timeNotification = NOTIFICATION_SECONDS;
  Transform* screens = &managerObject->transform;

  // One backdrop serves both screens; the ScreenBackground on each screen holds the sprite and
  // tint that belong to it.
  eng::Image* background = Picture("Background", screens, Fill(), "gradient");
  background->raycastTarget = false;
  background->gameObject->AddComponent<eng::CanvasGroup>()->alpha = 0.0f;
  background->gameObject->SetActive(false);

  // ---- main screen: the title, the level, a big ball, the way on ----
  out.mainScreen = Hidden("MainScreen", screens);
  Transform* ms = &out.mainScreen->transform;
  auto* homeLook = out.mainScreen->AddComponent<Lumo::UI::ScreenBackground>();
  homeLook->sprite = eng::Sprites::Get("gradient");
  homeLook->color = HOME_TINT;
  Label("Title", ms, At({0.5f, 0.8f}, {0, 0}, {1000, 200}), "RICOCHET", 150.0f);
  // Translated once, here, and joined with the number into plain text.
  Label("Level", ms, At({0.5f, 0.8f}, {0, -150}, {900, 110}),
        core::LocalizationBase::GetTranslate("Level").value_or("Level") + " 7", 72.0f, Color(1, 1, 1, 0.9f));
  Picture("Ring", ms, At({0.5f, 0.5f}, {0, 0}, {520, 520}), "ring", Color(1, 1, 1, 0.35f))->raycastTarget = false;
  Picture("Ball", ms, At({0.5f, 0.5f}, {0, 0}, {300, 300}), "circle", Color::Hex(0xFFF3D6))->raycastTarget = false;
  Picture("Star", ms, At({0.5f, 0.5f}, {0, 0}, {170, 170}), "star_filled")->raycastTarget = false;
  eng::Button* play = TextButton("Play", ms, At({0.5f, 0.0f}, {0, 420}, {620, 170}), "button_green", "Continue", 72.0f);
  Caption("Hint", ms, At({0.5f, 0.0f}, {0, 220}, {960, 170}), "Drag to aim, release to shoot", 54.0f);

  // ---- second screen: a shop of pages in a scroll area ----
  out.shopScreen = Hidden("ShopScreen", screens);
  Transform* ss = &out.shopScreen->transform;
  auto* shopLook = out.shopScreen->AddComponent<Lumo::UI::ScreenBackground>();
  shopLook->sprite = eng::Sprites::Get("gradient");
  shopLook->color = SHOP_TINT;
  Caption("Title", ss, At({0.5f, 1.0f}, {0, -300}, {900, 150}), "Shop", 110.0f);
  eng::UIRect* viewport = Element("Pages", ss, At({0.5f, 0.5f}, {0, -20}, {PAGE_WIDTH, 980}));
  // Cuts off the neighbouring pages, since the content is three pages wide and the opening only
  // one.
  viewport->gameObject->AddComponent<eng::RectMask>();
  auto* hit = viewport->gameObject->AddComponent<eng::Image>();  // takes the drags between the cards
  hit->color = Color(1, 1, 1, 0);
  // The pivot at the left edge puts page 0 in view at position 0. The content is 3240 wide in a
  // view of 1080, so it travels 2160, and one page is half of that: the 0.5 that PageSnap aims
  // for.
  eng::UIRect* content = Element("Content", viewport->transform,
                                 Place{{0.0f, 0.5f}, {0.0f, 0.5f}, {0, 0}, {PAGE_WIDTH * PAGE_COUNT, 980}, {0.0f, 0.5f}});
  PageCard(content->transform, 0, "chest", "Random skin", 500);
  PageCard(content->transform, 1, "coin", "Free coins", 100);
  PageCard(content->transform, 2, "star_filled", "Unlocks at a level", 900);
  out.pages = viewport->gameObject->AddComponent<eng::ScrollArea>();
  out.pages->content = eng::Ref<eng::UIRect>(content);
  auto* snap = viewport->gameObject->AddComponent<PageSnap>();
  // Places the dots at -70, 0 and 70 around the middle and stores them in page order, as PageSnap
  // expects.
  for (int i = 0; i < PAGE_COUNT; ++i)
    snap->dots.push_back(eng::Ref<eng::Image>(
        Picture("Dot" + std::to_string(i), ss, At({0.5f, 0.0f}, {(i - 1) * 70.0f, 330}, {36, 36}), "circle", DOT_OFF)));

  // ---- the shared top bar, shown per screen through the element states ----
  auto bar = [&](GameObject* _go, BarElement::Slot _slot) {
    // The group is what the fade works on, and alpha 0 gives the first fade its starting point.
    _go->AddComponent<eng::CanvasGroup>()->alpha = 0.0f;
    _go->AddComponent<BarElement>()->Listen(out.manager, _slot);
    _go->SetActive(false);
  };
  eng::Button* back = IconButton("Back", screens, At({0.0f, 1.0f}, {110, -110}, {140, 140}), "button_white", "back");
  bar(back->gameObject, BarElement::Slot::BACK);
  eng::Image* money = Picture("Money", screens, At({1.0f, 1.0f}, {-220, -110}, {360, 120}), "panel_white");
  Picture("Coin", &money->gameObject->transform, At({0.0f, 0.5f}, {60, 0}, {100, 100}), "coin");
  Line("Count", &money->gameObject->transform, At({0.5f, 0.5f}, {40, 0}, {240, 100}), std::to_string(DEMO_MONEY), 64.0f,
       TEXT_DARK);
  bar(money->gameObject, BarElement::Slot::MONEY);
  // Shares the top right corner with the money panel and overlaps it, so a screen's states should
  // not show both at once.
  eng::Button* gear = IconButton("Settings", screens, At({1.0f, 1.0f}, {-110, -110}, {140, 140}), "button_white", "gear");
  // Takes the button's first child to be its glyph, so this relies on IconButton creating the icon
  // first; with no children at all, front() would be undefined.
  if (auto* icon = gear->gameObject->transform.Children().front()->gameObject->GetComponent<eng::Image>())
    icon->color = Color::Hex(0x5A6B8C);
  bar(gear->gameObject, BarElement::Slot::SETTINGS);

  // ---- the blackout and the windows ----
  eng::Image* blackout = Picture("Blackout", screens, Fill(), "", BLACKOUT_COLOR);
  blackout->gameObject->AddComponent<eng::CanvasGroup>()->alpha = 0.0f;
  blackout->gameObject->SetActive(false);
  out.blackout = blackout->gameObject;

  out.settingsWindow = Hidden("SettingsWindow", screens);
  eng::Image* settingsPanel = WindowPanel(out.settingsWindow, {900, 1000}, "Settings", true);
  Transform* sp = &settingsPanel->gameObject->transform;
  SettingsRow(sp, 0, "sound_on", "Sound", true);
  SettingsRow(sp, 1, "music_on", "Music", false);
  SettingsRow(sp, 2, "vibration_on", "Vibration", true);
  eng::Button* language =
      TextButton("Language", sp, At({0.5f, 0.0f}, {0, 130}, {680, 150}), "button_orange", "", 64.0f);
  Label("Caption", &language->gameObject->transform, Fill(), "Язык · Language", 56.0f);

  out.languageWindow = Hidden("LanguageWindow", screens);
  eng::Image* languagePanel = WindowPanel(out.languageWindow, {900, 960}, "Язык · Language", false, 64.0f);
  // Needs the panel built above. The settings window gets no such clips of its own.
  AddPopAnimator(out.languageWindow, "Panel");
  Transform* lp = &languagePanel->gameObject->transform;
  struct Choice {
    const char* name;
    const char* sample;
    bool selected;
  };
  // The selected flag changes only the look: a green panel, white text and a tick. The rows
  // themselves have no click handler.
  const Choice choices[] = {{"Русский", "Уровень пройден!", true}, {"English", "Level complete!", false}};
  // The count must match the array above. Rows sit 240 apart and are 210 high, leaving a gap of
  // 30.
  for (int i = 0; i < 2; ++i) {
    const Choice& ch = choices[i];
    eng::Image* row = Picture(std::string("Choice") + std::to_string(i), lp, At({0.5f, 1.0f}, {0, -310.0f - i * 240.0f}, {780, 210}),
                              ch.selected ? "panel_green" : "panel_white", ch.selected ? Color::White() : ROW_TINT);
    Transform* r = &row->gameObject->transform;
    const Color ink = ch.selected ? Color::White() : TEXT_DARK;
    Line("Name", r, At({0.0f, 0.5f}, {330, 32}, {560, 90}), ch.name, 66.0f, ink, eng::TextAnchor::MIDDLE_LEFT)->bold = true;
    Line("Sample", r, At({0.0f, 0.5f}, {330, -42}, {560, 70}), ch.sample, 48.0f,
         ch.selected ? Color(1, 1, 1, 0.85f) : TEXT_MUTED, eng::TextAnchor::MIDDLE_LEFT)
        ->bold = false;
    if (ch.selected) Picture("Check", r, At({1.0f, 0.5f}, {-90, 0}, {96, 96}), "check")->preserveAspect = true;
  }
  eng::Button* okay = TextButton("Ok", lp, At({0.5f, 0.0f}, {0, 130}, {520, 150}), "button_green", "Continue", 64.0f);

  // ---- the notification, above everything ----
  eng::Image* note = Picture("Notification", screens, At({0.5f, 1.0f}, {0, -300}, {820, 170}), "panel_white");
  // The panel itself takes no pointer input, so it does not block what lies beneath it while
  // showing.
  note->raycastTarget = false;
  note->gameObject->AddComponent<eng::CanvasGroup>()->alpha = 0.0f;
  out.notification = note->gameObject->AddComponent<Lumo::UI::Notification>();
  eng::Text* noteText =
      Line("Text", &note->gameObject->transform, At({0.5f, 0.5f}, {60, 0}, {620, 150}), "", 72.0f, TEXT_DARK);
  noteText->bold = true;
  out.notification->textView = eng::Ref<eng::Text>(noteText);
  eng::Image* noteIcon = Picture("Icon", &note->gameObject->transform, At({0.0f, 0.5f}, {100, 0}, {120, 120}), "star_filled");
  noteIcon->preserveAspect = true;
  out.notification->iconsViews.push_back(eng::Ref<eng::Image>(noteIcon));
  note->gameObject->SetActive(false);

  // The manager finds its pieces through these references, so they must be set before it shows
  // anything.
  out.manager->mainScreen = eng::Ref<GameObject>(out.mainScreen);
  out.manager->background = eng::Ref<GameObject>(background->gameObject);
  out.manager->blackoutWindows = eng::Ref<GameObject>(out.blackout);
  out.manager->notification = eng::Ref<Lumo::UI::Notification>(out.notification);

  // ---- the round, and the buttons that take over from it ----
  auto* director = managerObject->AddComponent<DemoDirector>();
  // Copies the whole struct, so it must stay below the last assignment to out; a field filled in
  // later would be missing from the script's copy.
  director->ui = out;
  director->snap = eng::Ref<PageSnap>(snap);
  director->icon = eng::Sprites::Get("star_filled");
  eng::Ref<DemoDirector> d(director);
  // Shared by all the buttons. It holds a reference to the director, so a press after the director
  // is gone changes nothing.
  auto takeOver = [d] {
    if (auto* x = d.Get()) x->TakeOver();
  };
  // Plain local copies for the handlers to capture by value; out is a local that no longer exists
  // when they run.
  eng::GameObject* shop = out.shopScreen;
  eng::GameObject* settingsWindow = out.settingsWindow;
  eng::GameObject* languageWindow = out.languageWindow;
  // The script is stopped before the screen changes, so its next step cannot move the interface
  // away from what the user chose.
  play->onClick.AddListener(director, [takeOver, shop] {
    takeOver();
    UIManager::ShowScreen(shop, std::make_shared<UIManager::ElementState>()->SetShow(Show::SHOW),
                          std::make_shared<UIManager::ElementState>()->SetShow(Show::SHOW),
                          std::make_shared<UIManager::ElementState>()->SetShow(Show::HIDE), nullptr);
  });
  back->onClick.AddListener(director, [takeOver] {
    takeOver();
    UIManager::BackToMainScreen();
  });
  gear->onClick.AddListener(director, [takeOver, settingsWindow] {
    takeOver();
    UIManager::ShowWindow(settingsWindow);
  });
  language->onClick.AddListener(director, [takeOver, languageWindow] {
    takeOver();
    UIManager::ShowWindow(languageWindow);
  });
  // Closes the settings window as well as this one, whereas the cross goes through its own
  // window's UtilitCloseWindow.
  okay->onClick.AddListener(director, [takeOver] {
    takeOver();
    UIManager::HideAllWindows();
  });
  // The crosses already close their windows through UtilitCloseWindow, so this only adds the stop
  // of the script. The component is used without a check, which holds because WindowPanel put one
  // on both windows.
  for (GameObject* w : {settingsWindow, languageWindow})
    w->GetComponent<Lumo::UI::UtilitCloseWindow>()->closeEvent.AddListener(director, takeOver);
  return out;
}

}  // namespace scenes
