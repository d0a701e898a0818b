#include "economy/chest/loot_box_manager.h"


#include "core/audio_manager.h"
#include "core/save_manager.h"
#include "core/stored_keys.h"
#include "core/wiring_check.h"
#include "core/vibrate_manager.h"
#include "economy/chest/loot_box.h"
#include "economy/chest/loot_box_show_animation.h"
#include "economy/money/money_manager.h"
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

const auto& ATTEMPTS_KEY = core::keys::CHEST_ATTEMPTS_LEFT;
const auto& ADS_KEY = core::keys::IS_CHEST_ADS_SHOWN;
// More than any chest game can hold (free attempts plus the advert's): a stored count past it is
// not one this game wrote.
constexpr int MAX_STORED_ATTEMPTS = 100;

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
  // Boxes ignore taps until they have this reference.
  for (auto& box : lootBoxes)
    if (LootBox* b = box.Get()) b->SetManager(this);
}

void LootBoxManager::SetCurrentAttempts(int _value) {
  const bool spent = _value < currentAttempts;
  currentAttempts = _value;
  if (isShowBoxes) {
    // Stored before the dots show it; an attempt spent is said before it is stored and one gained
    // after, so no line ever claims more attempts than the store keeps.
    if (spent) eng::Log::Info("CHEST", "{} attempts left", _value);
    StoreAttempts();
    if (!spent) eng::Log::Info("CHEST", "{} attempts left", _value);
  }
  UpdateViewAttempts();
  UpdateCurrentAttemptsEvent.Invoke();
}

void LootBoxManager::SpendAttemptOnBox() {
  prizeOwed = true;
  SetCurrentAttempts(currentAttempts - 1);
}

void LootBoxManager::StoreAttempts() {
  // A tapped box's attempt stays stored until its prize is: a game closed while the box opens
  // gets the attempt back rather than losing it for nothing.
  SaveManager::SetKey(ATTEMPTS_KEY, currentAttempts + (prizeOwed ? 1 : 0));
}

bool LootBoxManager::HasUnfinishedGame() { return SaveManager::HasKey(ATTEMPTS_KEY); }

void LootBoxManager::EndGame() {
  eng::Log::Info("CHEST", "chest game over");
  // The advert's flag first: a game closed between the two writes comes back as a fresh one.
  SaveManager::DeleteKey(ADS_KEY.name);
  SaveManager::DeleteKey(ATTEMPTS_KEY.name);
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
  int attempts = _countAttempts;
  isShowingAds = false;
  prizeOwed = false;
  if (HasUnfinishedGame()) {
    // The chest game a closed game left: its attempts and its advert as they were (the boxes it
    // opened are closed again; the attempts are what was promised).
    attempts = SaveManager::GetKey(ATTEMPTS_KEY, _countAttempts);
    if (attempts < 0 || attempts > MAX_STORED_ATTEMPTS) {
      eng::Log::Warning("CHEST", "stored {} {} is outside 0..{}; starting with {}", ATTEMPTS_KEY.name, attempts,
                        MAX_STORED_ATTEMPTS, _countAttempts);
      attempts = _countAttempts;
    }
    isShowingAds = SaveManager::GetKey(ADS_KEY, false);
    SetCurrentAttempts(attempts);
    eng::Log::Info("CHEST", "an unfinished chest game comes back with {} attempts", attempts);
  } else {
    SetCurrentAttempts(attempts);  // stored from here until the game is left
    eng::Log::Info("CHEST", "a chest game starts");
  }
}

void LootBoxManager::HideGrid() {
  // Also makes GetAttempts() refuse an advert reward that comes in later.
  isShowBoxes = false;
  eng::GameObject* back = background.Get();
  if (back && !back->IsDestroying())
    if (auto* fades = Fades()) fades->AddProcess(back, false, Lumo::UI::UIManager::EnTypeUI::SCREEN);
  if (eng::Camera* cam = camLootBox.Get()) cam->SetEnabled(false);
}

bool LootBoxManager::IsOwned(int _index) const { return SaveManager::GetKey(core::keys::ShopOwned(core::keys::BALL_GROUP, _index), false); }

// The configured percentage applies while at least one skin in the range is not owned. With none
// left, or an empty range such as [0, 0), it is 0 and the draw falls through to money.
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
  const content::ItemBall* prize = DrawReward();
  // The prize is owned (or in the wallet) now: the tapped box's attempt is spent for good.
  prizeOwed = false;
  if (isShowBoxes) StoreAttempts();
  return prize;
}

const content::ItemBall* LootBoxManager::DrawReward() {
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
  // In the wallet and stored before the box shows its coins.
  Lumo::Money::MoneyManager::AddMoney(lastRewardMoney, spawnMoneyPosition.Get());
  eng::Log::Info("CHEST", "a box holds {} coins", lastRewardMoney);
  return nullptr;
}

void LootBoxManager::SetCurrentAttemptsView() {
  // With 2 attempts and 3 icons, icons 0 and 1 are lit and icon 2 is off; attempts beyond the
  // number of icons are not shown.
  for (size_t k = 0; k < attemptsIcons.size(); ++k)
    if (eng::GameObject* dot = attemptsIcons[k].Get()) dot->SetActive(static_cast<int>(k) < currentAttempts);
}

void LootBoxManager::UpdateViewAttempts() {
  SetCurrentAttemptsView();
  // The button needs all three: no attempts, no box opening and no advert reward taken in this
  // game. The panel stays on after the reward even at 0 attempts, so the two are never visible
  // together.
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
  SaveManager::SetKey(ADS_KEY, true);
  SetCurrentAttempts(adsAttempts);
  ShowAdsEvent.Invoke();
}

}  // namespace economy
