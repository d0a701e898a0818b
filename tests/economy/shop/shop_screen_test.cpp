// The shop screen: pages, their kinds and bottom bar, the random purchase and its price, free
// coins, the page snapping and dots, the page it opens on, and the way back.
#include "content/ball_skins.h"
#include "economy/money/money_animation.h"
#include "economy/shop/shop_fixture.h"
#include "engine/input/screen.h"
#include "engine/time/time.h"

namespace {
using namespace shoptest;

class Shop : public ShopWorld {
 protected:
  // `_pages` pages of `_perPage` money skins each, every page with `_costs`.
  void BuildMoneyPages(int _pages, int _perPage, std::vector<int> _costs, int _money = 100000) {
    // The skins themselves cost 0 because a random purchase is priced by the page's list and not
    // by the skin.
    BuildWorld(Catalogue(Uniform(_pages * _perPage, Cost::MONEY, 0)), 0, _money);
    std::vector<economy::ShopScreen::GroupData> groups(static_cast<size_t>(_pages), {Cost::MONEY, _costs});
    BuildShop(groups, _perPage);
    Boot();
    OpenShop();
  }
  // Reads the label as the player sees it, so "2k" stands for any price from 2000 to 2999.
  std::string Price() const { return screen->textCostRandomItem->text; }
  int OpenOn(int _page) const { return Page(_page)->CountOpenItems(); }
};

// The pages have nine buttons each and the catalogue 23 skins, 9 + 9 + 5, which leaves four
// buttons of the last page switched off.
TEST_F(Shop, TheRealCatalogueFillsThreePagesOfNineNineAndFive) {
  BuildWorld(content::BallSkins());
  std::vector<economy::ShopScreen::GroupData> groups;
  for (const auto& p : content::BallShopPages()) groups.push_back({p.kind, p.costsRandom});
  BuildShop(groups, content::BALL_SKINS_PER_PAGE);
  Boot();
  OpenShop();
  ASSERT_EQ(screen->CurrentGroups().size(), 3u);
  const std::vector<int> active = {9, 9, 5};
  for (int p = 0; p < 3; ++p) {
    int shown = 0;
    for (auto& e : Page(p)->elements) shown += e->gameObject->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, active[static_cast<size_t>(p)]) << p;
    EXPECT_EQ(Page(p)->TypeCostItems(), content::BallShopPages()[static_cast<size_t>(p)].kind);
  }
  // Since the spare buttons count as open, 4 here means that none of the five real skins on the
  // page is open. Whatever uses this count has to allow for them.
  EXPECT_EQ(OpenOn(2), 4) << "the four spare buttons of the last page count as open";
  EXPECT_EQ(OpenOn(0), 1) << "skin 0";
  // Skin 22 is the last one, the fifth button of the third page, so a slip in the numbering across
  // pages would show here.
  EXPECT_EQ(Skin(22)->Item(), content::BallSkins()[22].get());
  EXPECT_EQ(screen->contentParent->GetSize().x, 3 * screen->PageWidth());
  EXPECT_EQ(points->transform->ChildCount(), 3u);
}

// The number of open skins on the page picks the price from the list. Page 0 has one open, so it
// asks for the second price, 2000. Page 1 starts with none and goes through 1000, 2000 and 5000.
// With all three open there is no fourth price, so the text goes back to the first and the button
// is hidden.
TEST_F(Shop, TheRandomPurchasePriceFollowsTheOpenSkinsOfThePage) {
  BuildMoneyPages(2, 3, {1000, 2000, 5000});
  EXPECT_EQ(Price(), "2k") << "page 0 starts with skin 0 open";
  ShowPage(1);
  struct Step {
    std::string price;
    bool buttonShown;
  };
  for (const Step& s : {Step{"1k", true}, Step{"2k", true}, Step{"5k", true}, Step{"1k", false}}) {
    SCOPED_TRACE(s.price);
    EXPECT_EQ(Price(), s.price);
    EXPECT_EQ(Shown(screen->buttonRandom.Get()), s.buttonShown);
    // The last row is just looked at, so three purchases are made and 1000 + 2000 + 5000 = 8000 is
    // spent.
    if (s.buttonShown) screen->ButtonRandomItem();
  }
  EXPECT_EQ(MoneyManager::GetMoney(), 100000 - 8000);
  EXPECT_EQ(Events(), (std::vector<std::string>{"GetBallMoney Page=1 Cost=1000", "GetBallMoney Page=1 Cost=2000",
                                                "GetBallMoney Page=1 Cost=5000"}));
}

// Which skin comes out is left to chance, so the checks ask for an index from 3 to 5, the range of
// page 1. The default of -1 would fail them if nothing had been selected.
TEST_F(Shop, ARandomPurchaseOpensAndSelectsAClosedSkinOfThePage) {
  BuildMoneyPages(2, 3, {300, 300, 300});
  ShowPage(1);
  screen->ButtonRandomItem();
  const int selected = store.GetInt("IndexSelectedBall", -1);
  EXPECT_GE(selected, 3);
  EXPECT_LT(selected, 6);
  EXPECT_TRUE(Skin(selected)->IsOpen());
  EXPECT_EQ(OpenOn(1), 1);
  EXPECT_EQ(OpenOn(0), 1) << "other pages keep theirs";
  EXPECT_EQ(ball->GetComponent<eng::MeshFilter>()->mesh, shop->itemsBalls[static_cast<size_t>(selected)]->mesh);
}

// The skin a random purchase gives is revealed, not simply there: its icon pops in with a turn.
TEST_F(Shop, ARandomPurchaseRevealsTheSkinItGives) {
  BuildMoneyPages(2, 3, {300, 300, 300});
  ShowPage(1);
  screen->ButtonRandomItem();
  eng::Transform* icon = Skin(store.GetInt("IndexSelectedBall", -1))->icon->transform;
  // A moment into the reveal the icon must be visibly smaller than full size and turned to either
  // side. Once the reveal time has passed it must rest at exactly full size and upright, or the
  // button would stay distorted.
  StepSeconds(0.05f);
  EXPECT_LT(icon->GetLocalScale().x, 0.9f) << "still popping in";
  EXPECT_GT(std::fabs(icon->GetLocalEulerAngles().z), 1.0f) << "and turning";
  StepSeconds(economy::ShopElement::REVEAL_SECONDS + 0.1f);
  EXPECT_FLOAT_EQ(icon->GetLocalScale().x, 1.0f);
  EXPECT_NEAR(icon->GetLocalEulerAngles().z, 0.0f, 1e-3f);
}

// Thousands are cut down, not rounded: 1500 reads "1k" and 2500 reads "2k". Below 1000 the number
// is shown in full.
TEST_F(Shop, PricesReadAsThousandsFromOneThousandOn) {
  struct Case {
    int price;
    const char* text;
  };
  for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1k"}, Case{1500, "1k"}, Case{2500, "2k"},
                        Case{12000, "12k"}})
    EXPECT_EQ(economy::ShopScreen::FormatCost(c.price), c.text) << c.price;
}

// An empty price list is read as a price of 0, so the purchase goes through with an empty wallet.
// It still opens one skin beside skin 0 and still sends its event.
TEST_F(Shop, APageWithoutPricesSellsForNothing) {
  BuildMoneyPages(1, 3, {}, 0);
  EXPECT_EQ(Price(), "0");
  screen->ButtonRandomItem();
  EXPECT_EQ(OpenOn(0), 2);
  EXPECT_EQ(Events(), std::vector<std::string>{"GetBallMoney Page=0 Cost=0"});
}

// Skin 0 is open, so the price is the second entry, 500, against a balance of 120. A refusal plays
// its sound and leaves the balance, the skins and the events alone.
TEST_F(Shop, NotEnoughMoneyOpensNothing) {
  BuildMoneyPages(1, 3, {500, 500, 500}, 120);
  screen->ButtonRandomItem();
  EXPECT_EQ(MoneyManager::GetMoney(), 120);
  EXPECT_EQ(OpenOn(0), 1);
  EXPECT_EQ(PlayedCount("notEnoughMoney"), 1);
  EXPECT_TRUE(Events().empty());
}

// The handler is called directly, past the hidden button, so it has to refuse on its own. Of three
// calls just the first finds something to sell, which takes 1000 to 900. The advert page refuses
// although it has a price list.
TEST_F(Shop, ThePurchaseChargesOncePerTapAndOnlyWhereSomethingIsForSale) {
  BuildWorld(Catalogue({{Cost::MONEY, 0}, {Cost::MONEY, 0}, {Cost::ADS, 2}, {Cost::ADS, 2}}), 0, 1000);
  BuildShop({{Cost::MONEY, {100, 100}}, {Cost::ADS, {100, 100}}}, 2);
  Boot();
  OpenShop();
  screen->ButtonRandomItem();
  screen->ButtonRandomItem();  // the page is sold out: the button is gone, a late tap costs nothing
  EXPECT_FALSE(Shown(screen->buttonRandom.Get()));
  ShowPage(1);
  screen->ButtonRandomItem();  // an advert page sells nothing for money
  EXPECT_EQ(MoneyManager::GetMoney(), 900);
  EXPECT_EQ(Events(), std::vector<std::string>{"GetBallMoney Page=0 Cost=100"});
}

TEST_F(Shop, TheBottomBarFollowsThePageKind) {
  BuildWorld(Catalogue({{Cost::MONEY, 0}, {Cost::MONEY, 0}, {Cost::ADS, 2}, {Cost::ADS, 2}, {Cost::LEVEL, 3},
                        {Cost::LEVEL, 5}, {Cost::MONEY, 0}}));
  // Written before the build so that page 0 starts with both its skins open and has nothing left
  // to sell.
  store.SetInt("ShopBall1", 1);
  BuildShop({{Cost::MONEY, {100}}, {Cost::ADS, {}}, {Cost::LEVEL, {}}, {Cost::MONEY, {100}}}, 2);
  Boot();
  OpenShop();
  struct Case {
    int page;
    bool addMoney, random, forLevel, forAds;
  };
  // The add-money button belongs to every money page, sold out or not, while the random button
  // also needs a closed skin. Page 3 holds skin 6 and one spare button, and the closed skin 6 is
  // enough to keep the purchase on offer.
  const Case cases[] = {
      {1, false, false, false, true},
      {2, false, false, true, false},
      {3, true, true, false, false},
      {0, true, false, false, false},  // every skin of the page open
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    ShowPage(c.page);
    EXPECT_EQ(screen->IndexCurrentPage(), c.page);
    EXPECT_EQ(Shown(screen->buttonAddMoney.Get()), c.addMoney);
    EXPECT_EQ(Shown(screen->buttonRandom.Get()), c.random);
    EXPECT_EQ(Shown(screen->textOpenForLevel.Get()), c.forLevel);
    EXPECT_EQ(Shown(screen->textOpenForAds.Get()), c.forAds);
  }
  // The loop ends on page 0, so the first dot must be lit. The lit part of a dot is its first
  // child.
  const int lit = points->SelectedPage();
  EXPECT_EQ(lit, 0);
  EXPECT_TRUE(points->transform->GetChild(0)->GetChild(0)->gameObject->ActiveSelf());
  EXPECT_FALSE(points->transform->GetChild(3)->GetChild(0)->gameObject->ActiveSelf());
  screen->UpdateShowDownBar(7);  // not a built page: nothing changes
  EXPECT_TRUE(Shown(screen->buttonAddMoney.Get()));
}

// A watched advert is worth 100 here, so 50 becomes 150. The skipped one comes first and is given
// 90 frames, so that coins arriving late would be noticed too. The tap sound plays for both taps,
// but the event is sent for the paid one alone.
TEST_F(Shop, FreeCoinsArriveOnlyForAWatchedAdvert) {
  BuildMoneyPages(1, 3, {100}, 50);
  screen->ButtonAddMoney();
  ads->Skip();
  Step(90);
  EXPECT_EQ(MoneyManager::GetMoney(), 50);
  screen->ButtonAddMoney();
  ads->Pay();
  EXPECT_EQ(MoneyManager::GetMoney(), 150) << "no fly-in in this scene: credited at once";
  EXPECT_EQ(Events(), std::vector<std::string>{"MoneyForAds"});
  EXPECT_EQ(PlayedCount("tapButton"), 2);
}

// Paid when the advert pays, not when the coins land: a game killed while they fly keeps them.
TEST_F(Shop, FreeCoinsAreStoredWhenTheAdvertPaysAndShownAsTheyLand) {
  BuildMoneyPages(1, 3, {100}, 50);
  eng::GameObject* coinsObject = eng::GameObject::Create("Coins");
  coinsObject->AddComponent<eng::UIRect>();
  auto* coins = coinsObject->AddComponent<Lumo::Money::MoneyAnimation>();
  coins->iconPrefab = [](eng::Transform* _parent) {
    eng::GameObject* icon = eng::GameObject::Create("Coin", _parent);
    icon->AddComponent<eng::UIRect>();
    return icon;
  };
  // With an animation set on the wallet, the balance and the number shown part ways for a while:
  // the store holds 150 at once while the display stays at 50 until the coins have landed.
  wallet->moneyAnimation = eng::Ref<Lumo::Money::MoneyAnimation>(coins);
  Step();
  screen->ButtonAddMoney();
  ads->Pay();
  EXPECT_EQ(store.GetInt("Money", -1), 150);
  EXPECT_EQ(MoneyManager::GetShownMoney(), 50);
  Step(150);
  EXPECT_EQ(MoneyManager::GetShownMoney(), 150);
  EXPECT_EQ(MoneyManager::GetMoney(), 150);
}

// The key holds a skin index in spite of its name, and the page is that index divided by the page
// size: 4 / 3 gives page 1 and 8 / 3 gives page 2. With nine skins, 9 and -1 lie outside, and the
// shop opens on page 0 with a warning.
TEST_F(Shop, TheShopOpensOnThePageOfTheStoredSkinIndex) {
  struct Case {
    int stored;
    int page;
    bool warned;
  };
  for (const Case& c : {Case{0, 0, false}, Case{4, 1, false}, Case{8, 2, false}, Case{9, 0, true}, Case{-1, 0, true}}) {
    SCOPED_TRACE(c.stored);
    // Every case needs a freshly built shop. Tearing down first and setting up again keeps the
    // calls in pairs with those the test framework makes around the test body.
    TearDown();
    SetUp();
    // The log is cleared so that a warning from the case before is not taken for this one, and the
    // index is stored before the build because the page is chosen when the shop opens.
    log.Clear();
    store.SetInt("ShopPage", c.stored);
    BuildMoneyPages(3, 3, {100});
    EXPECT_EQ(screen->IndexCurrentPage(), c.page);
    EXPECT_EQ(Page(c.page)->TypeCostItems(), Cost::MONEY);
    EXPECT_EQ(log.Contains("SHOP: stored ShopPage"), c.warned);
  }
}

TEST_F(Shop, BackGivesThePlayAreaBackAndReturnsToTheMainScreen) {
  BuildMoneyPages(1, 3, {100});
  Step(30);
  // The play area's input is switched off by hand, so finding it active afterwards shows that the
  // back button turned it on.
  input->gameObject->SetActive(false);
  screen->ButtonBack();
  Step(30);
  EXPECT_TRUE(input->gameObject->ActiveSelf());
  EXPECT_EQ(screens->CurrentScreen.Get(), mainScreen);
  EXPECT_FALSE(shopObject->ActiveSelf());
}

// A drag of the content by hand, released after `_seconds`: where does the view settle?
class Snap : public Shop {
 protected:
  // The size is set before the pages are built. The pixel distances in the cases below are meant
  // against this width: 110 of 540 is about a fifth of the screen.
  void SetUp() override {
    Shop::SetUp();
    eng::Screen::SetSize(540, 960);
    BuildMoneyPages(3, 3, {100});
  }
  // From page `_from`, the pointer moves `_pixels` (negative: left) while the content moves by
  // `_pages` of a page, over `_seconds`; returns the page the snap ends on.
  int Drag(int _from, float _pixels, float _pages, float _seconds) {
    // The content is moved by hand frame by frame, as a scroll view would move it, and the pointer
    // jumps to its final place just before the release. Distance of the pointer and distance of
    // the content can therefore be chosen separately.
    ShowPage(_from);
    eng::PointerEventData e;
    e.position = {270.0f, 480.0f};
    align->OnBeginDrag(e);
    // At least one frame is run, so that even a very short drag moves the content and the division
    // by the frame count stays valid.
    const int frames = std::max(1, static_cast<int>(std::lround(_seconds / DT)));
    const float x0 = screen->contentParent->anchoredPosition.x;
    for (int f = 1; f <= frames; ++f) {
      screen->contentParent->anchoredPosition.x = x0 + screen->PageWidth() * _pages * f / frames;
      Step();
    }
    e.position.x += _pixels;
    align->OnEndDrag(e);
    // Gives the snap 0.6 seconds to finish before its resting place is read.
    Step(static_cast<int>(0.6f / DT));
    // Page n rests at x = -n * PageWidth, so the negated ratio is a whole number once the view has
    // settled, and a fraction means it stopped between two pages.
    const float at = -screen->contentParent->anchoredPosition.x / screen->PageWidth();
    EXPECT_NEAR(at, std::round(at), 1e-3f) << "settled on a whole page";
    return screen->IndexCurrentPage();
  }
};

TEST_F(Snap, SlowDragsSettleOnTheNearestPageAndQuickSwipesTurnOne) {
  struct Case {
    const char* what;
    int from;
    float pixels, pages, seconds;
    int to;
  };
  // A slow drag goes to the nearest page: 0.4 of a page falls back to 0 and 0.6 goes on to 1. A
  // quick swipe turns the page even when a mere 0.2 was covered, provided the pointer went far
  // enough, which 40 pixels is not. It never adds a second page to one already turned, and it
  // stops at the last page.
  const Case cases[] = {
      {"slow, under half a page", 0, -150.0f, -0.4f, 0.8f, 0},
      {"slow, past half a page", 0, -250.0f, -0.6f, 0.8f, 1},
      {"slow, back to the right", 1, 250.0f, 0.6f, 0.8f, 0},
      {"quick, a fifth of the screen left", 0, -110.0f, -0.2f, 0.2f, 1},
      {"quick, a fifth of the screen right", 2, 110.0f, 0.2f, 0.2f, 1},
      {"quick, too short to count", 1, -40.0f, -0.05f, 0.2f, 1},
      {"quick, already a page over", 0, -300.0f, -1.0f, 0.3f, 1},
      {"quick, past the last page", 2, -110.0f, -0.2f, 0.2f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Drag(c.from, c.pixels, c.pages, c.seconds), c.to);
    EXPECT_EQ(points->SelectedPage(), c.to) << "the dots follow";
  }
}

TEST_F(Snap, ANewDragStopsASnapWhereItStands) {
  ShowPage(0);
  eng::PointerEventData e;
  e.position = {270.0f, 480.0f};
  align->OnBeginDrag(e);
  // At 0.7 of a page the nearest page is 1, so the release starts a snap that still has a way to
  // go. The pointer itself has not moved, so no swipe is involved.
  screen->contentParent->anchoredPosition.x = -0.7f * screen->PageWidth();
  Step();
  align->OnEndDrag(e);
  Step(5);
  const float midway = screen->contentParent->anchoredPosition.x;
  // Taking hold again must cancel the running snap. Otherwise it would go on pulling the content
  // away from the finger during the next ten frames.
  align->OnBeginDrag(e);
  Step(10);
  EXPECT_FLOAT_EQ(screen->contentParent->anchoredPosition.x, midway);
}

TEST_F(Shop, ThePageDotsLightTheCurrentPage) {
  BuildMoneyPages(3, 3, {100});
  // Reads the lit state of all the dots in order, so each check also proves that no second dot
  // stayed lit.
  auto lit = [&] {
    std::vector<bool> v;
    for (eng::Transform* d : points->transform->Children()) v.push_back(d->GetChild(0)->gameObject->ActiveSelf());
    return v;
  };
  EXPECT_EQ(lit(), (std::vector<bool>{true, false, false}));
  points->SelectPage(2);
  EXPECT_EQ(lit(), (std::vector<bool>{false, false, true}));
  points->SelectPage(-1);
  EXPECT_EQ(lit(), (std::vector<bool>{false, false, true})) << "a negative page is ignored";
  points->SelectPage(5);
  EXPECT_EQ(lit(), (std::vector<bool>{false, false, true})) << "beyond the last dot the last lit one stays";
  // After the two ignored calls a valid page must still move the light, and the dot of page 2 must
  // go out.
  points->SelectPage(1);
  EXPECT_EQ(lit(), (std::vector<bool>{false, true, false}));
}
}  // namespace
