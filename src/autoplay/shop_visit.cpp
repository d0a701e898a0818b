/*
 * Decides a shop visit as a chain of stages: choose a page, turn to it, buy, select an open skin,
 * go back. Next returns at most one action per SETTLE_SECONDS and reads the shop afresh each time,
 * so a swipe that had no effect shows up in the next reading. Stages with nothing to do fall
 * through to the following one in the same call. Begin resets the visit but keeps skinsBought,
 * which adds up over visits; the caller ends the visit after LEAVE.
 */
#include "autoplay/shop_visit.h"

#include <vector>

#include "economy/money/money_manager.h"
#include "economy/shop/shop_element.h"
#include "economy/shop/shop_group.h"
#include "economy/shop/shop_screen.h"
#include "engine/input/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"

namespace autoplay {
namespace {
// Swipes that fail to turn the page (a snap still running, a missed press) before it gives up.
constexpr int MAX_SWIPES = 8;

bool Usable(eng::Button* _b) { return _b && _b->gameObject->ActiveInHierarchy() && _b->IsInteractable(); }
}  // namespace

void ShopVisit::Begin() {
  active = true;
  stage = Stage::CHOOSE;
  boughtTried = false;
  freeCoinsTried = false;
  waited = 0.0;
  elapsed = 0.0;
  swipes = 0;
}

ShopAction ShopVisit::Swipe(economy::ShopScreen& _shop, int _toward) {
  ShopAction a;
  a.kind = ShopAction::Kind::SWIPE;
  // Across the middle of the pages, a quick half-screen swipe: left turns to the next page.
  const eng::UIRect* view = _shop.contentParent ? _shop.contentParent->transform->GetParent()
                                                      ->gameObject->GetComponent<eng::UIRect>()
                                                : nullptr;
  const float y = view ? view->LocalToScreen(view->GetRect().Center()).y : 0.5f * eng::Screen::height;
  const float w = static_cast<float>(eng::Screen::width);
  // On a screen 1000 pixels wide, _toward 1 swipes from x 750 to 250 and -1 the other way.
  a.from = {_toward > 0 ? 0.75f * w : 0.25f * w, y};
  a.to = {_toward > 0 ? 0.25f * w : 0.75f * w, y};
  ++swipes;
  return a;
}

ShopAction ShopVisit::Next(economy::ShopScreen& _shop, double _dt, std::mt19937_64& _rng) {
  waited += _dt;
  elapsed += _dt;
  ShopAction none;
  if (waited < SETTLE_SECONDS) return none;
  const int pages = static_cast<int>(_shop.CurrentGroups().size());
  if (pages == 0) return none;  // the pages are built on the shop's first frame
  if (elapsed > GIVE_UP_SECONDS) stage = Stage::BACK;
  const int page = _shop.IndexCurrentPage();
  // Reset only when pages exist, so an unbuilt shop is asked again on the next call, not a whole
  // settle later.
  waited = 0.0;
  // The purchase is judged one action later: 4 open skins at the tap and 5 now count as one
  // bought. Going back to -1 keeps it from being counted again.
  if (openBeforeBuy >= 0) {
    if (economy::ShopGroup* money = _shop.CurrentGroups()[0].Get(); money && money->CountOpenItems() > openBeforeBuy) ++skinsBought;
    openBeforeBuy = -1;
  }

  switch (stage) {
    case Stage::CHOOSE:
      targetPage = std::uniform_int_distribution<int>(0, pages - 1)(_rng);
      stage = Stage::TURN;
      [[fallthrough]];
    case Stage::TURN:
      // The stage stays TURN, so a swipe that missed is repeated. The drawn page and the later
      // trip to the money page share the MAX_SWIPES budget.
      if (page != targetPage && swipes < MAX_SWIPES) return Swipe(_shop, targetPage > page ? 1 : -1);
      stage = Stage::BUY;
      [[fallthrough]];
    case Stage::BUY: {
      // The money page's random purchase, once per visit, when the wallet covers it.
      economy::ShopGroup* group = page >= 0 && page < pages ? _shop.CurrentGroups()[static_cast<size_t>(page)].Get() : nullptr;
      const bool moneyPage = group && group->TypeCostItems() == content::ItemBall::EnTypeCost::MONEY;
      const int price = _shop.GetCostRandomButton(0);
      // Also false when page 0 has nothing closed left, however full the wallet; a balance equal
      // to the price is enough.
      const bool affordable = Lumo::Money::MoneyManager::GetMoney() >= price && _shop.CurrentGroups()[0] &&
                              _shop.CurrentGroups()[0]->HasClosed();
      if (!boughtTried && affordable && !moneyPage && swipes < MAX_SWIPES) {
        targetPage = 0;
        stage = Stage::TURN;
        return Swipe(_shop, -1);
      }
      // Short of the price on the money page, the free coins first (once a visit), then buy.
      if (!boughtTried && !freeCoinsTried && moneyPage && !affordable && Usable(_shop.buttonAddMoney.Get())) {
        // The stage stays BUY, so the next call compares the wallet with the price again; this
        // flag stops a second helping.
        freeCoinsTried = true;
        ShopAction a;
        a.kind = ShopAction::Kind::TAP;
        a.button = _shop.buttonAddMoney.Get();
        return a;
      }
      stage = Stage::SELECT;
      if (!boughtTried && moneyPage && affordable && Usable(_shop.buttonRandom.Get())) {
        boughtTried = true;
        openBeforeBuy = _shop.CurrentGroups()[0]->CountOpenItems();
        ShopAction a;
        a.kind = ShopAction::Kind::TAP;
        a.button = _shop.buttonRandom.Get();
        return a;
      }
      boughtTried = true;
      [[fallthrough]];
    }
    case Stage::SELECT: {
      // Set before looking for a skin, so a page without one falls through and leaves at once.
      stage = Stage::BACK;
      economy::ShopGroup* group = page >= 0 && page < pages ? _shop.CurrentGroups()[static_cast<size_t>(page)].Get() : nullptr;
      std::vector<eng::Button*> open;
      if (group)
        for (const auto& e : group->elements)
          if (economy::ShopElement* element = e.Get(); element && element->gameObject->ActiveInHierarchy() && element->IsOpen())
            if (eng::Button* b = element->GetComponent<eng::Button>(); Usable(b)) open.push_back(b);
      if (!open.empty()) {
        ShopAction a;
        a.kind = ShopAction::Kind::TAP;
        a.button = open[std::uniform_int_distribution<size_t>(0, open.size() - 1)(_rng)];
        return a;
      }
      [[fallthrough]];
    }
    case Stage::BACK: {
      ShopAction a;
      a.kind = ShopAction::Kind::LEAVE;
      a.button = _shop.buttonBack.Get();
      return a;
    }
  }
  return none;
}

}  // namespace autoplay
