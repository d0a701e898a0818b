#include "economy/chest/loot_box_manager.h"


#include "core/audio_manager.h"
#include "core/save_manager.h"
#include "core/stored_keys.h"
#include "core/wiring_check.h"
#include "core/vibrate_manager.h"
#include "economy/chest/loot_box.h"
#include "economy/chest/loot_box_show_animation.h"
#include "economy/reward_money.h"
#include "economy/shop_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "platform/ads/ads_manager.h"
#include "platform/analytics_eventer.h"
#include "ui/ui_default_animation.h"
#include "ui/ui_manager.h"

namespace economy {

using Lumo::Save::SaveManager;

namespace {

// Looked up, never created: the chest game also ends while the scene is being torn down.
Lumo::UI::UIDefaultAnimation* Fades() {
  Lumo::UI::UIManager* ui = eng::FindObjectOfType<Lumo::UI::UIManager>();
  return ui ? ui->DefaultAnimation() : nullptr;
}
}  // namespace

void LootBoxManager::Awake() {
  camLootBox = eng::Ref<eng::Camera>(GetComponent<eng::Camera>());
  lootBoxShowAnimation = eng::Ref<LootBoxShowAnimation>(GetComponent<LootBoxShowAnimation>());
  countOpenings = SaveManager::GetKey(core::keys::COUNT_LOOT_BOX_OPENING, 0);
}

eng::Camera* LootBoxManager::CamLootBox() const { return camLootBox.Get(); }

void LootBoxManager::Start() {
  for (auto& box : lootBoxes)
    if (LootBox* b = box.Get()) b->SetManager(this);
}

void LootBoxManager::SetCurrentAttempts(int _value) {
  currentAttempts = _value;
  UpdateViewAttempts();
  UpdateCurrentAttemptsEvent.Invoke();
}

void LootBoxManager::ShowGrid(const std::vector<eng::Ref<eng::GameObject>>& _viewPoints, int _countAttempts,
                              eng::Ref<eng::GameObject> _backgroundKeys, eng::Ref<eng::Button> _buttonGetAttempts) {
  isShowBoxes = true;
  if (eng::GameObject* back = background.Get()) {
    back->SetActive(true);
    if (auto* fades = Fades()) fades->AddProcess(back, true, Lumo::UI::UIManager::EnTypeUI::SCREEN);
  }
  isBlock = false;
  for (auto& box : lootBoxes)
    if (LootBox* b = box.Get())
      if (eng::Animator* a = b->GetAnimator()) a->SetTrigger("idle");

  attemptsIcons = _viewPoints;
  backgroundKeys = _backgroundKeys;
  buttonGetAttempts = _buttonGetAttempts;
  if (eng::Button* button = buttonGetAttempts.Get()) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, [this] { ButtonGetAttempts(); });
    button->onClick.AddListener(this, [] { Lumo::Audio::AudioManager::Play(Lumo::Audio::AudioManager::EnFixedClip::TAP_BUTTON); });
  }
  for (auto& box : lootBoxes)
    if (LootBox* b = box.Get()) {
      b->RestartEffects();
      b->IsOpening = false;
    }
  if (eng::Camera* cam = camLootBox.Get()) cam->SetEnabled(true);
  if (LootBoxShowAnimation* show = lootBoxShowAnimation.Get()) show->Show();
  isShowingAds = false;
  SetCurrentAttempts(_countAttempts);
}

void LootBoxManager::HideGrid() {
  isShowBoxes = false;
  eng::GameObject* back = background.Get();
  if (back && !back->IsDestroying())
    if (auto* fades = Fades()) fades->AddProcess(back, false, Lumo::UI::UIManager::EnTypeUI::SCREEN);
  if (eng::Camera* cam = camLootBox.Get()) cam->SetEnabled(false);
}

bool LootBoxManager::IsOwned(int _index) const { return SaveManager::GetKey(core::keys::ShopOwned(core::keys::BALL_GROUP, _index), false); }

int LootBoxManager::GetProbabilitySkin() const {
  for (int i = firstSkinIndex; i < lastSkinIndex; ++i)
    if (!IsOwned(i)) return probabilityRewardSkin;
  return 0;
}

const content::ItemBall* LootBoxManager::GetRandomSkin() {
  std::vector<int> closed;
  for (int i = firstSkinIndex; i < lastSkinIndex; ++i)
    if (!IsOwned(i)) closed.push_back(i);
  if (closed.empty()) return nullptr;
  const int index = closed[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(closed.size())))];
  SaveManager::SetKey(core::keys::ShopOwned(core::keys::BALL_GROUP, index), true);
  NewSkinEvent.Invoke();
  Lumo::Audio::AudioManager::Play("newObject");
  Lumo::Vibrate::VibrateManager::VibratePeek();
  ShopManager* shop = core::Wired(shopManager, "CHEST", "the chest has no shop catalogue");
  if (!shop || index < 0 || index >= static_cast<int>(shop->itemsBalls.size())) {
    // The skin is owned all the same; only its picture on the box is missing.
    eng::Log::Warning("CHEST", "ball skin {} won in the chest is outside the catalogue", index);
    return nullptr;
  }
  return shop->itemsBalls[static_cast<size_t>(index)].get();
}

const content::ItemBall* LootBoxManager::GetReward() {
  Lumo::Audio::AudioManager::Play("openChest");
  ++countOpenings;
  SaveManager::SetKey(core::keys::COUNT_LOOT_BOX_OPENING, countOpenings);
  if (SaveManager::GetKey(core::keys::IS_FIRST_CHEST, true)) {
    SaveManager::SetKey(core::keys::IS_FIRST_CHEST, false);
    lastRewardMoney = 0;
    return GetRandomSkin();
  }
  const int r = eng::Random::Range(0, 100);
  if (GetProbabilitySkin() > r) {
    lastRewardMoney = 0;
    return GetRandomSkin();
  }
  lastRewardMoney = eng::Random::Range(minRewardMoney, maxRewardMoney);
  GrantMoney(lastRewardMoney, spawnMoneyPosition.Get());
  return nullptr;
}

void LootBoxManager::SetCurrentAttemptsView() {
  for (size_t k = 0; k < attemptsIcons.size(); ++k)
    if (eng::GameObject* dot = attemptsIcons[k].Get()) dot->SetActive(static_cast<int>(k) < currentAttempts);
}

void LootBoxManager::UpdateViewAttempts() {
  SetCurrentAttemptsView();
  if (eng::Button* b = buttonGetAttempts.Get()) b->gameObject->SetActive(currentAttempts <= 0 && !isBlock && !isShowingAds);
  if (eng::GameObject* panel = backgroundKeys.Get()) panel->SetActive(currentAttempts > 0 || isShowingAds);
}

void LootBoxManager::ButtonGetAttempts() {
  Lumo::Audio::AudioManager::Play(Lumo::Audio::AudioManager::EnFixedClip::TAP_BUTTON);
  eng::Ref<LootBoxManager> self(this);
  platform::AdsManager::ShowRewarded([self] {
    if (LootBoxManager* m = self.Get()) m->GetAttempts();
  });
  platform::AnalyticsEventer::AddLog("GetAttemptsChest", {});
}

void LootBoxManager::GetAttempts() {
  // A reward that arrives after the chest was left must not hand attempts to the next chest.
  if (!isShowBoxes || isShowingAds) return;
  isShowingAds = true;
  SetCurrentAttempts(adsAttempts);
  ShowAdsEvent.Invoke();
}

}  // namespace economy
