/*
 * Offers the player of a lost sublevel a second chance or a restart. OnEnable sets the button and
 * the ball icon each time the screen is shown, from the level flow and the stored selection. The
 * second chance is granted only in the advert's reward callback, which checks the state again,
 * while a restart happens at once and an interstitial may follow it.
 */
#include "economy/lose_screen.h"

#include "core/audio_manager.h"
#include "core/save_manager.h"
#include "core/stored_keys.h"
#include "core/wiring_check.h"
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

// Callers have to handle null, which they get when no flow is set.
level::LevelManager* LoseScreen::Flow() const {
  return core::Wired(levelManager, "LOSE", "the lose screen has no level flow");
}

void LoseScreen::Start() {
  if (eng::Button* b = buttonSecondChance.Get()) b->onClick.AddListener(this, [this] { ButtonSecondChance(); });
  if (eng::Button* b = buttonRestart.Get()) b->onClick.AddListener(this, [this] { ButtonRestart(); });
}

void LoseScreen::OnEnable() {
  const level::LevelManager* flow = Flow();
  // Without a flow there is nobody to grant the chance, so the button is hidden too.
  if (eng::Button* b = buttonSecondChance.Get()) b->gameObject->SetActive(flow && !flow->IsSecondChance());
  eng::Image* icon = ballIcon.Get();
  if (!icon) return;
  ShopManager* shop = core::Wired(shopManager, "LOSE", "the lose screen has no shop catalogue");
  if (!shop) return;
  int index = Lumo::Save::SaveManager::GetKey(core::keys::IndexSelected(core::keys::BALL_GROUP), 0);
  // With 8 skins the valid indices are 0 to 7, so a stored 8 falls back to 0. An empty catalogue
  // also lands here, and the check below then leaves the icon as it was.
  if (index < 0 || index >= static_cast<int>(shop->itemsBalls.size())) {
    eng::Log::Warning("LOSE", "stored IndexSelectedBall {} is outside the {} ball skins; showing the first", index,
                      shop->itemsBalls.size());
    index = 0;
  }
  if (!shop->itemsBalls.empty() && shop->itemsBalls[static_cast<size_t>(index)])
    icon->sprite = shop->itemsBalls[static_cast<size_t>(index)]->icon;
}

void LoseScreen::ButtonSecondChance() {
  Lumo::Audio::AudioManager::Play(Lumo::Audio::AudioManager::EnFixedClip::TAP_BUTTON);
  eng::Ref<LoseScreen> self(this);
  platform::AdsManager::ShowRewarded([self] {
    // A reward that arrives after the player restarted, or twice, must not hand out an attempt.
    LoseScreen* screen = self.Get();
    level::LevelManager* flow = screen ? screen->Flow() : nullptr;
    // OnEnable's check is out of date by the time the reward comes, so both the screen and the
    // chance are tested again.
    if (!screen || !screen->gameObject->ActiveInHierarchy() || !flow || flow->IsSecondChance()) return;
    flow->SecondChance();
  });
}

void LoseScreen::ButtonRestart() {
  Lumo::Audio::AudioManager::Play(Lumo::Audio::AudioManager::EnFixedClip::TAP_BUTTON);
  level::LevelManager* flow = Flow();
  if (!flow) return;
  flow->RestartLevel();
  // The second level is spared, and so is a restart that the rating prompt is due at.
  const platform::RateManager* rating = core::Wired(rateManager, "LOSE", "the lose screen has no rating prompt");
  // With no rating prompt set, the level alone decides.
  if (flow->CurrentLevel() != 1 && !(rating && rating->IsShowRate())) platform::AdsManager::ShowInterstitial(false);
}

}  // namespace economy
