// The wallet, its coin fly-in and the money counter of the top bar.
#include <algorithm>
#include <climits>
#include <string>
#include <functional>

#include "economy/economy_fixture.h"
#include "economy/money/money_animation.h"
#include "economy/money/money_manager.h"
#include "economy/money/up_bar_manager.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "ui/ui_manager.h"

namespace {
using economytest::DT;
using economytest::SaveManager;
using Lumo::Money::MoneyAnimation;
using Lumo::Money::MoneyManager;
using Show = Lumo::UI::UIManager::ElementState::EnTypeShow;

// The balance's red is 0x20 of 0xFF, about 0.13, and the flash's is full, so a red above 0.6 can
// only mean the flash. Keep that gap when changing these colours.
const eng::Color BALANCE_COLOR = eng::Color::Hex(0x204060);
const eng::Color GAIN_COLOR = eng::Color::Hex(0x30C050);
const eng::Color FLASH_COLOR = eng::Color::Hex(0xFF2020);

// A canvas with the wallet, its fly-in (start bottom left, counter top right) and the counter.
class Wallet : public economytest::EconomyWorld {
 protected:
  // Creates and wires the whole scene but runs no frame, so a test can still store a value or
  // subscribe before the wallet loads its balance on the first Step. The pointers below are null
  // until this has run.
  void Build() {
    eng::BuildScope scope;
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::UIRect>();
    canvas->AddComponent<eng::Canvas>();
    animation = canvas->AddComponent<MoneyAnimation>();
    // The start and the counter lie far apart, so the position of a new coin tells which rect it
    // left from.
    start = Rect("Start", &canvas->transform, {200, 300});
    finish = Rect("Counter", &canvas->transform, {900, 1800});
    animation->defaultStartTransform = start;
    animation->finishTransform = finish;
    // The pulsing icon is the landing rect itself, so tests read the pulse from the scale of
    // `finish`. It may grow to 1.5, and the landing test asks for more than 1.2.
    animation->finishIcon = finish;
    animation->finishScale = 1.5f;
    // Coins() finds coins by the name given here; change both together.
    animation->iconPrefab = [](eng::Transform* _parent) {
      eng::GameObject* icon = eng::GameObject::Create("Coin", _parent);
      icon->AddComponent<eng::UIRect>();
      icon->AddComponent<eng::Image>();
      return icon;
    };
    // Coins are looked for directly under the canvas, where Start, Counter and MoneyPanel live
    // too, hence the count by name.
    coins = &canvas->transform;

    wallet = eng::GameObject::Create("Wallet")->AddComponent<MoneyManager>();
    wallet->moneyAnimation = animation;

    eng::GameObject* panel = eng::GameObject::Create("MoneyPanel", &canvas->transform);
    panel->AddComponent<eng::UIRect>();
    bar = panel->AddComponent<economy::UpBarManager>();
    bar->moneyParent = panel;
    bar->wallet = wallet;
    bar->uiManager = eng::GameObject::Create("Screens")->AddComponent<Lumo::UI::UIManager>();
    eng::GameObject* balanceObject = eng::GameObject::Create("Balance", &panel->transform);
    balanceObject->AddComponent<eng::UIRect>();
    balance = balanceObject->AddComponent<eng::Text>();
    balance->color = BALANCE_COLOR;
    eng::GameObject* gainObject = eng::GameObject::Create("Gain", &panel->transform);
    // The resting height of the gain label: its pop slides from -10 to -47 and must end back at
    // -10.
    gainObject->AddComponent<eng::UIRect>()->anchoredPosition.y = -10.0f;
    gain = gainObject->AddComponent<eng::Text>();
    gain->color = GAIN_COLOR;
    // Starts hidden, so an active label in a test means that a gain has popped.
    gain->gameObject->SetActive(false);
    bar->textCountMoney = balance;
    bar->textCountAddMoney = gain;
    bar->notEnoughMoneyColor = FLASH_COLOR;
  }
  // Both anchors sit at the parent's zero corner, so with the canvas as parent the anchored
  // position can be read as a canvas point.
  static eng::UIRect* Rect(const std::string& _name, eng::Transform* _parent, glm::vec2 _canvasPoint) {
    auto* r = eng::GameObject::Create(_name, _parent)->AddComponent<eng::UIRect>();
    r->anchorMin = r->anchorMax = glm::vec2(0.0f);
    r->anchoredPosition = _canvasPoint;
    return r;
  }
  // Built and through the wallet's first frame, with the events recorded from then on.
  void Boot(int _stored = -1) {
    // A negative amount means nothing is stored, as on a first run. A broken negative balance
    // therefore can't be set up through Boot; those tests write to the store themselves.
    if (_stored >= 0) store.SetInt("Money", _stored);
    Build();
    Step();
    // Subscribing after the first frame keeps the change event of loading out of `events`, so the
    // lists compared later hold only what the test itself caused.
    Record();
  }
  // Each callback adds one line in the order it fires, so comparing `events` checks order as well
  // as amounts. Call it once per wallet, or every event is listed twice.
  void Record() {
    wallet->OnAddingMoney.Subscribe([this](int _c) { events.push_back("adding " + std::to_string(_c)); });
    wallet->OnSpentMoney.Subscribe([this] { events.push_back("spent"); });
    wallet->OnChangingMoney.Subscribe([this](int _m) { events.push_back("changing " + std::to_string(_m)); });
    wallet->OnNotEnoughMoney.Subscribe([this] { events.push_back("not enough"); });
  }
  int Coins() const {
    int n = 0;
    for (eng::Transform* c : coins->Children())
      if (c->gameObject->name == "Coin") ++n;
    return n;
  }

  MoneyAnimation* animation = nullptr;
  MoneyManager* wallet = nullptr;
  economy::UpBarManager* bar = nullptr;
  eng::UIRect* start = nullptr;
  eng::UIRect* finish = nullptr;
  eng::Transform* coins = nullptr;
  eng::Text* balance = nullptr;
  eng::Text* gain = nullptr;
  std::vector<std::string> events;
};

// Build sets no start money, so the 100 is the wallet's own default. The first change then writes
// the full balance, 100 + 5 = 105, not just the difference.
TEST_F(Wallet, AFirstRunStartsFromStartMoneyAndWritesNothingUntilTheFirstChange) {
  Build();
  EXPECT_EQ(MoneyManager::GetMoney(), 0) << "before the wallet's first frame";
  Step();
  EXPECT_EQ(MoneyManager::GetMoney(), 100);
  EXPECT_EQ(balance->text, "100");
  EXPECT_FALSE(Stored("Money"));
  MoneyManager::AddMoneyWithoutAnimation(5);
  EXPECT_EQ(store.GetInt("Money", -1), 105);
}

TEST_F(Wallet, AStoredBalanceIsLoadedWithOneChangeEventAndNoWrite) {
  store.SetInt("Money", 720);
  Build();
  std::vector<int> changes;
  // Has to come between Build and Step, because the single event for the loaded balance fires
  // during that first frame.
  wallet->OnChangingMoney.Subscribe([&](int _m) { changes.push_back(_m); });
  wallet->OnAddingMoney.Subscribe([&](int) { ADD_FAILURE() << "loading is not a gain"; });
  Step();
  EXPECT_EQ(changes, std::vector<int>{720});
  EXPECT_EQ(balance->text, "720");
  EXPECT_FALSE(gain->gameObject->ActiveSelf()) << "no gain pop for the loaded balance";
}

// `what` also becomes the test's name, so it must be unique and made of letters, digits or
// underscores. `write` is a function because each case stores a different type under the same key.
struct BrokenMoney {
  const char* what;
  std::function<void(eng::MemoryPrefsStore&)> write;
};
class BrokenStoredMoney : public Wallet, public ::testing::WithParamInterface<BrokenMoney> {};

TEST_P(BrokenStoredMoney, FallsBackToStartMoneyWithAWarningAndIsKeptUntilAChange) {
  GetParam().write(store);
  // Capturing must start before the Step that loads the balance, or the warning is missed.
  eng::LogCapture log;
  Build();
  Step();
  EXPECT_EQ(MoneyManager::GetMoney(), 100);
  EXPECT_TRUE(log.Contains("MONEY: stored Money"));
  EXPECT_TRUE(store.HasKey("Money")) << "the stored value is not touched on loading";
}

INSTANTIATE_TEST_SUITE_P(
    Wallet, BrokenStoredMoney,
    ::testing::Values(BrokenMoney{"negative", [](eng::MemoryPrefsStore& _s) { _s.SetInt("Money", -40); }},
                      BrokenMoney{"text", [](eng::MemoryPrefsStore& _s) { _s.SetString("Money", "lots"); }},
                      BrokenMoney{"float", [](eng::MemoryPrefsStore& _s) { _s.SetFloat("Money", 12.5f); }}),
    [](const auto& _info) { return std::string(_info.param.what); });

// One call of TakeMoney on a balance of 150 and all it should cause. `left` is the balance
// afterwards, and `refusalFeedback` stands for the sound, the vibration and the two flashes
// together.
struct Payment {
  int count;
  bool paid;
  int left;
  std::vector<std::string> events;
  bool written;
  bool refusalFeedback;
};
class PaymentOf150 : public Wallet, public ::testing::WithParamInterface<Payment> {};

TEST_P(PaymentOf150, PaysOrRefusesWithItsEventsWriteAndFeedback) {
  const Payment& c = GetParam();
  Boot(150);
  // Boot stored the 150 itself. With the key removed, finding it again proves that TakeMoney wrote
  // it.
  store.DeleteKey("Money");
  EXPECT_EQ(MoneyManager::TakeMoney(c.count), c.paid);
  EXPECT_EQ(MoneyManager::GetMoney(), c.left);
  EXPECT_EQ(events, c.events);
  EXPECT_EQ(store.HasKey("Money"), c.written);
  if (c.written) {
    EXPECT_EQ(store.GetInt("Money", -1), c.left);
  }
  // A payment of 0 is accepted and raises a change event, but nothing was spent, so it stays
  // silent.
  EXPECT_EQ(PlayedCount("spentMoney"), c.count > 0 && c.paid ? 1 : 0);
  EXPECT_EQ(PlayedCount("notEnoughMoney"), c.refusalFeedback ? 1 : 0);
  EXPECT_EQ(Vibrations(), c.refusalFeedback ? std::vector<std::string>{"VibratePattern"} : std::vector<std::string>{});
  // The flash: the balance turns to the flash colour and back, twice, in 0.2 s.
  int flashes = 0;
  bool red = false;
  // Counts each turn from not red to red, so a flash lasting several frames counts once. The 18
  // steps, about 0.3 s, outlast the 0.2 s of flashing, so the colour must be restored by the end.
  for (int f = 0; f < 18; ++f) {
    Step();
    const bool now = balance->color.r > 0.6f;
    if (now && !red) ++flashes;
    red = now;
  }
  EXPECT_EQ(flashes, c.refusalFeedback ? 2 : 0);
  EXPECT_EQ(balance->color, BALANCE_COLOR);
}

// The edges around 150: the exact balance is paid down to 0, one more is refused with feedback, a
// negative count is refused without any reaction, and 0 succeeds and is even written.
INSTANTIATE_TEST_SUITE_P(Wallet, PaymentOf150,
                         ::testing::Values(Payment{150, true, 0, {"spent", "changing 0"}, true, false},
                                           Payment{151, false, 150, {"not enough"}, false, true},
                                           Payment{-5, false, 150, {}, false, false},
                                           Payment{0, true, 150, {"changing 150"}, true, false}),
                         [](const auto& _info) {
                           // Test names can't contain a minus sign, so -5 is named minus5.
                           return _info.param.count < 0 ? "minus" + std::to_string(-_info.param.count)
                                                        : std::to_string(_info.param.count);
                         });

TEST_F(Wallet, ListenersOfAGainOrASpendStillReadTheOldBalance) {
  Boot(50);
  std::vector<int> seen;
  wallet->OnAddingMoney.Subscribe([&](int) { seen.push_back(MoneyManager::GetMoney()); });
  wallet->OnSpentMoney.Subscribe([&] { seen.push_back(MoneyManager::GetMoney()); });
  wallet->OnChangingMoney.Subscribe([&](int) { seen.push_back(MoneyManager::GetMoney()); });
  MoneyManager::AddMoneyWithoutAnimation(10);
  MoneyManager::TakeMoney(20);
  // Traced: adding 10 shows 50 to the gain listener and 60 to the change listener; taking 20 shows
  // 60 to the spend listener and 40 to the change listener. The balance moves between the two
  // events of each call.
  EXPECT_EQ(seen, (std::vector<int>{50, 60, 60, 40}));
}

TEST_F(Wallet, CreditsBelowOneAreIgnoredWithoutAnyReaction) {
  Boot(100);
  store.DeleteKey("Money");
  MoneyManager::AddMoney(0, nullptr);
  MoneyManager::AddMoney(-3, start);
  MoneyManager::AddMoneyWithoutAnimation(0);
  // Waits about 1.5 s, longer than a first coin needs to land, so a delayed sound or event would
  // be caught too.
  Step(90);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(animation->RunningCount(), 0);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(Played().empty());
  EXPECT_FALSE(Stored("Money"));
}

// A reward is the player's the moment it is given: stored at once, so a game killed while its
// coins fly keeps it; the counter counts it up only as the coins land.
TEST_F(Wallet, ARewardIsStoredAtOnceAndTheCounterCountsItUpAsItsCoinsLand) {
  Boot(100);
  MoneyManager::AddMoney(25, nullptr);
  EXPECT_EQ(MoneyManager::GetMoney(), 125);
  EXPECT_EQ(store.GetInt("Money", -1), 125) << "stored before any coin flies";
  EXPECT_EQ(events, (std::vector<std::string>{"adding 25", "changing 125"}));
  EXPECT_EQ(balance->text, "100") << "the counter waits for the coins";
  EXPECT_EQ(MoneyManager::GetShownMoney(), 100);
  EXPECT_EQ(PlayedCount("spawnMoney"), 1);
  ASSERT_EQ(Coins(), 1) << "the first coin leaves at once";
  // It starts at the default start, scaled to nothing, with the counter's anchors.
  eng::UIRect* first = coins->GetChild(coins->ChildCount() - 1)->gameObject->GetComponent<eng::UIRect>();
  // The coin is the canvas's last child because it was created after the fixture's own objects. A
  // null start in AddMoney means the default start at 200, 300.
  EXPECT_NEAR(first->GetCanvasPosition().x, 200.0f, 0.5f);
  EXPECT_NEAR(first->GetCanvasPosition().y, 300.0f, 0.5f);
  EXPECT_EQ(first->transform->GetLocalScale().x, 0.0f);

  // Every coin lands (by 2.1 s), each with its clip, a pop vibration, a pulse of the counter and
  // its share of the money: the counter climbs coin by coin, never past the balance.
  float counterScale = 1.0f;
  // Holds each new value the counter shows, beginning with 100. At least six entries therefore
  // mean at least five separate steps up to 125.
  std::vector<int> shown{100};
  float firstLanding = -1.0f;
  for (int f = 1; f <= 140; ++f) {
    Step();
    const int now = std::stoi(balance->text);
    if (now != shown.back()) shown.push_back(now);
    if (firstLanding < 0.0f && now > 100) firstLanding = f * DT;
    // The pulse comes and goes with each coin, so only the largest scale seen is kept.
    counterScale = std::max(counterScale, finish->transform->GetLocalScale().x);
  }
  EXPECT_GT(firstLanding, 0.7f) << "nothing shows before a coin lands";
  EXPECT_EQ(shown.back(), 125);
  EXPECT_GE(shown.size(), 6u) << "counted up, not jumped";
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_EQ(gain->text, "+25") << "the gain popped as the coins came";
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(PlayedCount("addCoin"), 10);
  EXPECT_EQ(Vibrations(), std::vector<std::string>(10, "VibrateOneShot"));
  EXPECT_GT(counterScale, 1.2f);
  // The last coin's pulse needs a few more frames to settle back to 1.
  Step(10);
  EXPECT_FLOAT_EQ(finish->transform->GetLocalScale().x, 1.0f);
  EXPECT_EQ(events.size(), 2u) << "landing coins change nothing but the counter";
}

// A reward paid now and shown later (the win screen's): stored at once, on the counter only when
// its coins fly; several such amounts add up, and flying part of them shows only that part.
TEST_F(Wallet, MoneyKeptOffTheCounterShowsOnlyWhenItsCoinsFly) {
  Boot(100);
  MoneyManager::AddMoneyUnshown(110);
  MoneyManager::AddMoneyUnshown(440);
  // 100 + 110 + 440: both amounts are in the wallet although the counter stays at 100.
  EXPECT_EQ(store.GetInt("Money", -1), 650);
  StepSeconds(3.0f);
  EXPECT_EQ(balance->text, "100");
  EXPECT_EQ(Coins(), 0);
  MoneyManager::FlyInMoney(550, start);
  StepSeconds(0.5f);
  EXPECT_EQ(balance->text, "100");
  StepSeconds(2.0f);
  EXPECT_EQ(balance->text, "650");
  EXPECT_EQ(gain->text, "+550");
  // Flying more than is kept back shows no more than the balance.
  MoneyManager::AddMoneyUnshown(30);
  // Only 30 is held back here, so the counter goes from 650 to 680 however much is asked to fly.
  MoneyManager::FlyInMoney(500, start);
  StepSeconds(2.5f);
  EXPECT_EQ(balance->text, "680");
  EXPECT_EQ(MoneyManager::GetShownMoney(), MoneyManager::GetMoney());
}

// Coins that cannot be seen landing (no coin to show, the animation switched off mid-flight)
// still bring their money to the counter.
TEST_F(Wallet, CoinsThatCannotLandStillBringTheirMoney) {
  Boot(100);
  auto coin = animation->iconPrefab;
  animation->iconPrefab = nullptr;  // nothing to see fly
  MoneyManager::AddMoney(40, nullptr);
  StepSeconds(1.0f);
  EXPECT_EQ(balance->text, "140");
  animation->iconPrefab = coin;
  MoneyManager::AddMoney(40, nullptr);
  StepSeconds(0.5f);
  // At 0.5 s no coin has landed yet, so the whole 40 is still in the air and must reach the
  // counter, 140 + 40, within the next frame.
  animation->gameObject->SetActive(false);  // switched off with coins in the air
  Step();
  EXPECT_EQ(balance->text, "180");
}

TEST_F(Wallet, TheGainLabelPopsDownForOnePointSixSecondsAndGoes) {
  Boot(100);
  MoneyManager::AddMoneyWithoutAnimation(40);
  eng::UIRect* label = gain->GetComponent<eng::UIRect>();
  EXPECT_EQ(gain->text, "+40");
  // The checks fall at 0.35 s, after the slide down, at 1.25 s, still held, and at 1.65 s, just
  // after the end.
  StepSeconds(0.35f);
  EXPECT_TRUE(gain->gameObject->ActiveSelf());
  EXPECT_NEAR(label->anchoredPosition.y, -47.0f, 0.01f);
  EXPECT_NEAR(gain->color.a, 1.0f, 0.01f);
  StepSeconds(0.9f);
  EXPECT_NEAR(label->anchoredPosition.y, -47.0f, 0.01f) << "held for a second";
  StepSeconds(0.4f);
  EXPECT_FALSE(gain->gameObject->ActiveSelf());
  EXPECT_NEAR(label->anchoredPosition.y, -10.0f, 0.01f);
  EXPECT_NEAR(gain->color.a, 0.0f, 0.01f);
  EXPECT_NEAR(gain->color.g, GAIN_COLOR.g, 0.01f) << "fades in its own colour";
}

TEST_F(Wallet, TwoRewardsHalfASecondApartAreBothShownAndTheSecondPopRestartsTheLabel) {
  Boot(100);
  std::vector<std::pair<float, int>> pops;
  float t = 0.0f;
  // The listener reads `t` by reference, so each pop is stamped with the time since the first
  // AddMoney call. That is why the second one is expected near 0.5 + 1.0 = 1.5 s.
  wallet->OnAddingShownMoney.Subscribe([&](int _c) { pops.push_back({t, _c}); });
  MoneyManager::AddMoney(25, nullptr);
  for (int f = 0; f < 30; ++f, t += DT) Step();
  MoneyManager::AddMoney(30, finish);
  EXPECT_EQ(MoneyManager::GetMoney(), 155) << "both in the wallet at once";
  bool shownPastFirstPop = false;
  bool hiddenAfterSecondPop = false;
  for (int f = 0; f < 240; ++f) {
    Step();
    t += DT;
    if (pops.size() < 2) continue;
    const bool shown = gain->gameObject->ActiveSelf();
    // With pops at 1.0 and 1.5 s, an unrestarted label would be gone at 2.6 s, so seeing it
    // between 2.7 and 3.0 s proves the restart. The window only exists if the pops are more than
    // 0.2 s apart.
    if (t > pops[0].first + 1.7f && t < pops[1].first + 1.5f && shown) shownPastFirstPop = true;
    if (t > pops[1].first + 1.7f && !shown) hiddenAfterSecondPop = true;
  }
  ASSERT_EQ(pops.size(), 2u);
  // Each pops as its first coin lands: a scatter and a flight, 0.8 to 1.2 s after the call.
  EXPECT_NEAR(pops[0].first, 1.0f, 0.25f);
  EXPECT_EQ(pops[0].second, 25);
  EXPECT_NEAR(pops[1].first, 1.5f, 0.25f);
  EXPECT_EQ(pops[1].second, 30);
  EXPECT_EQ(balance->text, "155");
  EXPECT_EQ(gain->text, "+30");
  EXPECT_TRUE(shownPastFirstPop) << "the second pop replaced the first one's ending";
  EXPECT_TRUE(hiddenAfterSecondPop);
  EXPECT_EQ(PlayedCount("spawnMoney"), 2);
}

TEST_F(Wallet, APaymentWhileCoinsFlySpendsTheRewardTooAndTheCounterNeverShowsMoreThanIsLeft) {
  // Wallet: 200 + 50 - 120 - 120 = 10, so the third payment fails. Counter: 200 - 120 - 120 would
  // be -40 and stops at 0, then the landing coins may raise it only to the 10 that is left, not by
  // the full 50.
  Boot(200);
  MoneyManager::AddMoney(50, nullptr);
  StepSeconds(0.3f);
  EXPECT_TRUE(MoneyManager::TakeMoney(120));
  EXPECT_TRUE(MoneyManager::TakeMoney(120)) << "the reward is already the player's to spend";
  EXPECT_FALSE(MoneyManager::TakeMoney(120));
  EXPECT_EQ(MoneyManager::GetMoney(), 10);
  EXPECT_EQ(store.GetInt("Money", -1), 10);
  EXPECT_EQ(balance->text, "0") << "what shows is the old balance less what was paid, at least 0";
  StepSeconds(2.0f);
  EXPECT_EQ(balance->text, "10");
  EXPECT_EQ(store.GetInt("Money", -1), 10);
}

TEST_F(Wallet, ACoinStartThatClosesMidFlightStillShowsTheMoney) {
  Boot(0);
  eng::UIRect* icon = Rect("WinIcon", coins, {540, 900});
  Step();
  MoneyManager::AddMoney(70, icon);
  StepSeconds(0.3f);
  // At 0.3 s the coins are still flying, so they lose the rect they started from before any has
  // landed.
  eng::Destroy(icon->gameObject);
  StepSeconds(2.0f);
  EXPECT_EQ(MoneyManager::GetMoney(), 70);
  EXPECT_EQ(balance->text, "70");
}

TEST_F(Wallet, ABalanceNeverPassesTheLargestInteger) {
  // Five below the limit, so a credit of 10 would overflow by 5; the balance stops at INT_MAX and
  // a warning is logged. The full amount must still be payable in one go.
  Boot(INT_MAX - 5);
  eng::LogCapture log;
  MoneyManager::AddMoneyWithoutAnimation(10);
  EXPECT_EQ(MoneyManager::GetMoney(), INT_MAX);
  EXPECT_TRUE(log.Contains("MONEY: a credit of 10"));
  MoneyManager::AddMoney(1000, nullptr);
  StepSeconds(1.2f);
  EXPECT_EQ(MoneyManager::GetMoney(), INT_MAX);
  EXPECT_TRUE(MoneyManager::TakeMoney(INT_MAX));
  EXPECT_EQ(MoneyManager::GetMoney(), 0);
}

TEST_F(Wallet, WithoutAnAnimationACreditArrivesAtOnce) {
  Boot(10);
  // An empty reference takes the path for a missing animation: the credit still counts, 10 + 15 =
  // 25, and the log tells why nothing flew.
  wallet->moneyAnimation = eng::Ref<MoneyAnimation>();
  eng::LogCapture log;
  MoneyManager::AddMoney(15, nullptr);
  EXPECT_EQ(MoneyManager::GetMoney(), 25);
  EXPECT_TRUE(log.Contains("MONEY: no active money animation"));
}

TEST_F(Wallet, TheMoneyPanelFollowsTheScreensMoneyState) {
  Boot(100);
  using State = Lumo::UI::UIManager::State;
  struct Case {
    const char* what;
    State state;
    bool shown;
  };
  auto with = [](Show _s) { return std::make_shared<Lumo::UI::UIManager::ElementState>()->SetShow(_s); };
  // A null state, from a screen that says nothing about money, hides the panel, while CUSTOM shows
  // it just as SHOW does.
  const Case cases[] = {
      {"none", nullptr, false}, {"SHOW", with(Show::SHOW), true}, {"HIDE", with(Show::HIDE), false},
      {"CUSTOM", with(Show::CUSTOM), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the panel in the opposite state first, so a case passes only if the event really
    // switched it.
    bar->moneyParent->SetActive(!c.shown);
    Lumo::UI::UIManager::Instance()->OnChangeViewMoney.Invoke(c.state);
    EXPECT_EQ(bar->moneyParent->ActiveSelf(), c.shown);
  }
}
}  // namespace
