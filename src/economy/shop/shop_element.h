#pragma once
// One button of a shop page, bound to one ball skin: shows how the skin is obtained (its price,
// the adverts still to watch, the level that opens it), a padlock while it is closed and a mark
// while it is selected. A tap selects an open skin; on a closed advert skin it asks for one more
// advert; a closed money or level skin refuses. Ownership and advert counts live only in the key
// store, so every view reads it again.
#include <string>

#include "content/item_ball.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace economy {

class ShopScreen;

class ShopElement : public eng::Component {
 public:
  // Set in the scene.
  eng::Ref<eng::Image> icon;
  eng::Ref<eng::GameObject> costBackground;  // plate behind the price of a closed advert or level skin
  eng::Ref<eng::Text> costMoneyView;
  eng::Ref<eng::Text> costAdsView;
  eng::Ref<eng::Text> costLevelView;
  eng::Ref<eng::GameObject> selected;
  eng::Ref<eng::GameObject> lockIcon;

  // Binds the button to skin `_index` (the catalogue shares `_item`) under the key prefix
  // `_prefixElement` ("Ball"), and shows it.
  void SetElement(int _index, const std::string& _prefixElement, const content::ItemBall* _item, ShopScreen* _shopScreen);
  // Index 0, an owned skin, or a level skin whose level has been passed. A button never bound
  // counts as open.
  bool IsOpen() const;
  int Index() const { return index; }
  const content::ItemBall* Item() const { return item; }

  void UpdateView();
  // The button's click.
  void Tap();
  // A tap on a closed skin.
  void BuyElement();
  // An advert watched for this skin: one fewer to go; the last one opens it.
  void CompleteShowAds();
  // Owns and selects the skin.
  void OpenItem();
  // Shows a skin the player has just been given: its icon pops in with a turn, instead of the
  // skin simply being there. Purely visual; the skin is owned before it starts.
  void PlayReveal();
  static constexpr float REVEAL_SECONDS = 0.45f;
  // Stores the selection, dresses the ball and refreshes the whole shop.
  void SelectElement();

  // Adverts still to watch for an advert skin (stored, default its cost).
  int AdsLeft() const;

  void Start() override;

 private:
  void UpdateAdsText();
  int CurrentLevel() const;

  const content::ItemBall* item = nullptr;
  int index = 0;
  std::string prefixElement;
  eng::Ref<ShopScreen> shopScreen;
};

}  // namespace economy
