#include "scenes/shop_layout.h"

#include <string>

#include <fmt/format.h>

#include "ball/move_controller.h"
#include "content/ball_skins.h"
#include "content/character_skins.h"
#include "economy/money/money_manager.h"
#include "economy/shop/page_points.h"
#include "economy/shop/scroll_view_align.h"
#include "economy/shop/shop_element.h"
#include "economy/shop/shop_group.h"
#include "economy/shop/shop_screen.h"
#include "economy/shop_manager.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "scenes/ui_kit.h"
#include "ui/effects_backdrop.h"

namespace scenes {
namespace {
using eng::Color;
using eng::GameObject;
using eng::Transform;
using namespace scenes::ui;

// ---- tuning: the grid of one page, canvas units ----
constexpr float CELL = 300.0f;       // one button's square
constexpr float CELL_STEP = 320.0f;  // from one button's centre to the next
constexpr float ICON = 210.0f;
constexpr float PAGE_HEIGHT = 1000.0f;
constexpr float DOT_STEP = 70.0f;
const Color TEXT_DARK = Color::Hex(0x2B3A55);
const Color SELECTED_GREEN = Color::Hex(0x5BC46A);
const Color CARD = Color::Hex(0xFFFFFF);
const Color VEIL = Color(0.93f, 0.95f, 0.98f, 0.55f);
const Color BACKDROP = Color::Hex(0x3F6FD8);
const Color BACKDROP_TOP = Color::Hex(0x8FD0FF);
const Color PLATE = Color(0.12f, 0.16f, 0.26f, 0.82f);

// One skin button: a card with the skin's icon, a selection frame, a padlock veil, a price plate.
economy::ShopElement* SkinButton(Transform* _page, int _slot) {
  const int col = _slot % 3, row = _slot / 3;
  // The card's own picture is clear and only takes the taps: its children draw in order, the
  // selection frame behind the white panel.
  eng::Image* card = Picture("Skin" + std::to_string(_slot), _page,
                             At({0.5f, 0.5f}, {(col - 1) * CELL_STEP, (1 - row) * CELL_STEP}, {CELL, CELL}), "",
                             Color(1, 1, 1, 0));
  GameObject* go = card->gameObject;
  auto* button = go->AddComponent<eng::Button>();
  auto* element = go->AddComponent<economy::ShopElement>();

  eng::Image* frame = Picture("Selected", &go->transform, At({0.5f, 0.5f}, {0, 0}, {CELL + 22, CELL + 22}),
                              "panel_green", SELECTED_GREEN);
  frame->raycastTarget = false;
  eng::Image* panel = Picture("Panel", &go->transform, Fill(), "panel_white", CARD);
  panel->raycastTarget = false;
  button->targetGraphic = eng::Ref<eng::Graphic>(panel);
  eng::Image* icon = Picture("Icon", &go->transform, At({0.5f, 0.5f}, {0, 12}, {ICON, ICON}), "");
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  eng::Image* veil = Picture("Lock", &go->transform, Fill(), "panel_white", VEIL);
  veil->raycastTarget = false;
  eng::Image* padlock = Picture("Padlock", &veil->gameObject->transform, At({1.0f, 1.0f}, {-52, -52}, {80, 80}),
                                "padlock", TEXT_DARK);
  padlock->preserveAspect = true;
  padlock->raycastTarget = false;

  eng::Image* plate = Picture("CostPlate", &go->transform, At({0.5f, 0.0f}, {0, 46}, {250, 70}), "panel_white", PLATE);
  plate->raycastTarget = false;
  eng::Text* ads = Label("Ads", &plate->gameObject->transform, Fill(), "", 44.0f);
  // The plate of an advert skin says "video" even for the last one, whose count is left blank.
  Label("Video", &ads->gameObject->transform, At({0.0f, 0.5f}, {42, 0}, {56, 64}), "\u25B6", 40.0f);
  eng::Text* level = OneLine(Label("Level", &plate->gameObject->transform, Fill(), "", 40.0f), 24.0f);

  element->icon = eng::Ref<eng::Image>(icon);
  element->selected = eng::Ref<GameObject>(frame->gameObject);
  element->lockIcon = eng::Ref<GameObject>(veil->gameObject);
  element->costBackground = eng::Ref<GameObject>(plate->gameObject);
  element->costAdsView = eng::Ref<eng::Text>(ads);
  element->costLevelView = eng::Ref<eng::Text>(level);
  // A money skin's price tag: a coin and its cost, over the veil so a closed skin shows it too.
  // It is only ever sold through the page's random purchase; the tag says what it is worth.
  eng::Text* price = Label("Money", &go->transform, At({0.5f, 0.0f}, {22, 46}, {190, 70}), "", 46.0f, TEXT_DARK);
  price->bestFit = true;
  price->bestFitMinSize = 30.0f;
  price->bestFitMaxSize = 46.0f;
  price->wrap = false;
  eng::Image* coin = Picture("Coin", &price->gameObject->transform, At({0.0f, 0.5f}, {-34, 0}, {60, 60}), "coin");
  coin->preserveAspect = true;
  coin->raycastTarget = false;
  element->costMoneyView = eng::Ref<eng::Text>(price);
  return element;
}

// The page template: a page-wide strip of the content holding a 3 x 3 grid.
GameObject* ShopPage(Transform* _content) {
  eng::UIRect* page = Element("Page", _content, Place{{0.0f, 0.0f}, {0.0f, 1.0f}, {0, 0}, {1080, 0}, {0.0f, 0.5f}});
  auto* group = page->gameObject->AddComponent<economy::ShopGroup>();
  for (int slot = 0; slot < content::BALL_SKINS_PER_PAGE; ++slot)
    group->elements.emplace_back(SkinButton(&page->gameObject->transform, slot));
  return page->gameObject;
}
}  // namespace

void FillShopManager(economy::ShopManager* _shop, ball::MoveController* _ball) {
  _shop->itemsCharacters = content::CharacterSkins();
  _shop->itemsBalls = content::BallSkins();
  if (!_ball) return;
  _shop->ballRenderer = eng::Ref<eng::MeshRenderer>(_ball->gameObject->GetComponentInChildren<eng::MeshRenderer>());
  _shop->ballFilter = eng::Ref<eng::MeshFilter>(_ball->gameObject->GetComponentInChildren<eng::MeshFilter>());
  _shop->ballTrail = eng::Ref<eng::TrailRenderer>(_ball->GetComponent<eng::TrailRenderer>());
}

GameObject* BuildShopScreen(Transform* _screens, economy::ShopManager* _shop, Lumo::Money::MoneyManager* _wallet) {
  eng::UIRect* rect = Element("ShopScreen", _screens, Fill());
  GameObject* screenObject = rect->gameObject;
  screenObject->AddComponent<eng::CanvasGroup>()->alpha = 0.0f;
  Transform* ss = &screenObject->transform;
  auto* shop = screenObject->AddComponent<economy::ShopScreen>();
  shop->shopManager = eng::Ref<economy::ShopManager>(_shop);
  shop->wallet = eng::Ref<Lumo::Money::MoneyManager>(_wallet);

  // An opaque backdrop: the arena must not show through the pages.
  Picture("Backdrop", ss, Fill(), "", BACKDROP)->gameObject->AddComponent<Lumo::UI::EffectsBackdrop>();
  Picture("Glow", ss, Fill(), "gradient", BACKDROP_TOP)->raycastTarget = false;
  // Between the back button and the coin counter, which share its row.
  OneLine(Caption("Title", ss, At({0.5f, 1.0f}, {-105, -130}, {480, 130}), "Shop", 96.0f), 56.0f);
  shop->buttonBack =
      eng::Ref<eng::Button>(IconButton("Back", ss, At({0.0f, 1.0f}, {110, -130}, {140, 140}), "button_white", "back"));

  // The pages slide in a masked scroll area; its content is as wide as all pages together.
  eng::UIRect* view = Element("Pages", ss, Place{{0.0f, 0.5f}, {1.0f, 0.5f}, {0, 90}, {0, PAGE_HEIGHT}, {0.5f, 0.5f}});
  view->gameObject->AddComponent<eng::Image>()->color = Color(1, 1, 1, 0);  // takes the drags
  view->gameObject->AddComponent<eng::RectMask>();
  eng::UIRect* contentRect =
      Element("Content", &view->gameObject->transform, Place{{0.0f, 0.0f}, {0.0f, 1.0f}, {0, 0}, {1080, 0}, {0.0f, 0.5f}});
  auto* scroll = view->gameObject->AddComponent<eng::ScrollArea>();
  scroll->content = eng::Ref<eng::UIRect>(contentRect);
  scroll->horizontal = true;
  scroll->vertical = false;
  scroll->inertia = false;  // the pages snap instead of coasting
  auto* align = view->gameObject->AddComponent<economy::ScrollViewAlign>();
  shop->scrollViewAlign = eng::Ref<economy::ScrollViewAlign>(align);
  shop->contentParent = eng::Ref<eng::UIRect>(contentRect);
  shop->shopGroupPrefab = [](Transform* _content) { return ShopPage(_content); };
  shop->countElementsInGroup = content::BALL_SKINS_PER_PAGE;
  for (const content::BallShopPage& page : content::BallShopPages())
    shop->groups.push_back(economy::ShopScreen::GroupData{page.kind, page.costsRandom});

  // One dot per page, centred under the pages.
  const int pages = (static_cast<int>(content::BallSkins().size()) + content::BALL_SKINS_PER_PAGE - 1) /
                    content::BALL_SKINS_PER_PAGE;
  eng::UIRect* dots = Element("PageDots", ss, At({0.5f, 0.5f}, {-(pages - 1) * DOT_STEP * 0.5f, -450}, {10, 10}));
  auto* points = dots->gameObject->AddComponent<economy::PagePoints>();
  points->pointPrefab = [](Transform* _row) {
    const float x = static_cast<float>(_row->ChildCount()) * DOT_STEP;
    eng::Image* dot = Picture("Dot", _row, At({0.5f, 0.5f}, {x, 0}, {34, 34}), "circle", Color(1, 1, 1, 0.45f));
    dot->raycastTarget = false;
    eng::Image* lit = Picture("Lit", &dot->gameObject->transform, Fill(), "circle", Color::White());
    lit->raycastTarget = false;
    lit->gameObject->SetActive(false);
    return dot->gameObject;
  };
  shop->pagePoints = eng::Ref<economy::PagePoints>(points);

  // The bottom bar: on money pages the random purchase and free coins, elsewhere a hint.
  eng::Button* random =
      TextButton("Random", ss, At({0.5f, 0.0f}, {-230, 250}, {440, 190}), "button_green", "");
  OneLine(Caption("Caption", &random->gameObject->transform, At({0.5f, 1.0f}, {0, -55}, {420, 70}), "Random skin", 46.0f), 30.0f);
  Picture("Coin", &random->gameObject->transform, At({0.5f, 0.0f}, {-60, 58}, {70, 70}), "coin")->raycastTarget = false;
  eng::Text* price =
      Label("Price", &random->gameObject->transform, At({0.5f, 0.0f}, {40, 58}, {180, 80}), "", 60.0f);
  eng::Button* addMoney =
      TextButton("FreeCoins", ss, At({0.5f, 0.0f}, {230, 250}, {440, 190}), "button_orange", "");
  OneLine(Caption("Caption", &addMoney->gameObject->transform, At({0.5f, 1.0f}, {0, -55}, {420, 70}), "Free coins", 46.0f), 30.0f);
  Picture("Coin", &addMoney->gameObject->transform, At({0.5f, 0.0f}, {-60, 58}, {70, 70}), "coin")->raycastTarget = false;
  Label("Amount", &addMoney->gameObject->transform, At({0.5f, 0.0f}, {40, 58}, {180, 80}),
        _wallet ? fmt::format("+{0}", _wallet->defaultMoneyForAds) : std::string(), 60.0f);
  shop->buttonRandom = eng::Ref<eng::Button>(random);
  shop->buttonAddMoney = eng::Ref<eng::Button>(addMoney);
  shop->textCostRandomItem = eng::Ref<eng::Text>(price);
  eng::Text* forLevel = Caption("OpenForLevel", ss, At({0.5f, 0.0f}, {0, 250}, {960, 150}), "Unlocks at a level", 60.0f);
  eng::Text* forAds = Caption("OpenForAds", ss, At({0.5f, 0.0f}, {0, 250}, {960, 150}), "Unlocks for videos", 60.0f);
  shop->textOpenForLevel = eng::Ref<GameObject>(forLevel->gameObject);
  shop->textOpenForAds = eng::Ref<GameObject>(forAds->gameObject);
  forLevel->gameObject->SetActive(false);
  forAds->gameObject->SetActive(false);

  screenObject->SetActive(false);
  return screenObject;
}

}  // namespace scenes
