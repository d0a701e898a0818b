/*
 * Gives each test one wired set of services and both end-of-level screens, ready to be shown.
 * SetUp creates the services first and the screens after them, because the screens are handed
 * pointers to those services. Both screen objects start inactive, and a test shows them by
 * activating them. Win() is the usual way in: it raises the flow's win event, then shows the win
 * screen and runs frames until its bar has filled. Tests then read the outcome from the widgets,
 * the save store and the captured log.
 */
#pragma once
// The win and lose screens in a bare world: the level flow (no arenas), the catalogues, a rating
// manager, an advert back-end the test answers, the analytics front in debug (its lines are how
// events are seen), and the screens' widgets as plain objects.
#include <string>
#include <vector>

#include "../economy_fixture.h"
#include "../fake_ads.h"
#include "content/ball_skins.h"
#include "content/character_skins.h"
#include "content/sprites/sprite_painter.h"
#include "economy/lose_screen.h"
#include "economy/money/money_manager.h"
#include "economy/shop_manager.h"
#include "economy/showing_second_chance.h"
#include "economy/win_screen.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "level/level_manager.h"
#include "platform/analytics.h"
#include "platform/rating/rate_manager.h"

namespace economytest {

class MetaScreensWorld : public EconomyWorld {
 protected:
  void SetUp() override {
    EconomyWorld::SetUp();
    // The advert manager keeps static state that outlives a test's objects, so it is cleared here
    // and again in TearDown.
    platform::AdsManager::ResetStatics();
    content::PaintSprites();
    eng::BuildScope scope;
    auto* analytics = eng::GameObject::Create("Analytics")->AddComponent<Nook::Analytics>();
    analytics->isDebug = true;
    analytics->SetEnabled(false);
    ads = eng::GameObject::Create("Ads")->AddComponent<FakeAds>();
    eng::GameObject::Create("AdsFacade")->AddComponent<platform::AdsManager>();
    eng::GameObject::Create("Wallet")->AddComponent<Lumo::Money::MoneyManager>();
    shop = eng::GameObject::Create("Shop")->AddComponent<economy::ShopManager>();
    shop->itemsCharacters = content::CharacterSkins();
    shop->itemsBalls = content::BallSkins();
    flow = eng::GameObject::Create("Level")->AddComponent<level::LevelManager>();
    rate = eng::GameObject::Create("Rate")->AddComponent<platform::RateManager>();
    // The level is asked for at each call rather than copied, so a test that changes it through
    // the flow needs no rewiring here.
    rate->currentLevel = [this] { return flow->CurrentLevel(); };

    eng::GameObject* w = eng::GameObject::Create("WinScreen");
    // Inactive while its fields are filled in, so the first activation by a test finds every
    // widget and service in place.
    w->SetActive(false);
    win = w->AddComponent<economy::WinScreen>();
    win->SubscribeTo(*flow);
    win->shopManager = shop;
    win->rateManager = rate;
    // Equal bounds leave a single possible share, so a stored 0.5 becomes 0.6 after one win and
    // the tests can expect exact numbers.
    win->minAddPercentReward = win->maxAddPercentReward = 10.0f;
    win->header = Widget("Header", w);
    win->rewardLoadView = Widget("Load", w);
    win->rewardTarget = Widget("Target", win->rewardLoadView.Get())->AddComponent<eng::Image>();
    win->rewardFillView = Widget("Fill", w)->AddComponent<eng::Image>();
    win->rewardPercentView = Widget("Percent", w)->AddComponent<eng::Text>();
    win->rewardIcon = Widget("Icon", w)->AddComponent<eng::Image>();
    // The two offer buttons are children of this object, as the two below are of the continue
    // group, so switching a group off also makes Shown() false for its buttons.
    win->parentRewardView = Widget("Offer", w);
    win->buttonGetSkin = Widget("GetSkin", win->parentRewardView.Get())->AddComponent<eng::Button>();
    win->buttonLoseSkin = Widget("LoseSkin", win->parentRewardView.Get())->AddComponent<eng::Button>();
    win->parentContinueView = Widget("ContinueGroup", w);
    win->buttonContinue = Widget("Continue", win->parentContinueView.Get())->AddComponent<eng::Button>();
    win->buttonGetMultiply = Widget("Multiply", win->parentContinueView.Get())->AddComponent<eng::Button>();
    eng::GameObject* money = Widget("Money", w);
    // Starts away from 0 so that the slide to 0 in the continue sequence can be told from no
    // movement at all.
    money->GetComponent<eng::UIRect>()->anchoredPosition.x = MONEY_X;
    win->parentMoney = money->GetComponent<eng::UIRect>();
    win->moneyView = Widget("Reward", money)->AddComponent<eng::Text>();

    eng::GameObject* l = eng::GameObject::Create("LoseScreen");
    l->SetActive(false);
    lose = l->AddComponent<economy::LoseScreen>();
    lose->ballIcon = Widget("Ball", l)->AddComponent<eng::Image>();
    lose->levelManager = flow;
    lose->shopManager = shop;
    lose->rateManager = rate;
    eng::GameObject* chance = Widget("SecondChance", l);
    lose->buttonSecondChance = chance->AddComponent<eng::Button>();
    // The countdown sits on the same object it is given as its button, so withdrawing that object
    // takes the countdown with it, and showing the screen again has to bring back both.
    countdown = chance->AddComponent<economy::ShowingSecondChance>();
    countdown->button = chance;
    countdown->timerView = Widget("Ring", chance)->AddComponent<eng::Image>();
    lose->buttonRestart = Widget("Restart", l)->AddComponent<eng::Button>();
  }
  void TearDown() override {
    platform::AdsManager::ResetStatics();
    EconomyWorld::TearDown();
  }

  static constexpr float MONEY_X = -190.0f;

  // The parent must not be null. The rect is added here, so callers may fetch it at once, as the
  // money group does above.
  static eng::GameObject* Widget(const std::string& _name, eng::GameObject* _parent) {
    eng::GameObject* go = eng::GameObject::Create(_name, &_parent->transform);
    go->AddComponent<eng::UIRect>();
    return go;
  }
  // A win with `_strikes` strikes, its screen shown and its bar filled.
  void Win(int _strikes = 0) {
    // The event comes before the activation: the screen is subscribed while still hidden and must
    // know the strikes by the time it is shown.
    flow->onWin.Invoke(_strikes);
    win->gameObject->SetActive(true);
    StepSeconds(1.1f);
  }
  // Looks at the whole chain of parents, so a widget that is on under a hidden group counts as not
  // shown. A null component counts as not shown too.
  static bool Shown(eng::Component* _c) { return _c && _c->gameObject->ActiveInHierarchy(); }
  static bool Shown(const eng::Ref<eng::GameObject>& _o) { return _o && _o->ActiveInHierarchy(); }
  // The default of -1 lies outside the 0 to 1 range of the bar, so a missing key cannot pass for
  // an empty bar.
  float Stored() const { return SaveManager::GetKey("PercentSkin", -1.0f); }
  // Analytics events sent so far: "Name" or "Name Index=7".
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (const eng::LogLine& line : log.Lines()) {
      // rfind with position 0 is a prefix test; other log lines are skipped. The prefix is 12
      // characters long, which is the 12 cut off below.
      if (line.text.rfind("EventName = ", 0) != 0) continue;
      std::string e = line.text.substr(12);
      const std::string name = e.substr(0, e.find('\n'));
      const std::string marker = "Name = Index    ,    Value = ";
      auto p = e.find(marker);
      // Takes the text from the marker to the end of the entry, so this form suits events whose
      // Index is the last parameter.
      out.push_back(p == std::string::npos ? name : name + " Index=" + e.substr(p + marker.size()));
    }
    return out;
  }

  eng::LogCapture log;
  // Borrowed pointers, filled in by SetUp; the fixture deletes none of them.
  FakeAds* ads = nullptr;
  economy::ShopManager* shop = nullptr;
  level::LevelManager* flow = nullptr;
  platform::RateManager* rate = nullptr;
  economy::WinScreen* win = nullptr;
  economy::LoseScreen* lose = nullptr;
  economy::ShowingSecondChance* countdown = nullptr;
};

}  // namespace economytest
