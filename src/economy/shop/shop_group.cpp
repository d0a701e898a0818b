/*
 * Binds one page's buttons to a consecutive run of catalogue skins and judges the page by asking
 * its buttons afresh. UpdateView has to come first, since the counts and the random pick rely on
 * those bindings. The pick itself takes no money: the screen charges before calling it.
 */
#include "economy/shop/shop_group.h"

#include "core/stored_keys.h"
#include "core/wiring_check.h"
#include "economy/shop/shop_element.h"
#include "economy/shop/shop_screen.h"
#include "economy/shop_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"

namespace economy {

void ShopGroup::UpdateView(int _startIndex, int _countElements, ShopScreen* _shopScreen) {
  const ShopManager* shop = _shopScreen ? core::Wired(_shopScreen->shopManager, "SHOP", "the shop has no catalogue") : nullptr;
  if (!shop) return;
  const auto& items = shop->itemsBalls;
  for (size_t i = 0; i < elements.size(); ++i) {
    ShopElement* element = elements[i].Get();
    if (!element) continue;
    const int index = _startIndex + static_cast<int>(i);
    // Both limits apply: with 20 skins and a start of 18, buttons 0 and 1 are shown and button 2
    // would be index 20, so it is hidden.
    const bool active = static_cast<int>(i) < _countElements && index < static_cast<int>(items.size());
    element->gameObject->SetActive(active);
    if (active) element->SetElement(index, core::keys::BALL_GROUP, items[static_cast<size_t>(index)].get(), _shopScreen);
  }
}

bool ShopGroup::HasClosed() const {
  for (const auto& e : elements)
    if (const ShopElement* element = e.Get(); element && !element->IsOpen()) return true;
  return false;
}

int ShopGroup::CountOpenItems() const {
  int open = 0;
  for (const auto& e : elements)
    if (const ShopElement* element = e.Get(); element && element->IsOpen()) ++open;
  return open;
}

void ShopGroup::ButtonRandomItem() {
  std::vector<ShopElement*> closed;
  for (const auto& e : elements)
    if (ShopElement* element = e.Get(); element && !element->IsOpen()) closed.push_back(element);
  if (closed.empty()) {
    eng::Log::Warning("SHOP", "a random purchase on a page without a closed skin");
    return;
  }
  ShopElement* chosen = closed[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(closed.size())))];
  chosen->OpenItem();
  // Played last, because OpenItem has the screen rebind the buttons. The pages are not rebuilt by
  // that, so `chosen` still points at the same button.
  chosen->PlayReveal();
}

}  // namespace economy
