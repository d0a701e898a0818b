/*
 * Builds the catalogue into pages, works out from the scroll offset which page is in view, and
 * sells from that page. Start wires the buttons and then has CreateContentView fill currentGroups,
 * on which the bar, the price and the purchase depend. Update raises changeCurrentPage when the
 * page in view changes, and the screen's own subscription redraws the bar. A purchase runs from
 * price to payment to the group's random pick; the selection that follows comes back through
 * UpdateSelectedInAllElements, which rebinds the buttons and shows the next price.
 */
#include "economy/shop/shop_screen.h"

#include <fmt/format.h>

#include <cmath>

#include "ball/player_input.h"
#include "core/audio_manager.h"
#include "core/save_manager.h"
#include "core/stored_keys.h"
#include "core/wiring_check.h"
#include "economy/money/money_manager.h"
#include "economy/shop/page_points.h"
#include "economy/shop/scroll_view_align.h"
#include "economy/shop/shop_group.h"
#include "economy/shop_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "level/level_manager.h"
#include "platform/ads/ads_manager.h"
#include "platform/analytics_eventer.h"
#include "ui/ui_manager.h"

namespace economy {

using Lumo::Audio::AudioManager;
using Cost = content::ItemBall::EnTypeCost;

namespace {
void SetShown(eng::Button* _button, bool _shown) {
  if (_button) _button->gameObject->SetActive(_shown);
}
void SetShown(eng::GameObject* _object, bool _shown) {
  if (_object) _object->SetActive(_shown);
}
}  // namespace

// A page is as wide as the parent's rect. Without one the width is 0, and Update then returns
// before dividing by it.
float ShopScreen::ParentWidth() const {
  const eng::Transform* parent = transform->GetParent();
  const eng::UIRect* rect = parent ? parent->gameObject->GetComponent<eng::UIRect>() : nullptr;
  return rect ? rect->GetSize().x : 0.0f;
}

ShopManager* ShopScreen::Shop() const { return core::Wired(shopManager, "SHOP", "the shop has no catalogue"); }

int ShopScreen::PageCount() const { return static_cast<int>(currentGroups.size()); }

void ShopScreen::Start() {
  if (eng::Button* b = buttonBack.Get()) b->onClick.AddListener(this, [this] { ButtonBack(); });
  if (eng::Button* b = buttonAddMoney.Get()) b->onClick.AddListener(this, [this] { ButtonAddMoney(); });
  if (eng::Button* b = buttonRandom.Get()) b->onClick.AddListener(this, [this] { ButtonRandomItem(); });
  // The width is passed directly because sizeScreenX stays 0 until CreateContentView has run.
  if (ScrollViewAlign* align = scrollViewAlign.Get()) align->Init(ParentWidth(), this);
  changeCurrentPage.Subscribe(this, [this](int _page) { UpdateShowDownBar(_page); });

  // The stored value is a skin index, not a page number: it is checked against the catalogue's
  // size here and divided by the page size in CreateContentView.
  int first = Lumo::Save::SaveManager::GetKey(core::keys::SHOP_PAGE, 0);
  const int count = Shop() ? static_cast<int>(Shop()->itemsBalls.size()) : 0;
  if (first < 0 || (count > 0 && first >= count)) {
    eng::Log::Warning("SHOP", "stored ShopPage {} is outside the {} ball skins; opening on the first page", first,
                      count);
    first = 0;
  }
  CreateContentView(first);
  // If the view was opened on a later page, indexCurrentPage is still 0 here; the next Update
  // notices the offset and redraws the bar for the right page.
  UpdateShowDownBar(0);
}

// Levels may have been passed while the shop was hidden, so the buttons are read again. Before the
// pages exist this changes nothing: there are no groups to visit, and the bar refuses page 0 of 0.
void ShopScreen::OnEnable() { UpdateSelectedInAllElements(); }

void ShopScreen::CreateContentView(int _indexSelected) {
  eng::UIRect* content = contentParent.Get();
  if (!content) {
    eng::Log::Warning("SHOP", "the shop screen has no content to lay its pages in");
    return;
  }
  const auto children = content->transform->Children();
  // Old pages are removed before new ones are made, so building again does not stack a second set
  // on top.
  for (auto it = children.rbegin(); it != children.rend(); ++it) eng::Destroy((*it)->gameObject);

  sizeScreenX = ParentWidth();
  currentGroups.clear();
  const int count = Shop() ? static_cast<int>(Shop()->itemsBalls.size()) : 0;
  // At least 1, because the page size is a divisor below. The page count rounds up: 20 skins at 9
  // per page give (20 + 8) / 9 = 3 pages, and an empty catalogue gives 0.
  const int perPage = std::max(1, countElementsInGroup);
  const int countPages = (count + perPage - 1) / perPage;
  if (static_cast<int>(groups.size()) < countPages)
    eng::Log::Warning("SHOP", "{} shop pages but only {} page settings; the rest are money pages without a price",
                      countPages, groups.size());
  for (int i = 0; i < countPages && shopGroupPrefab; ++i) {
    eng::GameObject* page = shopGroupPrefab(content->transform);
    ShopGroup* group = page ? page->GetComponent<ShopGroup>() : nullptr;
    if (!group) {
      eng::Log::Warning("SHOP", "the shop's page template made no ShopGroup");
      if (page) eng::Destroy(page);
      continue;
    }
    if (eng::UIRect* r = page->GetComponent<eng::UIRect>()) {
      r->SetSizeWithCurrentAnchors(eng::UIRect::Axis::HORIZONTAL, sizeScreenX);
      r->anchoredPosition.x = sizeScreenX * static_cast<float>(i);
    }
    group->SetTypeCostItems(i < static_cast<int>(groups.size()) ? groups[static_cast<size_t>(i)].typesGroups
                                                                 : Cost::MONEY);
    currentGroups.emplace_back(group);
  }
  content->SetSizeWithCurrentAnchors(eng::UIRect::Axis::HORIZONTAL, sizeScreenX * static_cast<float>(countPages));
  // Integer division finds the skin's page: index 10 at 9 per page is page 1, so the content moves
  // left by one page width.
  content->anchoredPosition = glm::vec2(-sizeScreenX * static_cast<float>(_indexSelected / perPage), 0.0f);
  if (PagePoints* points = pagePoints.Get()) points->Init(countPages, this);
  // The new pages have no skins yet; this call binds them, so it must follow the loop that fills
  // currentGroups.
  UpdateSelectedInAllElements();
}

void ShopScreen::UpdateSelectedInAllElements() {
  const int count = Shop() ? static_cast<int>(Shop()->itemsBalls.size()) : 0;
  const int perPage = std::max(1, countElementsInGroup);
  for (size_t i = 0; i < currentGroups.size(); ++i) {
    ShopGroup* group = currentGroups[i].Get();
    if (!group) continue;
    const int start = static_cast<int>(i) * perPage;
    int n = perPage;
    // Only a partly filled last page gets here: with 20 skins at 9 per page, start 18 gives 20 % 9
    // = 2 buttons. With 18 skins the second page ends exactly at the count and keeps all 9.
    if (start + perPage > count) n = count % perPage;
    group->UpdateView(start, n, this);
  }
  // The bar comes after the groups, since its price and random button depend on the open state of
  // the freshly bound buttons.
  UpdateShowDownBar(indexCurrentPage);
}

// The content moves left as pages advance, hence the negated offset: with a width of 400, an
// offset of -620 gives 1.55, which rounds to page 2. Dragging far enough before the first page
// gives -1, which is stored and raised as well, so subscribers and users of the index must check
// its range.
void ShopScreen::Update() {
  if (transform->ChildCount() == 0 || sizeScreenX <= 0.0f) return;
  const eng::UIRect* content = contentParent.Get();
  if (!content) return;
  // Halves go to the even page, as the view passes exactly between two.
  const int page = static_cast<int>(std::nearbyint(-(content->anchoredPosition.x / sizeScreenX)));
  if (page == indexCurrentPage) return;
  // Set before the event is raised, so that a listener calling IndexCurrentPage() gets the new
  // page.
  indexCurrentPage = page;
  changeCurrentPage.Invoke(page);
}

void ShopScreen::UpdateShowDownBar(int _page) {
  if (_page < 0 || _page >= PageCount()) return;
  const ShopGroup* group = currentGroups[static_cast<size_t>(_page)].Get();
  if (!group) return;
  const Cost kind = group->TypeCostItems();
  SetShown(buttonAddMoney.Get(), kind == Cost::MONEY);
  // The purchase button goes away once the page's last closed skin has been opened, while the
  // advert button stays.
  SetShown(buttonRandom.Get(), kind == Cost::MONEY && group->HasClosed());
  if (eng::Text* price = textCostRandomItem.Get()) price->text = FormatCost(GetCostRandomButton(_page));
  SetShown(textOpenForLevel.Get(), kind == Cost::LEVEL);
  SetShown(textOpenForAds.Get(), kind == Cost::ADS);
}

std::string ShopScreen::FormatCost(int _price) {
  return _price >= 1000 ? fmt::format("{0}k", _price / 1000) : fmt::format("{0}", _price);
}

int ShopScreen::GetCostRandomButton(int _page) const {
  if (_page < 0 || _page >= static_cast<int>(groups.size()) || _page >= PageCount()) return 0;
  const std::vector<int>& costs = groups[static_cast<size_t>(_page)].costsRandom;
  if (costs.empty()) return 0;
  const ShopGroup* group = currentGroups[static_cast<size_t>(_page)].Get();
  const int open = group ? group->CountOpenItems() : 0;
  // With costs 100, 200, 300, one open button gives 200, and three or more give 100 again. Spare
  // buttons count as open too: a last page with 2 closed skins among 9 buttons already looks up
  // entry 7.
  return open < static_cast<int>(costs.size()) ? costs[static_cast<size_t>(open)] : costs[0];
}

void ShopScreen::ButtonRandomItem() {
  AudioManager::Play(AudioManager::EnFixedClip::TAP_BUTTON);
  const int page = indexCurrentPage;
  ShopGroup* group = page >= 0 && page < PageCount() ? currentGroups[static_cast<size_t>(page)].Get() : nullptr;
  // The button shows only on a money page with a closed skin; a tap that still arrives elsewhere
  // (the page turned under the finger) must not take money for nothing.
  if (!group || group->TypeCostItems() != Cost::MONEY || !group->HasClosed()) {
    eng::Log::Info("SHOP", "random purchase refused: page {} has nothing to sell", page);
    return;
  }
  const int price = GetCostRandomButton(page);
  // A refused payment ends the purchase with nothing opened or logged. HasClosed was checked
  // above, so money is taken only when the group has a skin to give.
  if (!Lumo::Money::MoneyManager::TakeMoney(price)) return;
  // Logged before the skin is opened: opening raises the open count, and GetCostRandomButton would
  // then report the next price instead of the one paid.
  platform::AnalyticsEventer::AddLog("GetBallMoney", {{"Page", fmt::format("{0}", page)},
                                            {"Cost", fmt::format("{0}", GetCostRandomButton(page))}});
  group->ButtonRandomItem();
}

void ShopScreen::ButtonAddMoney() {
  AudioManager::Play(AudioManager::EnFixedClip::TAP_BUTTON);
  // The callback holds references to the button and the wallet rather than `this`, so the payout
  // does not depend on the shop screen still existing. If the button is gone, only the start point
  // passed along is null.
  eng::Ref<eng::Button> from = buttonAddMoney;
  Lumo::Money::MoneyManager* pays = core::Wired(wallet, "SHOP", "the shop has no wallet");
  platform::AdsManager::ShowRewarded([from, payer = eng::Ref<Lumo::Money::MoneyManager>(pays)] {
    using Lumo::Money::MoneyManager;
    eng::UIRect* start = from ? from->GetComponent<eng::UIRect>() : nullptr;
    // In the wallet and stored now; the coins only show it arriving.
    if (MoneyManager* w = payer.Get()) {
      MoneyManager::AddMoney(w->defaultMoneyForAds, start);
      eng::Log::Info("SHOP", "free coins: {} paid", w->defaultMoneyForAds);
    }
    platform::AnalyticsEventer::AddLog("MoneyForAds", {});
  });
}

void ShopScreen::ButtonBack() {
  AudioManager::Play(AudioManager::EnFixedClip::TAP_BUTTON);
  const level::LevelManager* flow = core::Wired(levelManager, "SHOP", "the shop has no level flow");
  // The touch input is switched back on before leaving. Without a level flow this step is skipped,
  // but the return to the main screen still happens.
  if (ball::PlayerInput* input = flow ? flow->playerInput.Get() : nullptr) input->gameObject->SetActive(true);
  Lumo::UI::UIManager::BackToMainScreen();
}

}  // namespace economy
