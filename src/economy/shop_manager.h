#pragma once
// The skin catalogues: the ball skins the shop sells, which dress the in-game ball and its trail,
// and the character skins of the skittles (won on the win screen, kept as "IndexSelectedSkin").
// Also counts the ball skins the chest has opened since the game started (not stored), for the
// main screen's badge. A scene singleton.
//
// Stored keys, i a ball skin's index in itemsBalls: "ShopBall{i}" (1: owned), "ItemBallAds{i}"
// (adverts still to watch), "IndexSelectedBall", "IndexSelectedSkin".
#include <memory>
#include <vector>

#include "content/item_ball.h"
#include "core/singleton.h"
#include "level/item_character.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/gradient.h"

namespace eng {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class TrailRenderer;
}  // namespace eng

namespace economy {

class ShopManager : public core::Singleton<ShopManager> {
 public:
  // Set in the scene. Index 0 of each catalogue is the default skin.
  std::vector<std::shared_ptr<content::ItemBall>> itemsBalls;
  eng::Ref<eng::MeshRenderer> ballRenderer;
  eng::Ref<eng::MeshFilter> ballFilter;
  eng::Ref<eng::TrailRenderer> ballTrail;
  std::vector<std::shared_ptr<level::ItemCharacter>> itemsCharacters;

  // Raised with the new count whenever CountNewOpeningItems is set.
  eng::Event<int> NewItem;

  int CountNewOpeningItems() const { return countNewOpeningItems; }
  void SetCountNewOpeningItems(int _value);
  // Counts every skin `_newSkinEvent` (the chest's) announces from now on.
  void FollowNewSkins(eng::Event<>& _newSkinEvent);

  // Dresses the in-game ball: its material, its mesh and a trail of `_color`.
  void SetBall(std::shared_ptr<eng::Material> _material, std::shared_ptr<eng::Mesh> _mesh, eng::Color _color);
  // Dresses the ball in `_item` (the skin's own SetItem; the skin is plain content data).
  void SetItem(const content::ItemBall& _item);
  // The trail's gradient: `_color` throughout, alpha 0.8 at the ball fading to 0 at the tail.
  static eng::Gradient GetGradient(eng::Color _color);
  // The stored "IndexSelectedBall", or 0 (with a warning) when it lies outside the catalogue.
  int GetSelectedBallIndex() const;

  // The selected character skin; the default one when the stored index is outside the
  // catalogue, nullptr only when the catalogue is empty. The catalogue owns it.
  const level::ItemCharacter* GetCurrentCharacterItem() const;
  // The same, of the scene's shop: what the scene gives the spawner as its currentSkin.
  static const level::ItemCharacter* CurrentCharacterItem() { return Instance()->GetCurrentCharacterItem(); }
  // Selects a character skin for the arenas built from now on.
  void SetCharacter(int _index);
  // A skin to offer on the win screen: never 0, and the current one less often.
  int GetRandomCharacterIndex() const;

  // Dresses the ball in the selected skin.
  void Start() override;

 private:
  int countNewOpeningItems = 0;
};

}  // namespace economy
