// When the rating prompt is due, and what the star window does with the player's stars.
#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "platform/rating/android_rate_window.h"
#include "platform/rating/ios_rate_window.h"
#include "platform/rating/rate_manager.h"
#include "window_fixture.h"

namespace {
using Lumo::Save::SaveManager;

// Drives the rating prompt from the decision to show it through to the stored answer. Build makes
// a hidden window with five stars and a confirm button, and a manager on an object of its own that
// reads the level from the fixture. Tests set the manager's rule, open the window through
// ShowRateWindow, press stars and confirm, then look at the "RateUs" key, the analytics events and
// the last opened link. WindowFixture must have claimed the key store first, so a test that calls
// Restart has to call Build again for fresh objects.
class Rating : public WindowFixture {
 protected:
  void Build() {
    eng::BuildScope scope;
    window = NewWindow("RateWindow");
    rate = window->AddComponent<platform::AndroidRateWindow>();
    for (int i = 0; i < 5; ++i) {
      auto* star = eng::GameObject::Create("Star", &window->transform)->AddComponent<eng::Button>();
      // Filled() looks this object up as child 0 of its star, so it has to stay the first child.
      eng::GameObject::Create("Filled", &star->gameObject->transform)->SetActive(false);
      rate->stars.push_back(star);
    }
    confirm = eng::GameObject::Create("Rate", &window->transform)->AddComponent<eng::Button>();
    rate->buttonRate = confirm;
    manager = eng::GameObject::Create("Rating")->AddComponent<platform::RateManager>();
    manager->androidRateWindow = window;
    // Read at each call, so a test can change level after Build.
    manager->currentLevel = [this] { return level; };
  }
  // Works only while the prompt is due; most callers list level 0, the fixture's starting level.
  // The 0.3 seconds come to 20 frames, enough for the fade. A failed ASSERT here leaves Open but
  // not the test that called it.
  void Open() {
    ASSERT_TRUE(platform::RateManager::ShowRateWindow());
    StepSeconds(0.3f);
    ASSERT_TRUE(window->ActiveSelf());
  }
  std::vector<bool> Filled() const {
    std::vector<bool> out;
    for (auto& s : rate->stars) out.push_back(s->transform->GetChild(0)->gameObject->ActiveSelf());
    return out;
  }

  eng::GameObject* window = nullptr;
  platform::AndroidRateWindow* rate = nullptr;
  eng::Button* confirm = nullptr;
  platform::RateManager* manager = nullptr;
  int level = 0;
};

TEST_F(Rating, WhenThePromptIsDue) {
  struct Case {
    const char* name;
    std::vector<int> specificLevels;
    int dividerLevel;
    int level;
    bool rated;
    bool due;
  };
  // The cases fix an order: a stored rating overrules everything, then the list decides, then the
  // divider, if positive. Level 8 is a multiple of 4 and 9 is not. Divider 0 must be caught before
  // the remainder is taken, as a division by zero is undefined, and -2 must be refused by its
  // sign, since 4 % -2 is 0 as well.
  const Case cases[] = {
      {"a listed level, whatever the divider says", {3, 6}, 4, 3, false, true},
      {"rated: never, even at a listed level", {3, 6}, 4, 3, true, false},
      {"rated: never, even at a multiple", {}, 4, 8, true, false},
      {"a multiple of the divider", {3}, 4, 8, false, true},
      {"neither listed nor a multiple", {3}, 4, 9, false, false},
      {"divider 0: no periodic prompt", {}, 0, 0, false, false},
      {"divider 0 still honours the list", {5}, 0, 5, false, true},
      {"a negative divider counts as none", {}, -2, 4, false, false},
  };
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager->specificLevels = c.specificLevels;
    manager->dividerLevel = c.dividerLevel;
    level = c.level;
    SaveManager::SetKey("RateUs", c.rated);
    EXPECT_EQ(manager->IsShowRate(), c.due);
    EXPECT_EQ(platform::RateManager::ShowRateWindow(), c.due);
    EXPECT_EQ(Lumo::UI::UIManager::Instance()->GetCountWindowInStack(), c.due ? 1 : 0) << "opened only when due";
    // Empties the stack and lets the fade finish, so that the next case counts from zero.
    Lumo::UI::UIManager::HideAllWindows();
    StepSeconds(0.3f);
  }
}

TEST_F(Rating, WithoutALevelSourceTheStoredLevelCounts) {
  Build();
  manager->currentLevel = nullptr;
  manager->dividerLevel = 5;
  // 10 is a multiple of 5 and makes the prompt due; 11 leaves a remainder of 1.
  SaveManager::SetKey("Level", 10);
  EXPECT_TRUE(manager->IsShowRate());
  SaveManager::SetKey("Level", 11);
  EXPECT_FALSE(manager->IsShowRate());
}

TEST_F(Rating, StarsAgainstTheStoreThreshold) {
  struct Case {
    int stars;
    bool opensStore;
  };
  for (Case c : {Case{4, false}, Case{5, true}}) {
    SCOPED_TRACE(c.stars);
    Restart();
    eng::Device::ResetSettings();
    // Restart keeps the data directory, so the rating stored by the four-star pass would otherwise
    // stop the five-star one from opening.
    SaveManager::DeleteKey("RateUs");
    Build();
    manager->specificLevels = {0};
    Open();
    EXPECT_FALSE(confirm->gameObject->ActiveSelf()) << "hidden until a star is chosen";
    rate->stars[static_cast<size_t>(c.stars - 1)]->onClick.Invoke();  // the star's own binding
    EXPECT_EQ(rate->currentCountStars, c.stars);
    std::vector<bool> expected(5, false);
    for (int i = 0; i < c.stars; ++i) expected[static_cast<size_t>(i)] = true;
    EXPECT_EQ(Filled(), expected);
    ASSERT_TRUE(confirm->gameObject->ActiveSelf());
    confirm->onClick.Invoke();
    confirm->onClick.Invoke();  // pressed again while the window fades
    StepSeconds(0.3f);
    EXPECT_FALSE(window->ActiveSelf()) << "the window closes";
    EXPECT_TRUE(SaveManager::GetKey("RateUs", false)) << "the prompt never returns";
    EXPECT_EQ(eng::Device::LastOpenedUrl(), c.opensStore ? "market://details?id=com.lumo.ricochet" : "");
    const std::vector<std::string> events = Events();  // the run before this one's are there too
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "RateAndroid CountStars=" + std::to_string(c.stars));
    // Both passes write to one file, but their CountStars differ, so a count of 1 proves that the
    // second press sent nothing.
    EXPECT_EQ(std::count(events.begin(), events.end(), events.back()), 1) << "sent once";
    EXPECT_FALSE(platform::RateManager::ShowRateWindow());
  }
}

TEST_F(Rating, ConfirmingWithoutStarsDoesNothing) {
  Build();
  manager->specificLevels = {0};
  Open();
  // Called directly, because the confirm button stays hidden until a star is chosen.
  rate->ButtonRate();
  StepSeconds(0.3f);
  EXPECT_TRUE(window->ActiveSelf());
  EXPECT_FALSE(SaveManager::GetKey("RateUs", false));
  EXPECT_TRUE(Events().empty());
}

TEST_F(Rating, ClosedAnotherWayItComesBackClearedAndUnrated) {
  Build();
  manager->specificLevels = {0};
  Open();
  rate->ButtonStar(3);
  rate->CloseEvent();  // the close action, as the scene binds it
  Lumo::UI::UIManager::HideWindow();
  StepSeconds(0.3f);
  EXPECT_FALSE(SaveManager::GetKey("RateUs", false));
  EXPECT_EQ(Events(), std::vector<std::string>{"CloseRateWindow"});
  // Opening succeeds again because closing stored no rating. It is the same window object, so the
  // three stars chosen before must have been cleared.
  Open();
  EXPECT_EQ(rate->currentCountStars, 0);
  EXPECT_EQ(Filled(), std::vector<bool>(5, false));
  EXPECT_FALSE(confirm->gameObject->ActiveSelf());
}

TEST_F(Rating, TheOneButtonVariantStoresTheRating) {
  platform::IosRateWindow* ios = nullptr;
  {
    eng::BuildScope scope;
    ios = eng::GameObject::Create("IosRate")->AddComponent<platform::IosRateWindow>();
    ios->buttonRate = eng::GameObject::Create("Rate", &ios->gameObject->transform)->AddComponent<eng::Button>();
  }
  // The button is wired inside the build scope, and this frame lets the window start before the
  // press.
  Step(1);
  ios->buttonRate->onClick.Invoke();
  EXPECT_TRUE(SaveManager::GetKey("RateUs", false));
  EXPECT_EQ(Events(), std::vector<std::string>{"RateIOS"});
}

}  // namespace
