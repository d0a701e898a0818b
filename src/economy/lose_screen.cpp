#include "economy/lose_screen.h"

#include "core/audio_manager.h"
#include "core/save_manager.h"
#include "content/item_ball.h"
#include "economy/shop_manager.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "level/level_manager.h"
#include "platform/ads/ads_manager.h"
#include "platform/rating/rate_manager.h"

namespace economy {

void LoseScreen::Start() {
  if (eng::Button* b = buttonSecondChance.Get()) b->onClick.AddListener(this, [this] { ButtonSecondChance(); });
  if (eng::Button* b = buttonRestart.Get()) b->onClick.AddListener(this, [this] { ButtonRestart(); });
}

void LoseScreen::OnEnable() {
  if (eng::Button* b = buttonSecondChance.Get()) b->gameObject->SetActive(!level::LevelManager::Instance()->IsSecondChance());
  eng::Image* icon = ballIcon.Get();
  ShopManager* shop = ShopManager::Instance();
  if (!icon || !shop) return;
  int index = Lumo::Save::SaveManager::GetKey("IndexSelectedBall", 0);
  if (index < 0 || index >= static_cast<int>(shop->itemsBalls.size())) {
    eng::Log::Warning("LOSE", "stored IndexSelectedBall {} is outside the {} ball skins; showing the first", index,
                      shop->itemsBalls.size());
    index = 0;
  }
  if (!shop->itemsBalls.empty() && shop->itemsBalls[static_cast<size_t>(index)])
    icon->sprite = shop->itemsBalls[static_cast<size_t>(index)]->icon;
}

void LoseScreen::ButtonSecondChance() {
  Lumo::Audio::AudioManager::Play(Lumo::Audio::AudioManager::Instance()->tapButton);
  eng::Ref<LoseScreen> self(this);
  platform::AdsManager::ShowRewarded([self] {
    // A reward that arrives after the player restarted, or twice, must not hand out an attempt.
    LoseScreen* screen = self.Get();
    level::LevelManager* flow = level::LevelManager::Instance();
    if (!screen || !screen->gameObject->ActiveInHierarchy() || !flow || flow->IsSecondChance()) return;
    flow->SecondChance();
  });
}

void LoseScreen::ButtonRestart() {
  Lumo::Audio::AudioManager::Play(Lumo::Audio::AudioManager::Instance()->tapButton);
  level::LevelManager::Instance()->RestartLevel();
  // The second level is spared, and so is a restart that the rating prompt is due at.
  if (level::LevelManager::Instance()->CurrentLevel() != 1 && !platform::RateManager::Instance()->IsShowRate())
    platform::AdsManager::ShowInterstitial(false);
}

}  // namespace economy
