// The skins of the shop: how each is obtained, shown, opened and selected, and how the catalogue
// dresses the ball.
#include "economy/shop/shop_fixture.h"

namespace {
using namespace shoptest;

// Three pages of three: money skins 0-2, advert skins 3-5 (3, 1 and 0 adverts), level skins
// 6-8 (levels 0, 4 and 9 to pass).
class ShopItems : public ShopWorld {
 protected:
  // Skin i sits on page i / 3, so the order of this list fixes both the skin numbers and the page
  // kinds used below. The order of calls matters: the world and its catalogue come first, then the
  // shop over them, then the boot, and the shop is opened last. A test that needs stored progress
  // must write it to the store before calling this.
  void Build(int _level = 0) {
    BuildWorld(Catalogue({{Cost::MONEY, 0},
                          {Cost::MONEY, 300},
                          {Cost::MONEY, 500},
                          {Cost::ADS, 3},
                          {Cost::ADS, 1},
                          {Cost::ADS, 0},
                          {Cost::LEVEL, 0},
                          {Cost::LEVEL, 4},
                          {Cost::LEVEL, 9}}),
               _level);
    // Just the money page carries a price for its random purchase. The advert and level pages get
    // empty price lists.
    BuildShop({{Cost::MONEY, {100}}, {Cost::ADS, {}}, {Cost::LEVEL, {}}}, 3);
    Boot();
    OpenShop();
  }
  // The game closed and launched again on the same store: every object of the shop's world goes
  // (and what a new process starts without), then all is built again from what was stored.
  void Relaunch(int _level = 0) {
    // The store is not among the things destroyed, so the rebuilt shop finds the keys the first
    // launch wrote. Pointers to the old objects must not be used after this point.
    for (eng::GameObject* go : {canvas, shop->gameObject, ball, flow->gameObject}) eng::Destroy(go);
    eng::Destroy(Nook::Analytics::Instance()->gameObject);
    Step();
    platform::AdsManager::ResetStatics();
    Build(_level);
  }
  bool Locked(int _index) const { return Shown(Skin(_index)->lockIcon.Get()); }
  bool Marked(int _index) const { return Shown(Skin(_index)->selected.Get()); }
};

// A cost of zero does not mean open. Skin 5 asks for 0 adverts and skin 6 for level 0, yet both
// start locked like the rest, and skin 0 is the single exception.
TEST_F(ShopItems, AFreshInstallHasOnlySkinZeroOpenAndSelected) {
  Build();
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Skin(i)->IsOpen(), i == 0);
    EXPECT_EQ(Locked(i), i != 0);
    EXPECT_EQ(Marked(i), i == 0);
  }
  EXPECT_EQ(shop->GetSelectedBallIndex(), 0);
  EXPECT_EQ(ball->GetComponent<eng::MeshRenderer>()->GetSharedMaterial(), shop->itemsBalls[0]->material)
      << "the ball wears skin 0 from the first frame";
}

TEST_F(ShopItems, EachKindShowsItsOwnLabelAndPlate) {
  Build();
  struct Case {
    int index;
    bool money, ads, level, plate;
    std::string text;  // of the label shown
  };
  // The level label shows the cost plus one: cost 0 reads "Level 1" and cost 9 reads "Level 10".
  // An advert label shows a number while more than one advert is left, so costs 1 and 0 both read
  // empty. Money skins are the kind shown without the plate.
  const Case cases[] = {
      {1, true, false, false, false, "300"},   {3, false, true, false, true, "X3"},
      {4, false, true, false, true, ""},       {5, false, true, false, true, ""},
      {6, false, false, true, true, "Level 1"}, {8, false, false, true, true, "Level 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    economy::ShopElement* e = Skin(c.index);
    EXPECT_EQ(Shown(e->costMoneyView->gameObject), c.money);
    EXPECT_EQ(Shown(e->costAdsView->gameObject), c.ads);
    EXPECT_EQ(Shown(e->costLevelView->gameObject), c.level);
    EXPECT_EQ(Shown(e->costBackground.Get()), c.plate);
    // The label is picked by the kind the row expects, so the text is compared on the one label
    // that should be visible.
    eng::Text* label = c.money ? e->costMoneyView.Get() : c.ads ? e->costAdsView.Get() : e->costLevelView.Get();
    EXPECT_EQ(label->text, c.text);
    EXPECT_EQ(e->icon->sprite, shop->itemsBalls[static_cast<size_t>(c.index)]->icon);
  }
}

// The comparison is strict: the level must be greater than the cost. Skin 7 costs 4, so it is
// still closed at level 4 and opens at 5, and skin 6 costs 0 and opens at 1.
TEST_F(ShopItems, ALevelSkinOpensExactlyWhenTheLevelPassesItsCost) {
  Build();
  struct Case {
    int level;
    std::vector<bool> open;  // skins 6, 7, 8
  };
  for (const Case& c : {Case{0, {false, false, false}}, Case{1, {true, false, false}}, Case{4, {true, false, false}},
                        Case{5, {true, true, false}}, Case{10, {true, true, true}}}) {
    SCOPED_TRACE(c.level);
    flow->SetCurrentLevel(c.level);
    // The level changes while the shop is already open, so the elements are refreshed before their
    // locks and plates are read.
    screen->UpdateSelectedInAllElements();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Skin(6 + i)->IsOpen(), c.open[static_cast<size_t>(i)]) << 6 + i;
      EXPECT_EQ(Locked(6 + i), !c.open[static_cast<size_t>(i)]) << 6 + i;
      EXPECT_EQ(Shown(Skin(6 + i)->costBackground.Get()), !c.open[static_cast<size_t>(i)]) << 6 + i;
    }
  }
}

// The count runs 3, 2, 1, 0, with the restart falling after the first step. Each paid advert takes
// one off, and the analytics event is sent once, when the skin opens, not for each advert.
TEST_F(ShopItems, AnAdvertSkinCountsDownAcrossARestartAndOpensOnTheLastAdvert) {
  Build();
  Skin(3)->Tap();
  EXPECT_EQ(PlayedCount("tapButton"), 1);
  // The tap by itself counts nothing. The counter moves when the advert reports that it was
  // watched to the end.
  ads->Pay();
  EXPECT_EQ(Skin(3)->costAdsView->text, "X2");
  EXPECT_EQ(store.GetInt("ItemBallAds3", -1), 2);
  Skin(3)->Tap();
  ads->Skip();  // closed early: nothing counted
  EXPECT_EQ(Skin(3)->costAdsView->text, "X2");
  EXPECT_TRUE(Events().empty());

  Relaunch();
  EXPECT_EQ(Skin(3)->costAdsView->text, "X2") << "the count is read back, not started again";
  Skin(3)->Tap();
  ads->Pay();
  EXPECT_EQ(Skin(3)->costAdsView->text, "");
  EXPECT_FALSE(Skin(3)->IsOpen());
  Skin(3)->Tap();
  ads->Pay();
  EXPECT_TRUE(Skin(3)->IsOpen()) << "the third advert over both launches opens it";
  EXPECT_EQ(store.GetInt("ShopBall3", 0), 1);
  EXPECT_EQ(Events(), std::vector<std::string>{"GetBallAds Index=3"});
}

// The stored 2 wins over the catalogue's cost of 3, so two adverts are enough here: 2 to 1 leaves
// the skin closed, 1 to 0 opens it.
TEST_F(ShopItems, AnAdvertCountKeptFromAnEarlierLaunchIsWhereTheButtonStarts) {
  store.SetInt("ItemBallAds3", 2);
  Build();
  EXPECT_EQ(Skin(3)->costAdsView->text, "X2");
  Skin(3)->Tap();
  ads->Pay();
  EXPECT_EQ(Skin(3)->costAdsView->text, "") << "one to go reads empty";
  EXPECT_FALSE(Skin(3)->IsOpen());
  Skin(3)->Tap();
  ads->Pay();
  EXPECT_TRUE(Skin(3)->IsOpen());
  EXPECT_EQ(store.GetInt("ShopBall3", 0), 1);
  EXPECT_EQ(store.GetInt("IndexSelectedBall", -1), 3) << "opened and selected at once";
  EXPECT_TRUE(Marked(3));
  EXPECT_FALSE(Marked(0));
  // The default of -1 tells a stored 0 apart from a missing key.
  EXPECT_EQ(store.GetInt("ItemBallAds3", -1), 0) << "the counter stays stored";
  EXPECT_EQ(Events(), std::vector<std::string>{"GetBallAds Index=3"});
}

// Cost 0 behaves like cost 1: the skin still needs one advert and is not given away for nothing.
TEST_F(ShopItems, AnAdvertSkinOfCostOneOrZeroOpensAfterOneAdvert) {
  Build();
  for (int index : {4, 5}) {
    SCOPED_TRACE(index);
    Skin(index)->Tap();
    ads->Pay();
    EXPECT_TRUE(Skin(index)->IsOpen());
  }
}

// Skin 1 costs money and skin 7 needs a level above 4 while the player is at 0. Tapping either
// must leave no trace: no advert asked for, no change of selection and no key written for the
// skin.
TEST_F(ShopItems, AClosedMoneyOrLevelSkinRefusesATap) {
  Build();
  for (int index : {1, 7}) {
    SCOPED_TRACE(index);
    // Both passes share one shop, so the recorded sounds and vibrations are cleared to let each
    // pass expect exactly one entry.
    ForgetFeedback();
    Skin(index)->Tap();
    EXPECT_EQ(Played(), std::vector<std::string>{"actionNotPossible"});
    EXPECT_EQ(Vibrations(), std::vector<std::string>{"VibratePattern"});
    EXPECT_TRUE(ads->pending.empty());
    EXPECT_EQ(store.GetInt("IndexSelectedBall", 0), 0);
    EXPECT_FALSE(store.HasKey("ShopBall" + std::to_string(index)));
  }
}

// Level 6 opens skin 6 and the stored key opens skin 2. They lie on the last and the first page,
// so the mark has to cross pages when the selection changes.
TEST_F(ShopItems, SelectingAnOpenSkinDressesTheBallAndItsTrailAndMovesTheMarkOnEveryPage) {
  store.SetInt("ShopBall2", 1);
  Build(6);
  Skin(6)->Tap();
  EXPECT_EQ(Played(), std::vector<std::string>{"tapButton"});
  EXPECT_EQ(store.GetInt("IndexSelectedBall", -1), 6);
  const content::ItemBall& skin = *shop->itemsBalls[6];
  EXPECT_EQ(ball->GetComponent<eng::MeshRenderer>()->GetSharedMaterial(), skin.material);
  EXPECT_EQ(ball->GetComponent<eng::MeshFilter>()->mesh, skin.mesh);
  const eng::Gradient& trail = ball->GetComponent<eng::TrailRenderer>()->colorGradient;
  // The trail takes its colour from the skin, while its alpha falls from 0.8 at the start to 0 at
  // the end.
  EXPECT_NEAR(trail.Evaluate(0.0f).a, 0.8f, 1e-4f) << "the trail's own alpha plays no part";
  EXPECT_NEAR(trail.Evaluate(1.0f).a, 0.0f, 1e-4f);
  EXPECT_NEAR(trail.Evaluate(0.5f).g, skin.trailColor.g, 1e-4f);
  EXPECT_NEAR(trail.Evaluate(0.5f).b, skin.trailColor.b, 1e-4f);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Marked(i), i == 6) << i;

  Skin(2)->Tap();
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Marked(i), i == 2) << i;
  EXPECT_EQ(ball->GetComponent<eng::MeshFilter>()->mesh, shop->itemsBalls[2]->mesh);
}

// The sequence is 6, 2, 6. Skin 6 is put on twice and its mesh is made twice, while skin 2 is put
// on once and its mesh is made once.
TEST_F(ShopItems, ASkinTakenOffLetsItsMeshGoAndMakesItAgainWhenWornAgain) {
  store.SetInt("ShopBall2", 1);
  Build(6);
  int made[9] = {};
  // The meshes are swapped for counting ones after the build, while the ball still wears skin 0,
  // so neither has been made before the first tap.
  for (int i : {2, 6})
    shop->itemsBalls[static_cast<size_t>(i)]->mesh = content::LazyMesh([&made, i] {
      ++made[i];
      return std::make_shared<eng::Mesh>("Made" + std::to_string(i));
    });
  // These are references to the catalogue's own fields, so Made() reports their state at the
  // moment of each check.
  const content::LazyMesh& six = shop->itemsBalls[6]->mesh;
  const content::LazyMesh& two = shop->itemsBalls[2]->mesh;
  Skin(6)->Tap();
  Skin(2)->Tap();
  EXPECT_FALSE(six.Made()) << "nothing draws it any more";
  EXPECT_EQ(ball->GetComponent<eng::MeshFilter>()->mesh->name, "Made2");
  Skin(6)->Tap();
  EXPECT_EQ(ball->GetComponent<eng::MeshFilter>()->mesh->name, "Made6");
  EXPECT_EQ(made[6], 2);
  EXPECT_FALSE(two.Made());
  EXPECT_EQ(made[2], 1);
}

TEST_F(ShopItems, TheStoredSelectionIsWornFromTheFirstFrameAndAnIndexOutsideTheCatalogueFallsBack) {
  struct Case {
    int stored;
    int worn;
    bool warned;
  };
  // Nine skins make 0 to 8 the valid range. 9 is the first index past the end and -2 lies below
  // it, and both fall back to skin 0 with a warning. Every case has its own world and log capture,
  // so one case's warning cannot count for the next.
  for (const Case& c : {Case{4, 4, false}, Case{9, 0, true}, Case{-2, 0, true}}) {
    SCOPED_TRACE(c.stored);
    eng::World fresh;
    fresh.CreateScene("Fresh");
    store.SetInt("IndexSelectedBall", c.stored);
    eng::LogCapture warnings;
    economy::ShopManager* catalogue = nullptr;
    eng::GameObject* dressed = nullptr;
    {
      // The catalogue, filter and renderer are all set before the first step, because the manager
      // needs them to dress the ball on that frame. No shop screen is built, so the ball is
      // dressed without one.
      eng::BuildScope scope;
      catalogue = eng::GameObject::Create("Shop")->AddComponent<economy::ShopManager>();
      catalogue->itemsBalls = Catalogue(Uniform(9, Cost::MONEY, 0));
      dressed = eng::GameObject::Create("Ball");
      catalogue->ballFilter = dressed->AddComponent<eng::MeshFilter>();
      catalogue->ballRenderer = dressed->AddComponent<eng::MeshRenderer>();
    }
    fresh.Step(DT);
    EXPECT_EQ(dressed->GetComponent<eng::MeshFilter>()->mesh, catalogue->itemsBalls[static_cast<size_t>(c.worn)]->mesh);
    EXPECT_EQ(warnings.Contains("SHOP: stored IndexSelectedBall"), c.warned);
  }
}

// Each signal from the chest adds one, and NewItem passes on the running total rather than the
// increase, hence 1 and then 2.
TEST_F(ShopItems, SkinsTheChestOpensRaiseTheNewItemCount) {
  Build();
  eng::Event<> chestSkin;
  shop->FollowNewSkins(chestSkin);
  std::vector<int> counts;
  shop->NewItem.Subscribe([&](int _n) { counts.push_back(_n); });
  chestSkin.Invoke();
  chestSkin.Invoke();
  EXPECT_EQ(counts, (std::vector<int>{1, 2}));
  EXPECT_EQ(shop->CountNewOpeningItems(), 2);
}

// The win screen offers a character other than the default one: none without a second one,
// the second whenever there are two, and among more the one worn less often than the others.
TEST_F(ShopItems, ACharacterOfferNeedsASecondCharacter) {
  Build();
  struct Case {
    int characters;
    int selected;
    std::vector<int> offered;  // how often each index is offered in 900 draws
  };
  // Index 0 is the answer when there is no second character, even with an empty list, so a caller
  // cannot take it as proof that an entry exists. With four characters and 2 worn, the draw is
  // among 1, 2 and 3: 900 / 9 = 100 for the worn one, and the other 800 split evenly into 400
  // each.
  const Case cases[] = {
      {0, 0, {900}},
      {1, 0, {900}},
      {2, 0, {0, 900}},
      {2, 1, {0, 900}},
      {4, 2, {0, 400, 100, 400}},  // the worn one only when drawn twice running (1/3 x 1/3)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.characters << " characters, skin " << c.selected << " worn");
    shop->itemsCharacters.clear();
    for (int i = 0; i < c.characters; ++i) shop->itemsCharacters.push_back(std::make_shared<level::ItemCharacter>());
    store.SetInt("IndexSelectedSkin", c.selected);
    std::vector<int> offered(c.offered.size(), 0);
    for (int draw = 0; draw < 900; ++draw) {
      const int index = shop->GetRandomCharacterIndex();
      // The range is asserted before the count, since an index outside it would write past the end
      // of the vector.
      ASSERT_GE(index, 0);
      ASSERT_LT(index, static_cast<int>(offered.size()));
      ++offered[static_cast<size_t>(index)];
    }
    // The draws are random, so a margin of 60 is allowed. That is about four standard deviations
    // for an expected 400 out of 900.
    for (size_t i = 0; i < offered.size(); ++i) EXPECT_NEAR(offered[i], c.offered[i], 60) << "index " << i;
  }
}
}  // namespace
