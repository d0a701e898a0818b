#include "platform/ads/ads_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "platform/ads/i_ads.h"

namespace platform {

namespace {
// The back-end the completion handler is attached to: a back-end that registers again (its SDK
// restarted) must not get the handler twice.
eng::Ref<IAds> handlerAttachedTo;
}  // namespace

void AdsManager::Awake() {
  if (dntDestroyOnLoad) eng::KeepAcrossLoads(gameObject);
  instance = eng::Ref<AdsManager>(this);
  isInit = false;
  // The cooldown's timed call lived on the facade this one replaces; left set, no interstitial
  // could ever show again.
  canShowInterstitial = true;
}

void AdsManager::Log(const std::string& _line) {
  AdsManager* facade = Instance();
  if (facade && facade->useLogging) eng::Log::Info("ADS", "{}", _line);
}

IAds* AdsManager::AdsScript() { return adsScript.Get(); }

void AdsManager::ResetStatics() {
  instance = nullptr;
  adsScript = nullptr;
  handlerAttachedTo = nullptr;
  isInit = false;
  canShowInterstitial = true;
  OnRewardedVideoShown = nullptr;
  OnAdsInitEvent.Clear();
}

void AdsManager::SetKeys(const std::string& _bannerID, const std::string& _interstitialID,
                         const std::string& _rewardedID, const std::string& _sdkKey) {
  bannerID = _bannerID;
  interstitialID = _interstitialID;
  rewardedID = _rewardedID;
  sdkKey = _sdkKey;
}

void AdsManager::InitAds(IAds* newAdsScript) {
  if (!newAdsScript) return;
  adsScript = eng::Ref<IAds>(newAdsScript);
  if (handlerAttachedTo.Get() != newAdsScript) {
    newAdsScript->OnRewardedAdComplete.Subscribe(newAdsScript, [] { OnRewardedAdCompleteHandler(); });
    handlerAttachedTo = eng::Ref<IAds>(newAdsScript);
  }
  isInit = true;
  OnAdsInitEvent.Invoke();
  Log("AdsManager initialized!");
}

void AdsManager::OnRewardedAdCompleteHandler() {
  // The one-shot callback has already gone to the back-end as the reward callback, which pays
  // it when (and only when) the reward comes. Running it here as well would pay a watched
  // advert twice and a skipped one once, so completion only retires it.
  OnRewardedVideoShown = nullptr;
}

void AdsManager::ShowInterstitial(bool instantShow) {
  IAds* ads = adsScript.Get();
  if (!isInit || !ads) return;
  if (!canShowInterstitial && !instantShow) return;
  Log(instantShow ? "AdsManager ShowInterstitial! Instant!" : "AdsManager ShowInterstitial!");
  ads->ShowInterstitial();
  if (instantShow) return;
  AdsManager* facade = Instance();
  if (!facade) return;  // no component to time the cooldown on: none is started
  canShowInterstitial = false;
  facade->Invoke([facade] { facade->UpdateInterstitialAvailable(); }, facade->timeBetweenIntBanner);
}

void AdsManager::UpdateInterstitialAvailable() {
  canShowInterstitial = true;
  Log("AdsManager Can Show Interstitial!");
}

void AdsManager::ShowRewarded(Callback _onRewardedVideoShown) {
  IAds* ads = adsScript.Get();
  if (!isInit || !ads) return;
  Log("AdsManager ShowRewarded!");
  ads->ShowRewarded(std::move(_onRewardedVideoShown));
}

void AdsManager::ShowRewarded() { ShowRewarded(OnRewardedVideoShown); }

bool AdsManager::IsRewardedAvailable() {
  IAds* ads = adsScript.Get();
  if (!isInit || !ads) return false;
  const bool available = ads->IsRewardedAvailable();
  Log(std::string("AdsManager IsRewardedAvailable: ") + (available ? "True" : "False"));
  return available;
}

void AdsManager::ShowBanner() {
  IAds* ads = adsScript.Get();
  if (!isInit || !ads) return;
  Log("AdsManager ShowBanner!");
  ads->ShowBanner();
}

void AdsManager::HideBanner() {
  IAds* ads = adsScript.Get();
  if (!isInit || !ads) return;
  Log("AdsManager HideBanner!");
  ads->HideBanner();
}

}  // namespace platform
