/*
 * Creates one object that carries both the advert facade and the mediation back-end. Both receive
 * the same key and unit ids from the header's constants, so a change there reaches the two
 * together.
 */
#include "scenes/ads_setup.h"

#include "engine/scene/game_object.h"
#include "platform/ads/ads_manager.h"
#include "platform/ads/mediation_manager.h"

namespace scenes {

void BuildAds() {
  eng::GameObject* ads = eng::GameObject::Create("Ads");
  auto* facade = ads->AddComponent<platform::AdsManager>();
  facade->useLogging = true;  // the log file is the desktop's only window onto the adverts
  facade->timeBetweenIntBanner = ADS_INTERSTITIAL_COOLDOWN;
  // All four constants have the same type, so the compiler cannot catch a wrong order: banner,
  // interstitial, rewarded, then the SDK key.
  facade->SetKeys(ADS_BANNER_ID, ADS_INTERSTITIAL_ID, ADS_REWARDED_ID, ADS_SDK_KEY);
  auto* backEnd = ads->AddComponent<platform::MediationManager>();
  backEnd->MediationSdkKey = ADS_SDK_KEY;
  backEnd->InterstitialAdUnitId = ADS_INTERSTITIAL_ID;
  backEnd->RewardedAdUnitId = ADS_REWARDED_ID;
  backEnd->BannerAdUnitId = ADS_BANNER_ID;
}

}  // namespace scenes
