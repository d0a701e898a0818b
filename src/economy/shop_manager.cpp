/*
 * Puts the selected ball skin on the scene's ball and keeps the character selection in the key
 * store. Start reads the stored ball index and goes through SetItem, the same path a selection in
 * the shop takes. Character skins are only looked up and stored by index here. The count of newly
 * opened skins lives in memory, and setting it raises NewItem.
 */
#include "economy/shop_manager.h"

#include "core/save_manager.h"
#include "core/stored_keys.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/trail_renderer.h"

namespace economy {

using Lumo::Save::SaveManager;

void ShopManager::SetCountNewOpeningItems(int _value) {
  countNewOpeningItems = _value;
  NewItem.Invoke(_value);
}

void ShopManager::FollowNewSkins(eng::Event<>& _newSkinEvent) {
  // The count is read when the event fires, so after a reset to 0 the next skin makes it 1.
  _newSkinEvent.Subscribe(this, [this] { SetCountNewOpeningItems(countNewOpeningItems + 1); });
}

void ShopManager::SetBall(std::shared_ptr<eng::Material> _material, std::shared_ptr<eng::Mesh> _mesh,
                          eng::Color _color) {
  if (eng::MeshRenderer* r = ballRenderer.Get()) r->SetSharedMaterial(std::move(_material));
  if (eng::MeshFilter* f = ballFilter.Get()) f->mesh = std::move(_mesh);
  if (eng::TrailRenderer* t = ballTrail.Get()) t->colorGradient = GetGradient(_color);
}

void ShopManager::SetItem(const content::ItemBall& _item) {
  // The ball is dressed first, so its mesh filter has let go of the previous mesh before the
  // release below. That loop spares the worn skin by address, so `_item` must be the catalogue's
  // own object, not a copy.
  SetBall(_item.material, _item.mesh, _item.trailColor);
  // The other skins' meshes are made again when next worn: a session that tries many skins holds
  // only the ones still drawn.
  for (const auto& item : itemsBalls)
    if (item && item.get() != &_item) item->mesh.ReleaseUnused();
}

eng::Gradient ShopManager::GetGradient(eng::Color _color) {
  eng::Gradient g;
  g.SetKeys({{_color, 0.0f}, {_color, 1.0f}}, {{0.8f, 0.0f}, {0.0f, 1.0f}});
  return g;
}

// An invalid stored index is not overwritten, so the warning returns on each read until a skin is
// selected. An empty catalogue also yields 0, which is why Start checks for that before indexing.
int ShopManager::GetSelectedBallIndex() const {
  const int index = SaveManager::GetKey(core::keys::IndexSelected(core::keys::BALL_GROUP), 0);
  if (index >= 0 && index < static_cast<int>(itemsBalls.size())) return index;
  if (!itemsBalls.empty())
    eng::Log::Warning("SHOP", "stored IndexSelectedBall {} is outside the {} ball skins; using the default", index,
                      itemsBalls.size());
  return 0;
}

void ShopManager::Start() {
  if (itemsBalls.empty()) return;
  if (const content::ItemBall* item = itemsBalls[static_cast<size_t>(GetSelectedBallIndex())].get()) SetItem(*item);
}

const level::ItemCharacter* ShopManager::GetCurrentCharacterItem() const {
  if (itemsCharacters.empty()) return nullptr;
  int index = SaveManager::GetKey(core::keys::INDEX_SELECTED_SKIN, 0);
  if (index < 0 || index >= static_cast<int>(itemsCharacters.size())) {
    eng::Log::Warning("SHOP", "stored IndexSelectedSkin {} is outside the {} character skins; using the default",
                      index, itemsCharacters.size());
    index = 0;
  }
  return itemsCharacters[static_cast<size_t>(index)].get();
}

void ShopManager::SetCharacter(int _index) { SaveManager::SetKey(core::keys::INDEX_SELECTED_SKIN, _index); }

int ShopManager::GetRandomCharacterIndex() const {
  const int count = static_cast<int>(itemsCharacters.size());
  // Without a second skin there is nothing to offer but the default one.
  if (count < 2) return 0;
  const int current = SaveManager::GetKey(core::keys::INDEX_SELECTED_SKIN, 0);
  int r = eng::Random::Range(1, count);
  // One more draw makes the current skin rarer without ruling it out: with four skins and number 2
  // worn, it comes up 1 time in 9 and the other two 4 in 9 each. With just two skins the answer is
  // 1 even when it is already worn.
  if (r == current) r = eng::Random::Range(1, count);
  return r;
}

}  // namespace economy
