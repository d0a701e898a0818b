// The settings window's switches (icon and effect at once, kept across a restart, shadows too)
// and its links, and a window the scene built without its optional buttons.
#include "../rating/window_fixture.h"
#include "core/audio_manager.h"
#include "core/vibrate_manager.h"
#include "engine/core/log.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "platform/settings/settings_window.h"
#include "platform/settings/stored_shadows.h"

namespace {
using Lumo::Save::SaveManager;

// Exercises the settings window against the real managers, the sun light and the key store. Build
// creates the window hidden, with its buttons, icons and links, and Open shows it and waits out
// the fade. Tests press a button, then compare the icon, the effect and the stored key, and some
// restart the app on the same data directory to see what was kept. Restart discards the old run,
// so Build must follow it before settings or sun is used again. Icons are compared by the address
// of these two sprites, not by their names.
const eng::Sprite ON{"on"};
const eng::Sprite OFF{"off"};

// Adds the sun and the settings window to the window fixture. Both pointers belong to the latest
// Build.
class Settings : public WindowFixture {
 protected:
  // The window with every button and icon (or only the required ones), and the sun with its
  // stored-shadow applier, as the scene has them.
  void Build(bool _optional = true) {
    eng::BuildScope scope;
    eng::GameObject* sunObject = eng::GameObject::Create("Sun");
    sun = sunObject->AddComponent<eng::Light>();
    // Sits on the light itself and applies the stored value without the settings window.
    sunObject->AddComponent<platform::StoredShadows>();
    eng::GameObject* w = NewWindow("SettingsWindow");
    settings = w->AddComponent<platform::SettingsWindow>();
    settings->vibrateManager = eng::GameObject::Create("Vibrate")->AddComponent<Lumo::Vibrate::VibrateManager>();
    auto button = [&](const char* _name) {
      return eng::GameObject::Create(_name, &w->transform)->AddComponent<eng::Button>();
    };
    auto icon = [&](const char* _name) { return eng::GameObject::Create(_name, &w->transform)->AddComponent<eng::Image>(); };
    settings->buttonRate = button("Rate");
    settings->buttonMoreGames = button("MoreGames");
    settings->buttonPrivacyPolicy = button("Privacy");
    settings->linkMoreGamesAndroid = "https://ricochet-game.example/more-games";
    settings->linkPrivacyPolicy = "https://ricochet-game.example/privacy-policy";
    settings->iconShadow = icon("ShadowIcon");
    settings->shadowOn = &ON;
    settings->shadowOff = &OFF;
    settings->mainLight = sun;
    // The shadow icon, its sprites and the light are set above this return, so the small window
    // still has an icon to refresh while its shadow button stays null.
    if (!_optional) return;
    settings->buttonSound = button("Sound");
    settings->iconSound = icon("SoundIcon");
    settings->buttonMusic = button("Music");
    settings->iconMusic = icon("MusicIcon");
    settings->buttonVibrate = button("Vibrate");
    settings->iconVibrate = icon("VibrateIcon");
    settings->buttonShadow = button("Shadow");
    settings->soundOn = settings->musicOn = settings->vibrateOn = &ON;
    settings->soundOff = settings->musicOff = settings->vibrateOff = &OFF;
  }
  void Open() {
    Lumo::UI::UIManager::ShowWindow(settings->gameObject);
    StepSeconds(0.3f);
  }

  eng::Light* sun = nullptr;
  platform::SettingsWindow* settings = nullptr;
};

TEST_F(Settings, EachSwitchChangesItsIconAndItsEffectAtOnceAndIsKept) {
  using Lumo::Audio::AudioManager;
  using Lumo::Vibrate::VibrateManager;
  // Holds pointers to members rather than to objects, because each pass builds the window twice
  // and the table must work on both. The state functions look their manager or light up at each
  // call for the same reason.
  struct Switch {
    const char* name;
    eng::Ref<eng::Button> platform::SettingsWindow::*button;
    eng::Ref<eng::Image> platform::SettingsWindow::*icon;
    bool (*state)();
  };
  const Switch switches[] = {
      {"sound", &platform::SettingsWindow::buttonSound, &platform::SettingsWindow::iconSound, [] { return AudioManager::GetStateSound(); }},
      {"music", &platform::SettingsWindow::buttonMusic, &platform::SettingsWindow::iconMusic, [] { return AudioManager::GetStateMusic(); }},
      {"vibration", &platform::SettingsWindow::buttonVibrate, &platform::SettingsWindow::iconVibrate,
       [] { return VibrateManager::Instance()->IsVibrate(); }},
      {"shadows", &platform::SettingsWindow::buttonShadow, &platform::SettingsWindow::iconShadow,
       [] { return eng::Light::Main()->shadows != eng::LightShadows::NONE; }},
  };
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.name);
    // Earlier passes leave their data behind, but each touched only its own switch and left it on,
    // so the check below still sees this switch's default.
    Restart();
    Build();
    Open();
    EXPECT_TRUE(s.state()) << "on by default";
    EXPECT_EQ(((*settings).*(s.icon))->sprite, &ON);
    ((*settings).*(s.button))->onClick.Invoke();
    EXPECT_FALSE(s.state());
    EXPECT_EQ(((*settings).*(s.icon))->sprite, &OFF);

    Restart();  // the game starts again
    Build();
    // The window stays closed here, so the state has to come from storage at start-up and not from
    // opening the settings.
    Step(2);
    EXPECT_FALSE(s.state()) << "kept across a restart";
    Open();
    EXPECT_EQ(((*settings).*(s.icon))->sprite, &OFF) << "and the icon agrees";
    ((*settings).*(s.button))->onClick.Invoke();
    EXPECT_TRUE(s.state());
    EXPECT_EQ(((*settings).*(s.icon))->sprite, &ON);
  }
}

TEST_F(Settings, TheShadowSwitchOnAFreshInstall) {
  Build();
  Open();
  ASSERT_FALSE(SaveManager::HasKey("Shadow"));
  EXPECT_EQ(sun->shadows, eng::LightShadows::SOFT);
  settings->ButtonShadow();
  EXPECT_EQ(sun->shadows, eng::LightShadows::NONE);
  // The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(SaveManager::GetKey("Shadow", -1), 0);
  settings->ButtonShadow();
  EXPECT_EQ(sun->shadows, eng::LightShadows::SOFT);
  EXPECT_EQ(SaveManager::GetKey("Shadow", -1), 1);
}

TEST_F(Settings, StoredShadowsOffAreAppliedWhenTheGameStarts) {
  // Stored before Build, so the value is already there when the light's component starts.
  SaveManager::SetKey("Shadow", 0);
  Build();
  Step(1);
  EXPECT_EQ(sun->shadows, eng::LightShadows::NONE) << "without opening the settings window";
}

TEST_F(Settings, AWindowWithoutItsOptionalButtons) {
  Build(false);
  SaveManager::SetKey("Shadow", 0);
  Open();
  EXPECT_EQ(settings->iconShadow->sprite, &OFF) << "the icon is still refreshed";
  EXPECT_FALSE(settings->buttonShadow);

  // And without a required one: a warning, and the rest still works.
  Restart();
  Build(false);
  // Cleared before the first frame, so the window never sees this button; the log capture is also
  // in place before Open, in time for the warning.
  settings->buttonMoreGames = nullptr;
  eng::LogCapture log;
  Open();
  EXPECT_TRUE(log.Contains("SETTINGS: the settings window has no more-games button"));
  settings->buttonRate->onClick.Invoke();
  EXPECT_EQ(eng::Device::LastOpenedUrl(), "market://details?id=com.lumo.ricochet");
}

TEST_F(Settings, TheLinks) {
  Build();
  Open();
  // Stored as false and read back below with a default of true, so the check passes only if the
  // key is still there and still false.
  SaveManager::SetKey("RateUs", false);
  settings->buttonRate->onClick.Invoke();
  EXPECT_EQ(eng::Device::LastOpenedUrl(), "market://details?id=com.lumo.ricochet");
  EXPECT_FALSE(SaveManager::GetKey("RateUs", true)) << "rating from the settings leaves the prompt alone";
  settings->buttonMoreGames->onClick.Invoke();
  EXPECT_EQ(eng::Device::LastOpenedUrl(), "https://ricochet-game.example/more-games");
  settings->buttonPrivacyPolicy->onClick.Invoke();
  EXPECT_EQ(eng::Device::LastOpenedUrl(), "https://ricochet-game.example/privacy-policy");
  // The full list in order: the privacy link opens a page but sends no event.
  EXPECT_EQ(Events(), (std::vector<std::string>{"RateInSettings", "MoreGames"}));

  // A link the scene got wrong is refused by the device, never handed to a shell.
  settings->linkPrivacyPolicy = "https://x.example/a b; rm -rf ~";
  // The device keeps the last link it opened, so a refusal shows as the earlier address staying in
  // place.
  settings->buttonPrivacyPolicy->onClick.Invoke();
  EXPECT_EQ(eng::Device::LastOpenedUrl(), "https://ricochet-game.example/privacy-policy") << "nothing new opened";
}

}  // namespace
