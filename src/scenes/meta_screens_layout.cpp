/*
 * Builds the widget trees of the win and lose screens and wires them to the components that run
 * them. Each builder makes a transparent full-size root, adds the panel and its widgets, stores
 * references to them in the WinScreen or LoseScreen component on that root, then switches the root
 * off and returns both. No game logic runs here: the components own the behaviour and find their
 * widgets only through the references set here, so a widget that is moved or replaced must be
 * assigned again. Offsets are measured from the anchor given to At, so a negative y under a top
 * anchor goes down.
 */
#include "scenes/meta_screens_layout.h"

#include "economy/lose_screen.h"
#include "economy/showing_button_loose_skin.h"
#include "economy/showing_second_chance.h"
#include "economy/win_screen.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "scenes/ui_kit.h"
#include "ui/effects_backdrop.h"

namespace scenes {
namespace {
using eng::Color;
using eng::GameObject;
using namespace scenes::ui;

// ---- tuning ----
const Color TEXT_DARK = Color::Hex(0x2B3A55);
const Color SHADE(0.05f, 0.08f, 0.15f, 0.55f);
const Color BAR_BACK = Color::Hex(0xD5DCE8);
const Color BAR_FILL = Color::Hex(0x5BC46A);
const Color TARGET_SHADOW(0.17f, 0.2f, 0.3f, 0.9f);  // a portrait not yet earned
constexpr float MONEY_DEFAULT_X = -190.0f;  // beside the multiply button; continue slides it to 0
constexpr float LOSE_SKIN_DELAY = 1.5f;     // seconds before "Lose it" shows
constexpr float SECOND_CHANCE_SECONDS = 3.0f;  // the countdown ring of the second chance

// Stretches an element over its parent and gives it a canvas group at alpha 0. Activating the
// object is therefore not enough to see it: the group's alpha must be raised as well.
GameObject* Screen(const char* _name, eng::Transform* _parent) {
  eng::UIRect* r = Element(_name, _parent, Fill());
  r->gameObject->AddComponent<eng::CanvasGroup>()->alpha = 0.0f;
  return r->gameObject;
}
}  // namespace

// The panel holds several groups in the same space: the progress bar, the offer, the money and the
// continue buttons. Each has its own reference in the win component, so they can be switched
// separately, and none of them is hidden here on its own. `_screens` must not be null, while
// `_effect` is only stored.
WinLayout BuildWinScreen(eng::Transform* _screens, eng::ParticleSystem* _effect) {
  GameObject* screen = Screen("WinScreen", _screens);
  eng::Transform* ws = &screen->transform;
  Picture("Shade", ws, Fill(), "", SHADE)->gameObject->AddComponent<Lumo::UI::EffectsBackdrop>();
  auto* win = screen->AddComponent<economy::WinScreen>();
  win->effect = eng::Ref<eng::ParticleSystem>(_effect);

  eng::Image* panel = Picture("Panel", ws, At({0.5f, 0.55f}, {0, 0}, {900, 900}), "panel_white");
  eng::Transform* p = &panel->gameObject->transform;
  // One line in either language: the longer Russian title shrinks instead of wrapping.
  eng::Text* header =
      OneLine(Caption("Header", p, At({0.5f, 1.0f}, {0, -110}, {840, 130}), "Level complete!", 84.0f, TEXT_DARK), 48.0f);
  win->header = eng::Ref<GameObject>(header->gameObject);

  // The progress toward a character: a portrait in shadow, the bar and its percent.
  eng::UIRect* load = Element("RewardLoad", p, At({0.5f, 0.5f}, {0, 120}, {820, 360}));
  // Refers to the whole group, so the caption, portrait, bar and percent can be shown or hidden
  // through one object.
  win->rewardLoadView = eng::Ref<GameObject>(load->gameObject);
  Caption("NewCharacter", &load->gameObject->transform, At({0.5f, 1.0f}, {0, -70}, {800, 90}), "New character", 56.0f,
          TEXT_DARK);
  // The character the bar fills toward, in shadow until it is offered.
  eng::Image* target = Picture("Target", &load->gameObject->transform, At({0.5f, 0.5f}, {-320, -30}, {130, 130}), "",
                               TARGET_SHADOW);
  // Portraits need not be square, and the aspect keeps them from being stretched into the 130 by
  // 130 box.
  target->preserveAspect = true;
  target->raycastTarget = false;
  win->rewardTarget = eng::Ref<eng::Image>(target);
  // The bar is shifted right to leave room for the portrait. With centred rects it spans 75 - 285
  // = -210 to 360, and the portrait ends at -320 + 65 = -255, which leaves a gap of 45.
  eng::Image* back = Picture("Bar", &load->gameObject->transform, At({0.5f, 0.5f}, {75, -30}, {570, 80}), "panel_white", BAR_BACK);
  eng::Image* fill = Picture("Fill", &back->gameObject->transform, Fill(), "panel_white", BAR_FILL);
  // A filled image keeps its full rect and draws only the share given by fillAmount: 0.25 would
  // show 142.5 of the bar's 570 units. It starts at 0 to agree with the "0%" label.
  fill->type = eng::Image::Type::FILLED;
  fill->fillMethod = eng::Image::FillMethod::HORIZONTAL;
  fill->fillAmount = 0.0f;
  win->rewardFillView = eng::Ref<eng::Image>(fill);
  win->rewardPercentView = eng::Ref<eng::Text>(
      Label("Percent", &back->gameObject->transform, Fill(), "0%", 56.0f, Color::White()));

  // The offer: the portrait, take it for an advert, or (a little later) lose it.
  eng::UIRect* offer = Element("RewardOffer", p, At({0.5f, 0.5f}, {0, 40}, {840, 720}));
  // The offer is a second group in the same panel, overlapping the area of the progress group, so
  // the two are referenced apart.
  win->parentRewardView = eng::Ref<GameObject>(offer->gameObject);
  eng::Transform* o = &offer->gameObject->transform;
  // Under the title, which stays up during the offer, then the portrait and the two choices.
  Caption("NewCharacter", o, At({0.5f, 1.0f}, {0, -170}, {800, 90}), "New character", 60.0f, TEXT_DARK);
  // Parented to the panel rather than to the offer, so its visibility does not follow the offer
  // object. Both are anchored at the panel's centre with the offset {0, 40}, which puts the
  // portrait in the middle of the offer; move them together.
  eng::Image* icon = Picture("Icon", p, At({0.5f, 0.5f}, {0, 40}, {280, 280}), "circle");
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  win->rewardIcon = eng::Ref<eng::Image>(icon);
  win->buttonGetSkin = eng::Ref<eng::Button>(
      TextButton("GetSkin", o, At({0.5f, 0.0f}, {0, 140}, {520, 130}), "button_orange", "Get it"));
  // The offset of -10 puts this button's centre just below the offer's lower edge. The offer ends
  // at 40 - 360 = -320 from the panel's centre, so the button sits at -330, still inside the
  // panel, whose edge is at -450.
  eng::Button* lose = TextButton("LoseSkin", o, At({0.5f, 0.0f}, {0, -10}, {380, 100}), "button_grey", "Lose it", 50.0f);
  win->buttonLoseSkin = eng::Ref<eng::Button>(lose);
  // The delay sits on the offer and points at the button, so switching the button object off does
  // not switch off the component that counts the time.
  auto* delay = offer->gameObject->AddComponent<economy::ShowingButtonLooseSkin>();
  delay->button = eng::Ref<GameObject>(lose->gameObject);
  delay->timer = LOSE_SKIN_DELAY;

  // The money this win pays, beside the multiply button; continue below.
  eng::UIRect* money = Element("Money", p, At({0.5f, 0.0f}, {MONEY_DEFAULT_X, 320}, {420, 140}));
  // Kept as a rect, not as an object, because its x is what changes when continue slides the money
  // to the centre. At -190 with a width of 420 it ends at x = 20, and the multiply button starts
  // at 230 - 170 = 60.
  win->parentMoney = eng::Ref<eng::UIRect>(money);
  eng::Image* coin = Picture("Coin", &money->gameObject->transform, At({0.0f, 0.5f}, {70, 0}, {120, 120}), "coin");
  win->moneyIcon = eng::Ref<eng::UIRect>(coin->GetComponent<eng::UIRect>());
  eng::Text* reward =
      Label("Reward", &money->gameObject->transform, At({0.0f, 0.5f}, {275, 0}, {300, 130}), "+100", 84.0f, TEXT_DARK);
  // A long amount stays on one line beside the coin instead of breaking into a second row.
  reward->wrap = false;
  win->moneyView = eng::Ref<eng::Text>(reward);
  // Fills the panel, so its children can use the panel's own edges as anchors, and one switch
  // covers both buttons. The money is outside this group and can stay up without them.
  eng::UIRect* next = Element("ContinueGroup", p, Fill());
  win->parentContinueView = eng::Ref<GameObject>(next->gameObject);
  win->buttonGetMultiply = eng::Ref<eng::Button>(TextButton("Multiply", &next->gameObject->transform,
                                                            At({0.5f, 0.0f}, {230, 320}, {340, 140}), "button_orange",
                                                            "Get x5", 58.0f));
  win->buttonContinue = eng::Ref<eng::Button>(TextButton(
      "Continue", &next->gameObject->transform, At({0.5f, 0.0f}, {0, 130}, {560, 150}), "button_green", "Continue"));
  // The screen is now hidden in two ways, inactive and at alpha 0, and showing it has to undo
  // both. The returned pointers let the caller reach it without a search.
  screen->SetActive(false);
  return {screen, win};
}

// Built like the win screen but with a single group: the ball portrait, the second chance and
// restart. Here the timed button carries its own countdown component, where the win screen keeps
// its delay on the parent group.
LoseLayout BuildLoseScreen(eng::Transform* _screens) {
  GameObject* screen = Screen("LoseScreen", _screens);
  eng::Transform* ls = &screen->transform;
  Picture("Shade", ls, Fill(), "", SHADE)->gameObject->AddComponent<Lumo::UI::EffectsBackdrop>();
  eng::Image* panel = Picture("Panel", ls, At({0.5f, 0.55f}, {0, 0}, {860, 860}), "panel_white");
  eng::Transform* p = &panel->gameObject->transform;
  OneLine(Caption("Title", p, At({0.5f, 1.0f}, {0, -110}, {800, 130}), "Level failed", 80.0f, TEXT_DARK), 48.0f);
  auto* lose = screen->AddComponent<economy::LoseScreen>();
  eng::Image* ball = Picture("Ball", p, At({0.5f, 0.5f}, {0, 110}, {260, 260}), "circle");
  ball->preserveAspect = true;
  ball->raycastTarget = false;
  lose->ballIcon = eng::Ref<eng::Image>(ball);

  // The second chance with its countdown ring, which withdraws the button when it runs out.
  eng::Button* chance =
      TextButton("SecondChance", p, At({0.5f, 0.0f}, {0, 300}, {700, 150}), "button_orange", "Second chance");
  // A full ring at 35% opacity lies under the countdown ring and stays whole, so the part already
  // used up remains visible as a track. It takes x = 12 to 80 at the button's left end.
  eng::Image* ringBack = Picture("RingBack", &chance->gameObject->transform, At({0.0f, 0.5f}, {46, 0}, {68, 68}), "ring",
                                 Color(1, 1, 1, 0.35f));
  // Neither ring takes taps, so a press on the ring area still belongs to the button beneath.
  ringBack->raycastTarget = false;
  eng::Image* ring = Picture("Ring", &ringBack->gameObject->transform, Fill(), "ring");
  // Radial fill from the top makes fillAmount the share of the circle drawn: 0.5 is half a ring.
  ring->type = eng::Image::Type::FILLED;
  ring->fillMethod = eng::Image::FillMethod::RADIAL_360;
  ring->fillOrigin = eng::Image::RADIAL_TOP;
  ring->raycastTarget = false;
  auto* countdown = chance->gameObject->AddComponent<economy::ShowingSecondChance>();
  // Points at the object the component itself sits on, so withdrawing the button also takes away
  // the rings and the countdown.
  countdown->button = eng::Ref<GameObject>(chance->gameObject);
  countdown->timerView = eng::Ref<eng::Image>(ring);
  countdown->time = SECOND_CHANCE_SECONDS;
  lose->buttonSecondChance = eng::Ref<eng::Button>(chance);
  lose->buttonRestart = eng::Ref<eng::Button>(
      TextButton("Restart", p, At({0.5f, 0.0f}, {0, 120}, {520, 140}), "button_blue", "Restart"));
  screen->SetActive(false);
  return {screen, lose};
}

}  // namespace scenes
