// Language in force, the key table and the widgets that localise themselves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "core/localization_base.h"
#include "core/localization_manager.h"
#include "core/localizations.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using Setting = core::LocalizationManager::EnTypeLocalization;
using Language = core::LocalizationManager::EnLanguage;

// Sets up a world with the two localisation managers and an English device; each test then varies
// the locale, the setting or the table. The locale lives in environment variables, which belong to
// the whole process, so SetUp and TearDown both write them to keep one test's language out of the
// next. Without a call to Use, the setting follows the device.
class Localization : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Device::ResetSettings();
    SetDeviceLocale("en_US.UTF-8");
    world.CreateScene("Test");
    // The scene's two managers, with their class defaults.
    eng::GameObject* services = eng::GameObject::Create("Localization");
    services->AddComponent<core::LocalizationManager>();
    services->AddComponent<core::LocalizationBase>();
  }
  void TearDown() override {
    // Clears a language override a test has set, which would otherwise outrank the next test's
    // locale.
    eng::Device::ResetSettings();
    SetDeviceLocale("C.UTF-8");
  }

  // The system's preferred locale, as the device service reads it.
  static void SetDeviceLocale(const char* _locale) {
    ::unsetenv("LC_ALL");
    ::setenv("LANG", _locale, 1);
    ::setenv("LANGUAGE", _locale, 1);
  }
  void Use(Setting _setting) { core::LocalizationManager::Instance()->typeLocalization = _setting; }
  void Table(std::vector<core::LocalizationBase::LocElement> _elements) {
    core::LocalizationBase::Instance()->elements = std::move(_elements);
  }

  eng::World world;
};

// Of the automatic cases only the Russian device gets Russian; the Ukrainian and Belarusian ones
// get English, as the German one does. A fixed setting wins over the device, and a number outside
// the enum gives NONE even on a Russian device.
TEST_F(Localization, TheLanguageInForceFollowsTheSettingAndTheDevice) {
  struct Case {
    const char* locale;
    Setting setting;
    Language expected;
  };
  const std::vector<Case> cases = {
      {"ru_RU.UTF-8", Setting::AUTOMATICALLY, Language::RUSSIAN},
      {"uk_UA.UTF-8", Setting::AUTOMATICALLY, Language::ENGLISH},
      {"be_BY.UTF-8", Setting::AUTOMATICALLY, Language::ENGLISH},
      {"de_DE.UTF-8", Setting::AUTOMATICALLY, Language::ENGLISH},
      {"ru_RU.UTF-8", Setting::EN, Language::ENGLISH},
      {"en_GB.UTF-8", Setting::RU, Language::RUSSIAN},
      {"ru_RU.UTF-8", static_cast<Setting>(7), Language::NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    SetDeviceLocale(c.locale);
    Use(c.setting);
    EXPECT_EQ(core::LocalizationManager::LanguageInForce(), c.expected);
  }
}

// Each override contradicts what the device alone would give: the Russian device is told en, and
// the Ukrainian one, which would get English, is told ru. Neither expectation can pass if the
// override is ignored.
TEST_F(Localization, TheCommandLineLanguageOverridesTheDevice) {
  SetDeviceLocale("ru_RU.UTF-8");
  eng::Device::SetLanguageOverride("en");
  EXPECT_EQ(core::LocalizationManager::LanguageInForce(), Language::ENGLISH);
  SetDeviceLocale("uk_UA.UTF-8");
  eng::Device::SetLanguageOverride("ru");
  EXPECT_EQ(core::LocalizationManager::LanguageInForce(), Language::RUSSIAN);
}

TEST_F(Localization, GetTranslateTakesTheFirstMatchInTheLanguageInForce) {
  // Each row is key, Russian, English. The repeated key has other texts, so a search that returned
  // the last match would show up as "second".
  Table({{"Fail", "Промах", "Fail"}, {"Strike!", "Страйк!", "Strike!"}, {"Strike!", "второй", "second"}});
  EXPECT_EQ(core::LocalizationBase::GetTranslate("Strike!"), "Strike!");
  EXPECT_EQ(core::LocalizationBase::GetTranslate("strike!"), std::nullopt);  // case matters
  EXPECT_EQ(core::LocalizationBase::GetTranslate("Missing"), std::nullopt);
  Use(Setting::RU);
  EXPECT_EQ(core::LocalizationBase::GetTranslate("Strike!"), "Страйк!");
  // The key exists, but with no language in force there is no text to pick.
  Use(static_cast<Setting>(3));
  EXPECT_EQ(core::LocalizationBase::GetTranslate("Strike!"), std::nullopt);
}

// The device language must be read at each lookup: a value cached at the first one would still
// give the Russian text after the switch.
TEST_F(Localization, ALaterChangeOfTheDeviceLanguageShowsInLaterLookups) {
  Table({{"Level", "Уровень", "Level"}});
  SetDeviceLocale("ru_RU.UTF-8");
  EXPECT_EQ(core::LocalizationBase::GetTranslate("Level"), "Уровень");
  SetDeviceLocale("en_US.UTF-8");
  EXPECT_EQ(core::LocalizationBase::GetTranslate("Level"), "Level");
}

// Adds widgets to the localisation fixture. MakeWidget only builds them; their content is applied
// in the next world.Step, so a test chooses the language before stepping.
class LocalizedWidget : public Localization {
 protected:
  // A widget `_depth` levels below a topmost object named "Canvas".
  eng::GameObject* MakeWidget(int _depth, core::Localizations::enTypeContent _type, std::string _rus, std::string _eng) {
    // Keeps the widget from waking until its fields are filled in, at the return.
    eng::BuildScope scope;
    eng::GameObject* top = eng::GameObject::Create("Canvas");
    eng::GameObject* parent = top;
    // Makes _depth - 1 panels: depth 2 gives Canvas/Panel/Label, depth 1 puts the Label right
    // under the Canvas, and depth 0 makes the Canvas itself the widget.
    for (int i = 1; i < _depth; ++i) parent = eng::GameObject::Create("Panel", &parent->transform);
    eng::GameObject* widget = _depth == 0 ? top : eng::GameObject::Create("Label", &parent->transform);
    if (_type == core::Localizations::enTypeContent::TEXT) {
      widget->AddComponent<eng::Text>()->text = "placeholder";
    } else {
      widget->AddComponent<eng::Image>();
    }
    auto* loc = widget->AddComponent<core::Localizations>();
    loc->typeContent = _type;
    loc->rusText = std::move(_rus);
    loc->engText = std::move(_eng);
    loc->rusSprite = &rusSprite;
    loc->engSprite = &engSprite;
    return widget;
  }
  eng::Sprite rusSprite{.name = "rus"};
  eng::Sprite engSprite{.name = "eng"};
};

// In the fields a line break is written as the two characters /n. Only the language shown is
// converted, and in place: engText changes while rusText keeps its /n.
TEST_F(LocalizedWidget, ATextWidgetShowsItsLanguageOnItsFirstFrameWithLineBreaks) {
  eng::GameObject* widget = MakeWidget(1, core::Localizations::enTypeContent::TEXT, "раз/nдва/nтри", "one/ntwo/nthree");
  EXPECT_EQ(widget->GetComponent<eng::Text>()->text, "placeholder");
  world.Step(1.0f / 60);
  EXPECT_EQ(widget->GetComponent<eng::Text>()->text, "one\ntwo\nthree");
  EXPECT_EQ(widget->GetComponent<core::Localizations>()->engText, "one\ntwo\nthree");
  EXPECT_EQ(widget->GetComponent<core::Localizations>()->rusText, "раз/nдва/nтри");
}

// Russian is in force and filled in; it is the unused English field that is empty. So the check is
// not limited to the language shown, and its error does not stop the display.
TEST_F(LocalizedWidget, AnEmptyFieldTwoLevelsDownLogsTheThreeNamesAndStillShowsTheText) {
  SetDeviceLocale("ru_RU.UTF-8");
  eng::LogCapture log;
  eng::GameObject* widget = MakeWidget(2, core::Localizations::enTypeContent::TEXT, "Магазин", "");
  world.Step(1.0f / 60);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, eng::LogLevel::ERROR);
  EXPECT_EQ(log.Lines()[0].text, "Canvas/Panel/Label - Пустое поле локализации");
  EXPECT_EQ(widget->GetComponent<eng::Text>()->text, "Магазин");
}

TEST_F(LocalizedWidget, AnEmptyFieldOnATopmostWidgetLogsItsOwnName) {
  eng::LogCapture log;
  eng::GameObject* widget = MakeWidget(0, core::Localizations::enTypeContent::TEXT, "", "");
  world.Step(1.0f / 60);
  EXPECT_TRUE(log.Contains("Canvas - Пустое поле локализации"));
  EXPECT_EQ(widget->GetComponent<eng::Text>()->text, "");
}

TEST_F(LocalizedWidget, ASpriteWidgetTakesItsLanguagesPictureAndLogsNothing) {
  struct Case {
    Setting setting;
    const eng::Sprite* expected;
  };
  const std::vector<Case> cases = {
      {Setting::RU, &rusSprite}, {Setting::EN, &engSprite}, {static_cast<Setting>(5), nullptr}};
  for (const Case& c : cases) {
    Use(c.setting);
    eng::LogCapture log;
    // Both texts are empty here, which a text widget would log and a sprite widget must not. Each
    // case needs a new widget, because content is applied only once.
    eng::GameObject* widget = MakeWidget(1, core::Localizations::enTypeContent::SPRITE, "", "");
    world.Step(1.0f / 60);
    EXPECT_EQ(widget->GetComponent<eng::Image>()->sprite, c.expected);
    EXPECT_TRUE(log.Lines().empty());
  }
}

TEST_F(LocalizedWidget, AWidgetAppliesItsContentOnlyOnce) {
  eng::GameObject* widget = MakeWidget(1, core::Localizations::enTypeContent::TEXT, "да", "yes");
  world.Step(1.0f / 60);
  // If the second frame localised again, it would put "yes" back over this text.
  widget->GetComponent<eng::Text>()->text = "changed by the game";
  world.Step(1.0f / 60);
  EXPECT_EQ(widget->GetComponent<eng::Text>()->text, "changed by the game");
}

}  // namespace
