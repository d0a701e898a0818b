/*
 * Turns a tap on one skin button into a selection, a rewarded advert or a refusal, and draws the
 * button from stored data. SetElement has to run first, because the index and prefix it sets form
 * the keys that the other methods read and write. Watching the last advert and the page's random
 * purchase both end in OpenItem, which stores ownership and passes on to SelectElement. That
 * stores the selection, dresses the ball and has the screen rebind its buttons, so a change made
 * here shows across the shop.
 */
#include "economy/shop/shop_element.h"

#include "engine/tween/tweens.h"

#include <fmt/format.h>

#include "core/audio_manager.h"
#include "core/localization_base.h"
#include "core/save_manager.h"
#include "core/stored_keys.h"
#include "core/wiring_check.h"
#include "core/vibrate_manager.h"
#include "economy/shop/shop_screen.h"
#include "economy/shop_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "level/level_manager.h"
#include "platform/ads/ads_manager.h"
#include "platform/analytics_eventer.h"

namespace economy {

// The flow's level, through the shop screen that shows this element (0 without one).
int ShopElement::CurrentLevel() const {
  const ShopScreen* screen = shopScreen.Get();
  const level::LevelManager* flow = screen ? core::Wired(screen->levelManager, "SHOP", "the shop has no level flow") : nullptr;
  return flow ? flow->CurrentLevel() : 0;
}

using Lumo::Audio::AudioManager;
using Lumo::Save::SaveManager;
using Cost = content::ItemBall::EnTypeCost;

namespace {
void SetShown(eng::GameObject* _object, bool _shown) {
  if (_object) _object->SetActive(_shown);
}
void SetShown(eng::Text* _text, bool _shown) {
  if (_text) _text->gameObject->SetActive(_shown);
}
}  // namespace


// The skin's cost doubles as the starting count: an advert skin of cost 3 with nothing stored has
// 3 to go. The key is first written by CompleteShowAds.
int ShopElement::AdsLeft() const { return SaveManager::GetKey(core::keys::ItemAdsLeft(prefixElement, index), item ? item->cost : 0); }

void ShopElement::Start() {
  if (auto* button = GetComponent<eng::Button>()) button->onClick.AddListener(this, [this] { Tap(); });
}

void ShopElement::SetElement(int _index, const std::string& _prefixElement, const content::ItemBall* _item,
                             ShopScreen* _shopScreen) {
  // The fields are set before any view is touched, since UpdateAdsText and UpdateView read them.
  // The screen calls this again on each refresh, so it must stay repeatable.
  index = _index;
  prefixElement = _prefixElement;
  item = _item;
  shopScreen = eng::Ref<ShopScreen>(_shopScreen);
  if (eng::Image* image = icon.Get()) image->sprite = item ? item->icon : nullptr;

  const Cost type = item ? item->typeCost : Cost::MONEY;
  const int cost = item ? item->cost : 0;
  eng::Text* money = costMoneyView.Get();
  SetShown(money, type == Cost::MONEY);
  if (money) money->text = fmt::format("{0}", cost);
  SetShown(costAdsView.Get(), type == Cost::ADS);
  UpdateAdsText();
  eng::Text* level = costLevelView.Get();
  SetShown(level, type == Cost::LEVEL);
  // The label is one above the stored cost: cost 4 reads "Level 5", and IsOpen opens that skin
  // once CurrentLevel() reaches 5.
  if (level) level->text = fmt::format("{0} {1}", core::LocalizationBase::GetTranslate("Level").value_or("Level"), cost + 1);
  UpdateView();
}

void ShopElement::UpdateAdsText() {
  eng::Text* ads = costAdsView.Get();
  if (!ads || !item || item->typeCost != Cost::ADS) return;
  const int left = AdsLeft();
  // A number appears only from two adverts up: 3 left reads "X3", 1 left gives an empty text.
  ads->text = left > 1 ? fmt::format("X{0}", left) : std::string();
}

bool ShopElement::IsOpen() const {
  if (index == 0) return true;
  if (SaveManager::GetKey(core::keys::ShopOwned(prefixElement, index), false)) return true;
  // A level skin opens by this comparison alone, with no ownership key needed. Without a level
  // flow CurrentLevel() is 0, so a skin of cost 0 or more stays closed.
  if (item && item->typeCost == Cost::LEVEL && item->cost < CurrentLevel()) return true;
  return false;
}

void ShopElement::UpdateView() {
  const bool open = IsOpen();
  const bool moneySkin = !item || item->typeCost == Cost::MONEY;
  // A closed money skin gets the padlock but no plate; the plate is kept for advert and level
  // skins.
  SetShown(costBackground.Get(), !open && !moneySkin);
  SetShown(lockIcon.Get(), !open);
  UpdateAdsText();
  SetShown(selected.Get(), index == SaveManager::GetKey(core::keys::IndexSelected(prefixElement), 0));
}

void ShopElement::Tap() {
  if (!IsOpen()) {
    BuyElement();
    return;
  }
  AudioManager::Play(AudioManager::EnFixedClip::TAP_BUTTON);
  SelectElement();
}

void ShopElement::BuyElement() {
  // Only an advert skin can be advanced by tapping it. Closed money skins are sold through the
  // page's random purchase, and level skins open by playing on.
  if (item && item->typeCost == Cost::ADS) {
    AudioManager::Play(AudioManager::EnFixedClip::TAP_BUTTON);
    // The reward may come after this button was rebuilt: it works on the stored counter.
    eng::Ref<ShopElement> self(this);
    platform::AdsManager::ShowRewarded([self] {
      if (ShopElement* e = self.Get()) e->CompleteShowAds();
    });
    return;
  }
  AudioManager::Play(AudioManager::EnFixedClip::ACTION_NOT_POSSIBLE);
  Lumo::Vibrate::VibrateManager::VibrateNope();
}

void ShopElement::CompleteShowAds() {
  // For a skin of cost 3 the stored count goes 2, 1, 0, and the third advert opens it. The early
  // return skips UpdateView because OpenItem already refreshes through SelectElement.
  const int left = AdsLeft() - 1;
  SaveManager::SetKey(core::keys::ItemAdsLeft(prefixElement, index), left);
  if (left <= 0) {
    OpenItem();
    platform::AnalyticsEventer::AddLog("GetBallAds", {{"Index", fmt::format("{0}", index)}});
    return;
  }
  UpdateView();
}

void ShopElement::OpenItem() {
  // Ownership is stored before the selection, because SelectElement redraws the buttons and IsOpen
  // reads this key. The other way round, the padlock would stay until the next refresh.
  SaveManager::SetKey(core::keys::ShopOwned(prefixElement, index), true);
  SelectElement();
}

void ShopElement::PlayReveal() {
  eng::Image* image = icon.Get();
  if (!image) return;
  eng::Transform* t = image->transform;
  // Running tweens on the icon are ended before the start pose is set, or an earlier reveal would
  // fight this one over scale and rotation.
  eng::Tweens::Kill(t, true);
  t->SetLocalScale(glm::vec3(0.2f));
  t->SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
  eng::Tweens::Scale(t, 1.0f, REVEAL_SECONDS).SetEase(eng::Ease::OUT_BACK);
  eng::Tweens::LocalRotate(t, glm::vec3(0.0f), REVEAL_SECONDS).SetEase(eng::Ease::OUT_QUAD);
}

void ShopElement::SelectElement() {
  // Stored first, because UpdateView and the screen's refresh read the key back to place the
  // selection mark.
  SaveManager::SetKey(core::keys::IndexSelected(prefixElement), index);
  ShopScreen* screen = shopScreen.Get();
  if (ShopManager* shop = screen ? core::Wired(screen->shopManager, "SHOP", "the shop has no catalogue") : nullptr; shop && item)
    shop->SetItem(*item);
  UpdateView();
  // The refresh takes the mark off the previously selected button. The UpdateView above still
  // draws this button when there is no screen.
  if (ShopScreen* screen = shopScreen.Get()) screen->UpdateSelectedInAllElements();
}

}  // namespace economy
