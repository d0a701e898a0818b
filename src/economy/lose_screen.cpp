#include "economy/lose_screen.h"

#include "core/audio_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "level/level_manager.h"
#include "platform/ads/ads_manager.h"
#include "platform/rating/rate_manager.h"

void LoseScreen::Start() {
  if (eng::Button* b = buttonSecondChance.Get()) b->onClick.AddListener(this, [this] { ButtonSecondChance(); });
  if (eng::Button* b = buttonRestart.Get()) b->onClick.AddListener(this, [this] { ButtonRestart(); });
}

void LoseScreen::OnEnable() {
  if (eng::Button* b = buttonSecondChance.Get()) b->gameObject->SetActive(!LevelManager::Instance()->IsSecondChance());
}

void LoseScreen::ButtonSecondChance() {
  Lumo::Audio::AudioManager::Play(Lumo::Audio::AudioManager::Instance()->tapButton);
  // The extra attempt comes only with the advert's reward; a handle, since the flow could be gone
  // by the time the reward is reported.
  eng::Ref<LevelManager> flow(LevelManager::Instance());
  AdsManager::ShowRewarded([flow] {
    if (LevelManager* f = flow.Get()) f->SecondChance();
  });
}

void LoseScreen::ButtonRestart() {
  Lumo::Audio::AudioManager::Play(Lumo::Audio::AudioManager::Instance()->tapButton);
  LevelManager::Instance()->RestartLevel();
  // The second level is spared, and so is a restart that the rating prompt is due at.
  if (LevelManager::Instance()->CurrentLevel() != 1 && !RateManager::Instance()->IsShowRate())
    AdsManager::ShowInterstitial(false);
}
