/*
 * Builds the settings window and the rating window, both hidden under the screen manager, and
 * wires their buttons, icons and sprites to the platform components on them. Window and CloseCross
 * supply the parts they share. Nothing here reacts to the switches: SettingsWindow and
 * AndroidRateWindow receive references and act on them later. The rating window also gets a
 * RateManager on a separate object, and that manager is what the caller receives for rating, while
 * for settings it gets the window itself.
 */
#include "scenes/settings_windows.h"

#include <string>

#include "engine/render/light.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "platform/rating/android_rate_window.h"
#include "platform/rating/rate_manager.h"
#include "core/vibrate_manager.h"
#include "platform/settings/settings_window.h"
#include "scenes/ui_kit.h"
#include "ui/utilit_close_window.h"

namespace scenes {
namespace {
using eng::Color;
using eng::GameObject;
using eng::Transform;
using namespace scenes::ui;

const Color INK = Color::Hex(0x2B3A55);

// A hidden window: an element with a canvas group at alpha 0, as the screen manager expects.
GameObject* Window(const std::string& _name, Transform* _parent) {
  eng::UIRect* r = Element(_name, _parent, Fill());
  r->gameObject->AddComponent<eng::CanvasGroup>()->alpha = 0.0f;
  return r->gameObject;
}

// The close cross in a panel's top-right corner; `_closeEvent` gets the scene's listeners.
Lumo::UI::UtilitCloseWindow* CloseCross(Transform* _panel, GameObject* _window) {
  // The cross is drawn in the panel, but the closing component goes on the window, the object to
  // be closed. A caller that needs extra work on closing adds a listener to the returned
  // component; the settings window adds none.
  eng::Button* cross = IconButton("Close", _panel, At({1.0f, 1.0f}, {-70, -70}, {120, 120}), "button_red", "cross");
  auto* close = _window->AddComponent<Lumo::UI::UtilitCloseWindow>();
  close->buttonCloseWindow = eng::Ref<eng::Button>(cross);
  return close;
}

// Takes the first child as the icon, so it relies on IconButton creating the icon before other
// children. A button without children gives null, as does a first child with no image.
eng::Image* IconOf(eng::Button* _button) {
  Transform& t = _button->gameObject->transform;
  return t.ChildCount() > 0 ? t.GetChild(0)->gameObject->GetComponent<eng::Image>() : nullptr;
}

// `_mainLight` and `_vibrate` are only stored for the switches that use them. The window is
// switched off at the end and also has alpha 0, so showing it has to change both.
GameObject* BuildSettingsWindow(Transform* _screens, eng::Light* _mainLight, Lumo::Vibrate::VibrateManager* _vibrate) {
  GameObject* window = Window("SettingsWindow", _screens);
  eng::Image* panel = Picture("Panel", &window->transform, At({0.5f, 0.52f}, {0, 0}, {900, 1260}), "panel_white");
  Transform* p = &panel->gameObject->transform;
  Caption("Title", p, At({0.5f, 1.0f}, {0, -110}, {700, 120}), "Settings", 84.0f, INK);
  CloseCross(p, window);

  auto* settings = window->AddComponent<platform::SettingsWindow>();
  settings->vibrateManager = eng::Ref<Lumo::Vibrate::VibrateManager>(_vibrate);
  // One row per switch: `sprite` is the base name to which "_on" or "_off" is added, and
  // `position` is the offset from the panel's centre.
  struct Switch {
    const char* name;
    const char* label;
    const char* sprite;
    glm::vec2 position;
  };
  // The order of the rows matters: buttons[0] to buttons[3] are assigned below as sound, music,
  // vibration and shadow. Reordering rows without those lines would connect a switch to the wrong
  // setting.
  const Switch switches[] = {{"Sound", "Sound", "sound", {-190, 350}},
                             {"Music", "Music", "music", {190, 350}},
                             {"Vibration", "Vibration", "vibration", {-190, 60}},
                             {"Shadows", "Shadows", "shadow", {190, 60}}};
  eng::Button* buttons[4] = {};
  for (int i = 0; i < 4; ++i) {
    const Switch& s = switches[i];
    // Every switch is built with its "_on" icon, whatever the saved setting is; SettingsWindow
    // gets both sprites, so it can swap them.
    buttons[i] = IconButton(s.name, p, At({0.5f, 0.5f}, s.position, {200, 200}), "button_blue",
                            std::string(s.sprite) + "_on");
    // The label's centre is 140 below the button's: for sound, 350 - 140 = 210. The button ends at
    // 250 and the label begins at 245, so a larger button would touch its text.
    Caption("Label", p, At({0.5f, 0.5f}, s.position + glm::vec2(0, -140), {340, 70}), s.label, 46.0f, INK);
  }
  // Builds the sprite name from the same base as the table, so on("sound") looks up "sound_on". A
  // renamed sprite must be changed in the table and in the calls below.
  auto on = [](const char* _s) { return eng::Sprites::Get(std::string(_s) + "_on"); };
  auto off = [](const char* _s) { return eng::Sprites::Get(std::string(_s) + "_off"); };
  settings->buttonSound = eng::Ref<eng::Button>(buttons[0]);
  // The component swaps the picture on this image, which is a child of the button, not the
  // button's own background.
  settings->iconSound = eng::Ref<eng::Image>(IconOf(buttons[0]));
  settings->soundOn = on("sound");
  settings->soundOff = off("sound");
  settings->buttonMusic = eng::Ref<eng::Button>(buttons[1]);
  settings->iconMusic = eng::Ref<eng::Image>(IconOf(buttons[1]));
  settings->musicOn = on("music");
  settings->musicOff = off("music");
  settings->buttonVibrate = eng::Ref<eng::Button>(buttons[2]);
  settings->iconVibrate = eng::Ref<eng::Image>(IconOf(buttons[2]));
  settings->vibrateOn = on("vibration");
  settings->vibrateOff = off("vibration");
  settings->buttonShadow = eng::Ref<eng::Button>(buttons[3]);
  settings->iconShadow = eng::Ref<eng::Image>(IconOf(buttons[3]));
  settings->shadowOn = on("shadow");
  settings->shadowOff = off("shadow");
  settings->mainLight = eng::Ref<eng::Light>(_mainLight);

  // The three text buttons are anchored to the panel's lower edge at 400, 250 and 100, a step of
  // 150, so they keep their places from the bottom if the panel's height changes.
  settings->buttonRate = eng::Ref<eng::Button>(
      TextButton("RateUs", p, At({0.5f, 0.0f}, {0, 400}, {620, 130}), "button_green", "Rate us", 56.0f));
  settings->buttonMoreGames = eng::Ref<eng::Button>(
      TextButton("MoreGames", p, At({0.5f, 0.0f}, {0, 250}, {620, 130}), "button_orange", "More games", 56.0f));
  settings->buttonPrivacyPolicy = eng::Ref<eng::Button>(
      TextButton("PrivacyPolicy", p, At({0.5f, 0.0f}, {0, 100}, {620, 110}), "button_white", "", 44.0f));
  // The caption is a separate child stretched over the button, which lets it use the dark INK
  // colour on the white background.
  Caption("Caption", &settings->buttonPrivacyPolicy->gameObject->transform, Fill(), "Privacy policy", 44.0f, INK);
  settings->linkMoreGamesAndroid = LINK_MORE_GAMES;
  settings->linkPrivacyPolicy = LINK_PRIVACY_POLICY;
  window->SetActive(false);
  return window;
}

// Makes the window with its five stars first and the manager after it, because the manager needs
// the finished window. The confirm button and the filled stars start hidden and are left for
// AndroidRateWindow to reveal.
platform::RateManager* BuildRateWindow(Transform* _screens) {
  GameObject* window = Window("RateWindow", _screens);
  eng::Image* panel = Picture("Panel", &window->transform, At({0.5f, 0.55f}, {0, 0}, {900, 860}), "panel_white");
  Transform* p = &panel->gameObject->transform;
  Caption("Title", p, At({0.5f, 1.0f}, {-20, -140}, {700, 150}), "Do you like the game?", 58.0f, INK);
  Caption("Hint", p, At({0.5f, 1.0f}, {0, -290}, {780, 120}), "Tap a star to rate", 44.0f, INK);
  auto* rate = window->AddComponent<platform::AndroidRateWindow>();
  // The middle star has index 2 and sits at x = 0; the row runs from -320 to 320 in steps of 160,
  // so stars 150 wide are 10 apart. They are stored from left to right, so index i stands for a
  // rating of i + 1.
  for (int i = 0; i < 5; ++i) {
    eng::Image* empty = Picture("Star" + std::to_string(i + 1), p, At({0.5f, 0.5f}, {(i - 2) * 160.0f, -10}, {150, 150}),
                                "star_empty");
    empty->preserveAspect = true;
    auto* star = empty->gameObject->AddComponent<eng::Button>();
    eng::Image* filled = Picture("Filled", &empty->gameObject->transform, Fill(), "star_filled");
    filled->preserveAspect = true;
    // The filled picture covers the empty star that owns the button, so it must let taps through
    // or a lit star could not be tapped again.
    filled->raycastTarget = false;
    filled->gameObject->SetActive(false);
    rate->stars.push_back(eng::Ref<eng::Button>(star));
  }
  eng::Button* confirm = TextButton("Rate", p, At({0.5f, 0.0f}, {0, 130}, {520, 140}), "button_green", "Rate");
  confirm->gameObject->SetActive(false);
  rate->buttonRate = eng::Ref<eng::Button>(confirm);
  // Closing by the cross also has to reach the rating component, so its CloseEvent is called from
  // the cross's event.
  CloseCross(p, window)->closeEvent.AddListener(rate, [rate] { rate->CloseEvent(); });
  window->SetActive(false);

  // The manager stays active while its window waits hidden: the facade forwards to it.
  auto* manager = GameObject::Create("Rating")->AddComponent<platform::RateManager>();
  // The manager holds the window's object, not its component, so it can refer to the window while
  // that is inactive.
  manager->androidRateWindow = eng::Ref<GameObject>(window);
  manager->specificLevels = RATE_SPECIFIC_LEVELS;
  manager->dividerLevel = RATE_DIVIDER_LEVEL;
  return manager;
}

}  // namespace

// Both windows become children of `_screens`, the rating window first. The light and the vibration
// manager concern only the settings window.
SettingsWindows BuildSettingsAndRatingWindows(Transform* _screens, eng::Light* _mainLight,
                                              Lumo::Vibrate::VibrateManager* _vibrate) {
  SettingsWindows out;
  out.rating = BuildRateWindow(_screens);
  out.settings = BuildSettingsWindow(_screens, _mainLight, _vibrate);
  return out;
}

}  // namespace scenes
