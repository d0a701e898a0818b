/*
 * Assembles a working shop in steps that a test calls itself, so that it can choose the skins, the
 * stored level, the balance and the page size. The order is BuildWorld, BuildShop, Boot and
 * OpenShop, since each step uses objects made by the one before. The shop screen gets its pages
 * and dots from template functions given to it here, and the pages can be looked up only once the
 * screen has been opened. The remaining helpers find a skin's button, move the view or turn log
 * lines into short event strings.
 */
#pragma once
// The shop on its own: a canvas with a screen manager, the wallet without a fly-in, a ball the
// catalogue dresses, the level flow (for the level skins and the play area), a recording advert
// back-end, and a shop screen built from small test templates over a catalogue of plain skins.
// Analytics events are read back from the service's debug lines.
#include <memory>
#include <string>
#include <vector>

#include "ball/player_input.h"
#include "economy/economy_fixture.h"
#include "economy/fake_ads.h"
#include "economy/money/money_manager.h"
#include "economy/shop/page_points.h"
#include "economy/shop/scroll_view_align.h"
#include "economy/shop/shop_element.h"
#include "economy/shop/shop_group.h"
#include "economy/shop/shop_screen.h"
#include "economy/shop_manager.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "level/level_manager.h"
#include "platform/ads/ads_manager.h"
#include "platform/analytics.h"
#include "ui/ui_default_animation.h"
#include "ui/ui_manager.h"

namespace shoptest {

using economytest::DT;
using economytest::SaveManager;
using Cost = content::ItemBall::EnTypeCost;
using Lumo::Money::MoneyManager;
using economytest::FakeAds;

// The price of one test skin: how it is paid for and how much. Its place in the list passed to
// Catalogue becomes its index in the shop.
struct SkinSpec {
  Cost type;
  int cost;
};

// SetUp leaves the world without a shop; a test has to call the build steps before it uses the
// pointers below.
class ShopWorld : public economytest::EconomyWorld {
 protected:
  void SetUp() override {
    EconomyWorld::SetUp();
    // Static advert state would otherwise pass from one test to the next, so it is cleared on both
    // sides of a test.
    platform::AdsManager::ResetStatics();
  }
  void TearDown() override {
    platform::AdsManager::ResetStatics();
    EconomyWorld::TearDown();
  }

  // Skins in catalogue order, each with its own material and mesh.
  static std::vector<std::shared_ptr<content::ItemBall>> Catalogue(const std::vector<SkinSpec>& _specs) {
    std::vector<std::shared_ptr<content::ItemBall>> out;
    for (size_t i = 0; i < _specs.size(); ++i) {
      auto item = std::make_shared<content::ItemBall>();
      item->name = "Skin" + std::to_string(i);
      // Red rises by 0.1 with each index, and green in the trail below by 0.04, so skin 5 has 0.5
      // and 0.2. A test can tell from the ball which skin it wears.
      item->material = eng::Material::Create(item->name, eng::Color(0.1f * i, 0.5f, 0.2f));
      item->mesh = std::make_shared<eng::Mesh>(item->name);
      item->trailColor = eng::Color(0.0f, 0.04f * i, 1.0f, 0.3f);
      item->typeCost = _specs[i].type;
      item->cost = _specs[i].cost;
      out.push_back(item);
    }
    return out;
  }
  // For tests where the price does not vary: the same type and cost repeated for each skin.
  static std::vector<SkinSpec> Uniform(int _count, Cost _type, int _cost) {
    return std::vector<SkinSpec>(static_cast<size_t>(_count), SkinSpec{_type, _cost});
  }

  // Everything but the shop screen; `_level` is the stored level the flow starts on.
  void BuildWorld(std::vector<std::shared_ptr<content::ItemBall>> _skins, int _level = 0, int _money = 1000) {
    // The store is written before any component exists, so the flow and the wallet find these
    // values when they load.
    store.SetInt("Level", _level);
    store.SetInt("Money", _money);
    eng::BuildScope scope;
    canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::UIRect>();
    canvas->AddComponent<eng::Canvas>();
    eng::GameObject* managerObject = eng::GameObject::Create("Screens", &canvas->transform);
    managerObject->AddComponent<eng::UIRect>()->Stretch();
    managerObject->AddComponent<eng::CanvasGroup>();
    managerObject->AddComponent<Lumo::UI::UIDefaultAnimation>();
    screens = managerObject->AddComponent<Lumo::UI::UIManager>();
    // The screens are children of the manager's object, as the shop screen will be in BuildShop.
    mainScreen = Hidden("MainScreen", &managerObject->transform);
    screens->mainScreen = mainScreen;

    auto* analytics = eng::GameObject::Create("Analytics")->AddComponent<Nook::Analytics>();
    analytics->isDebug = true;
    // The debug text is all the tests need from this component; Events() reads it from the log.
    analytics->SetEnabled(false);

    eng::GameObject* services = eng::GameObject::Create("Services");
    wallet = services->AddComponent<MoneyManager>();
    shop = services->AddComponent<economy::ShopManager>();
    // The list is moved in, but its items are shared pointers, so a test that kept a copy of the
    // list still holds the same skins.
    shop->itemsBalls = std::move(_skins);
    ads = services->AddComponent<FakeAds>();

    ball = eng::GameObject::Create("Ball");
    // The shop manager dresses the ball through these three parts: the mesh through the filter,
    // the material through the renderer and the colour through the trail.
    shop->ballFilter = ball->AddComponent<eng::MeshFilter>();
    shop->ballRenderer = ball->AddComponent<eng::MeshRenderer>();
    shop->ballTrail = ball->AddComponent<eng::TrailRenderer>();

    eng::GameObject* playArea = eng::GameObject::Create("PlayArea", &canvas->transform);
    playArea->AddComponent<eng::UIRect>()->Stretch();
    input = playArea->AddComponent<ball::PlayerInput>();
    flow = eng::GameObject::Create("Level")->AddComponent<level::LevelManager>();
    // The flow and the input each need the other, so the link is made both ways once both exist.
    flow->playerInput = input;
    input->flow = flow;
  }

  // Makes an empty full-size screen that is both transparent and inactive, so nothing of it is
  // seen until the screen manager shows it.
  eng::GameObject* Hidden(const std::string& _name, eng::Transform* _parent) {
    eng::GameObject* go = eng::GameObject::Create(_name, _parent);
    go->AddComponent<eng::UIRect>()->Stretch();
    go->AddComponent<eng::CanvasGroup>()->alpha = 0.0f;
    go->SetActive(false);
    return go;
  }

  // Returns the text, but callers often go on to its object to add a button, so the label and the
  // button share one object.
  static eng::Text* TextOn(eng::Transform* _parent, const std::string& _name) {
    eng::GameObject* go = eng::GameObject::Create(_name, _parent);
    go->AddComponent<eng::UIRect>();
    return go->AddComponent<eng::Text>();
  }

  // One skin button: icon, the three cost labels, the cost plate, the mark and the padlock.
  static economy::ShopElement* Button(eng::Transform* _parent) {
    eng::GameObject* go = eng::GameObject::Create("Element", _parent);
    go->AddComponent<eng::UIRect>()->sizeDelta = glm::vec2(300.0f);
    go->AddComponent<eng::Image>();
    go->AddComponent<eng::Button>();
    // The element is added after the image and the button on the same object; its own parts follow
    // as children and are assigned one by one.
    auto* e = go->AddComponent<economy::ShopElement>();
    eng::GameObject* icon = eng::GameObject::Create("Icon", &go->transform);
    icon->AddComponent<eng::UIRect>();
    e->icon = icon->AddComponent<eng::Image>();
    e->costMoneyView = TextOn(&go->transform, "Money");
    e->costAdsView = TextOn(&go->transform, "Ads");
    e->costLevelView = TextOn(&go->transform, "Level");
    e->costBackground = eng::GameObject::Create("Plate", &go->transform);
    e->selected = eng::GameObject::Create("Selected", &go->transform);
    e->lockIcon = eng::GameObject::Create("Lock", &go->transform);
    return e;
  }

  // The shop screen under the screen manager, with pages of `_perPage` buttons.
  void BuildShop(std::vector<economy::ShopScreen::GroupData> _groups, int _perPage) {
    // Needs BuildWorld first: it uses the screen manager as parent and hands over the shop
    // manager, the flow and the wallet.
    eng::BuildScope scope;
    shopObject = Hidden("ShopScreen", screens->transform);
    screen = shopObject->AddComponent<economy::ShopScreen>();
    // Must match the number of buttons the page template makes, so both come from the same
    // argument; Skin() relies on it as well.
    screen->countElementsInGroup = _perPage;
    screen->groups = std::move(_groups);
    eng::Transform* s = &shopObject->transform;
    screen->buttonBack = TextOn(s, "BackButton")->gameObject->AddComponent<eng::Button>();
    eng::GameObject* view = eng::GameObject::Create("Pages", s);
    view->AddComponent<eng::UIRect>()->Stretch();
    eng::GameObject* content = eng::GameObject::Create("Content", &view->transform);
    auto* contentRect = content->AddComponent<eng::UIRect>();
    // Anchored and pivoted at the left edge, the content has its scroll offset directly in
    // anchoredPosition.x: 0 shows the first page and minus one page width the second. ShowPage
    // depends on this.
    contentRect->anchorMin = glm::vec2(0.0f);
    contentRect->anchorMax = glm::vec2(0.0f, 1.0f);
    contentRect->pivot = glm::vec2(0.0f, 0.5f);
    auto* scroll = view->AddComponent<eng::ScrollArea>();
    scroll->content = contentRect;
    // Without inertia the content does not glide on after a move, so positions stay predictable
    // from frame to frame.
    scroll->inertia = false;
    align = view->AddComponent<economy::ScrollViewAlign>();
    screen->scrollViewAlign = align;
    screen->contentParent = contentRect;
    // The page size is captured by value because the screen calls this later, after BuildShop has
    // returned and its argument is gone.
    screen->shopGroupPrefab = [_perPage](eng::Transform* _content) {
      eng::GameObject* page = eng::GameObject::Create("Page", _content);
      auto* r = page->AddComponent<eng::UIRect>();
      r->anchorMin = glm::vec2(0.0f);
      r->anchorMax = glm::vec2(0.0f, 1.0f);
      r->pivot = glm::vec2(0.0f, 0.5f);
      auto* group = page->AddComponent<economy::ShopGroup>();
      // The order of this list is the slot order that ElementAt and Skin use.
      for (int i = 0; i < _perPage; ++i) group->elements.emplace_back(Button(&page->transform));
      return page;
    };
    eng::GameObject* dots = eng::GameObject::Create("Dots", s);
    dots->AddComponent<eng::UIRect>();
    points = dots->AddComponent<economy::PagePoints>();
    points->pointPrefab = [](eng::Transform* _row) {
      eng::GameObject* dot = eng::GameObject::Create("Dot", _row);
      // The child marks the dot of the current page. It starts off, so a lit one must have been
      // switched on by the page points.
      eng::GameObject::Create("Lit", &dot->transform)->SetActive(false);
      return dot;
    };
    screen->pagePoints = points;
    screen->buttonAddMoney = TextOn(s, "AddMoney")->gameObject->AddComponent<eng::Button>();
    screen->buttonAddMoney->gameObject->AddComponent<eng::UIRect>();
    screen->buttonRandom = TextOn(s, "Random")->gameObject->AddComponent<eng::Button>();
    screen->textCostRandomItem = TextOn(s, "Price");
    screen->textOpenForLevel = TextOn(s, "ForLevel")->gameObject;
    screen->textOpenForAds = TextOn(s, "ForAds")->gameObject;
    screen->shopManager = shop;
    screen->levelManager = flow;
    screen->wallet = wallet;
  }

  // The first frames: the wallet, the catalogue and the screens start; the advert network is up.
  void Boot() {
    Step();  // the advert back-end registers on its first frame
    // Drops the feedback recorded during start-up, so that a test counts only the sounds it causes
    // itself.
    ForgetFeedback();
  }
  // Shows the shop the way the main screen does and lets it build its pages.
  void OpenShop() {
    using Lumo::UI::UIManager;
    // Called on the class, so the screen manager from BuildWorld must already be running, which is
    // why Boot comes first. The four null arguments leave out everything optional.
    UIManager::ShowScreen(shopObject, nullptr, nullptr, nullptr, nullptr);
    Step(2);
  }

  // at() throws when the page does not exist, so a wrong index or a shop not yet opened fails at
  // once instead of reading stray memory.
  economy::ShopGroup* Page(int _i) const { return screen->CurrentGroups().at(static_cast<size_t>(_i)).Get(); }
  economy::ShopElement* ElementAt(int _page, int _slot) const {
    return Page(_page)->elements.at(static_cast<size_t>(_slot)).Get();
  }
  // Finds a skin by its catalogue index. With 3 to a page, index 7 is page 2, slot 1 (7 / 3 and 7
  // % 3). This holds only while the pages follow the catalogue order and each page before the
  // skin's own is full.
  economy::ShopElement* Skin(int _index) const {
    const int per = screen->countElementsInGroup;
    return ElementAt(_index / per, _index % per);
  }
  // Moves the view to page `_page` at once, as a finished snap would.
  void ShowPage(int _page) {
    // Moving the content left brings later pages in, hence the minus: page 2 is at minus two page
    // widths. The frame after it lets the screen's parts react to the new position.
    screen->contentParent->anchoredPosition.x = -screen->PageWidth() * static_cast<float>(_page);
    Step();
  }
  // Reads only the object's own flag, so a button can count as shown while the screen around it is
  // hidden. Null counts as not shown.
  bool Shown(eng::GameObject* _go) const { return _go && _go->ActiveSelf(); }
  bool Shown(eng::Button* _b) const { return _b && _b->gameObject->ActiveSelf(); }

  // Analytics events sent, as "Name" or "Name k=v k=v", in order.
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (const eng::LogLine& l : log.Lines()) {
      if (l.text.rfind("EventName = ", 0) != 0) continue;
      // The prefix has to go before the search below, because "EventName = " itself contains "Name
      // = " and would be taken for a parameter.
      std::string rest = l.text.substr(12);
      std::string e = rest.substr(0, rest.find('\n'));
      size_t at = 0;
      const std::string name = "Name = ", value = "    ,    Value = ";
      // Adds each parameter in turn: a line "Name = Index    ,    Value = 7" after the event name
      // A gives "A Index=7". An event without parameters leaves the loop at once and stays a bare
      // name.
      while ((at = rest.find(name, at)) != std::string::npos) {
        const size_t v = rest.find(value, at);
        const size_t end = rest.find('\n', v);
        // The last parameter may have no line break after it; its value then runs to the end of
        // the text.
        e += " " + rest.substr(at + name.size(), v - at - name.size()) + "=" +
             rest.substr(v + value.size(), end == std::string::npos ? std::string::npos : end - v - value.size());
        // Going on from the value just read moves past this parameter's name, so the search finds
        // the next one and the loop ends.
        at = v;
      }
      out.push_back(e);
    }
    return out;
  }

  // Lives as long as the fixture, so events sent while the shop is being built and started are in
  // the list too.
  eng::LogCapture log;
  // Borrowed pointers, null at first. BuildWorld fills them in, except the shop object, its
  // screen, the aligner and the points, which come with BuildShop.
  eng::GameObject* canvas = nullptr;
  Lumo::UI::UIManager* screens = nullptr;
  eng::GameObject* mainScreen = nullptr;
  MoneyManager* wallet = nullptr;
  economy::ShopManager* shop = nullptr;
  FakeAds* ads = nullptr;
  eng::GameObject* ball = nullptr;
  ball::PlayerInput* input = nullptr;
  level::LevelManager* flow = nullptr;
  eng::GameObject* shopObject = nullptr;
  economy::ShopScreen* screen = nullptr;
  economy::ScrollViewAlign* align = nullptr;
  economy::PagePoints* points = nullptr;
};

}  // namespace shoptest
