// The main screen's way into the shop: the button, the play area it takes away, the money bar it
// asks for, and the badge counting the skins the chest has opened.
#include "economy/main_screen.h"
#include "economy/shop/shop_fixture.h"

namespace {
using namespace shoptest;
using Show = Lumo::UI::UIManager::ElementState::EnTypeShow;

class MainScreenShop : public ShopWorld {
 protected:
  // The order matters: BuildWorld makes the main screen, the shop manager and the flow, and
  // BuildShop the shop object, all of which are wired in below. Three skins at three to a page
  // give a single page.
  void Build() {
    BuildWorld(Catalogue(Uniform(3, Cost::MONEY, 0)));
    BuildShop({{Cost::MONEY, {100}}}, 3);
    eng::BuildScope scope;
    main = mainScreen->AddComponent<economy::MainScreen>();
    main->shopScreen = shopObject;
    main->shopManager = shop;
    main->levelManager = flow;
    main->buttonShop = TextOn(&mainScreen->transform, "Shop")->gameObject->AddComponent<eng::Button>();
    main->checkParent = eng::GameObject::Create("Badge", &mainScreen->transform);
    main->countOpenedItems = TextOn(&main->checkParent->transform, "Count");
  }
  economy::MainScreen* main = nullptr;
};

TEST_F(MainScreenShop, TheShopButtonTakesThePlayAreaShowsTheMoneyAndClearsTheBadge) {
  Build();
  Boot();
  Step(20);
  EXPECT_FALSE(main->checkParent->ActiveSelf()) << "no new skins yet";
  eng::Event<> chestSkin;
  // Ties the new-skin count to a local event, so each Invoke stands for one skin out of the chest
  // and no chest is needed.
  shop->FollowNewSkins(chestSkin);
  chestSkin.Invoke();
  chestSkin.Invoke();
  EXPECT_TRUE(main->checkParent->ActiveSelf());
  EXPECT_EQ(main->countOpenedItems->text, "2");

  std::vector<Show> money;
  // A null state is recorded as HIDE, so each notification leaves one entry. Subscribing after
  // Boot keeps start-up changes out of the list.
  screens->OnChangeViewMoney.Subscribe([&](Lumo::UI::UIManager::State _s) { money.push_back(_s ? _s->ShowType : Show::HIDE); });
  main->ButtonShop();
  EXPECT_FALSE(input->gameObject->ActiveSelf()) << "no aiming through the shop";
  EXPECT_EQ(screens->CurrentScreen.Get(), shopObject);
  EXPECT_EQ(money, std::vector<Show>{Show::SHOW});
  EXPECT_FALSE(main->checkParent->ActiveSelf()) << "the badge is cleared at once";
  EXPECT_EQ(PlayedCount("tapButton"), 1);
  EXPECT_EQ(shop->CountNewOpeningItems(), 2) << "the count itself goes on";
  // Opening the shop hid the badge but kept the count at 2, so the next skin makes it 3 and not 1.
  chestSkin.Invoke();
  EXPECT_EQ(main->countOpenedItems->text, "3");
}
}  // namespace
