/*
 * Connects the mediation SDK to the advert facade. Start launches the SDK, whose ready event leads
 * to InitAds; that registers this back-end and, the first time, subscribes to the advert events
 * and requests the first adverts. Interstitials and rewarded adverts then restock themselves: a
 * failed load is retried after RETRY_SECONDS, while a closed advert or a failed display loads the
 * next at once. An interstitial stops game time and sound until an event restores them, and
 * currentRewardCallback holds the reward owed for the advert on show.
 */
#include "platform/ads/mediation_manager.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "platform/ads/ads_manager.h"
#include "sdk/mediation/mediation_sdk.h"

namespace platform {

namespace mediation = sdk::mediation;

void MediationManager::Awake() { instance = eng::Ref<MediationManager>(this); }

void MediationManager::Start() {
  // Subscribed before InitializeSdk, so a ready event raised from inside that call is not missed.
  mediation::OnSdkInitializedEvent.Subscribe(this, [this](const mediation::SdkConfiguration&) { InitAds(); });
  mediation::SetSdkKey(MediationSdkKey);
  mediation::InitializeSdk();
}

void MediationManager::Log(const std::string& _line) const {
  if (useLogging) eng::Log::Info("ADS", "{}", _line);
}

void MediationManager::RestoreTimeAndSound() {
  // Both go to 1, not to the values they had before the advert, so a slowed game or lowered volume
  // is not brought back.
  eng::Time::timeScale = 1.0f;
  eng::AudioListener::SetVolume(1.0f);
}

void MediationManager::InitAds() {
  AdsManager* facade = AdsManager::Instance();
  if (facade) useLogging = facade->useLogging;
  // Runs on every ready event, restarts included. Listeners of OnAdsInitEvent are called in here,
  // which on the first start is before this class has requested any advert.
  AdsManager::InitAds(this);
  Log("Mediation SDK Initialized");
  // Without this, each restart would add a second set of handlers, and one closed advert would
  // trigger several loads.
  if (subscribed) return;  // a restarted SDK keeps what is loaded and subscribed
  subscribed = true;
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeBannerAds();
}

// ---- interstitials ----------------------------------------------------------------------------

void MediationManager::InitializeInterstitialAds() {
  // An id set on the facade wins; an empty one leaves the current id in place. This has to happen
  // before the first load uses it.
  if (AdsManager* f = AdsManager::Instance(); f && !f->interstitialID.empty()) InterstitialAdUnitId = f->interstitialID;
  mediation::Interstitial::OnAdLoadedEvent.Subscribe(this, [this](const std::string&) { Log("Interstitial loaded"); });
  mediation::Interstitial::OnAdLoadFailedEvent.Subscribe(this, [this](const std::string&, int _code) {
    Log("Interstitial failed to load with error code: " + std::to_string(_code));
    // Waits before trying again, so that a device without a connection does not request and fail
    // in a tight loop.
    Invoke([this] { LoadInterstitial(); }, RETRY_SECONDS);
    RestoreTimeAndSound();
  });
  mediation::Interstitial::OnAdDisplayFailedEvent.Subscribe(this, [this](const std::string&, int _code) {
    Log("Interstitial failed to display with error code: " + std::to_string(_code));
    LoadInterstitial();
    // ShowInterstitial had already stopped time and sound, and a failed display may bring no
    // hidden event to restore them.
    RestoreTimeAndSound();
  });
  mediation::Interstitial::OnAdHiddenEvent.Subscribe(this, [this](const std::string&) {
    Log("Interstitial dismissed");
    RestoreTimeAndSound();
    LoadInterstitial();
  });
  LoadInterstitial();
}

void MediationManager::LoadInterstitial() { mediation::Interstitial::Load(InterstitialAdUnitId); }

void MediationManager::ShowInterstitial() {
  // Leaves before pausing: with no advert shown, no closing event would come to start the game
  // again.
  if (!mediation::Interstitial::IsReady(InterstitialAdUnitId)) return;
  // Paused before the show, not after: an SDK that reports a failed display from inside Show
  // would otherwise have its restore overwritten, leaving the game stopped and silent.
  eng::Time::timeScale = 0.0f;
  eng::AudioListener::SetVolume(0.0f);
  mediation::Interstitial::Show(InterstitialAdUnitId);
}

// ---- rewarded adverts -------------------------------------------------------------------------

void MediationManager::InitializeRewardedAds() {
  if (AdsManager* f = AdsManager::Instance(); f && !f->rewardedID.empty()) RewardedAdUnitId = f->rewardedID;
  mediation::Rewarded::OnAdLoadedEvent.Subscribe(this, [this](const std::string&) { Log("Rewarded ad loaded"); });
  mediation::Rewarded::OnAdLoadFailedEvent.Subscribe(this, [this](const std::string&, int _code) {
    Log("Rewarded ad failed to load with error code: " + std::to_string(_code));
    Invoke([this] { LoadRewardedAd(); }, RETRY_SECONDS);
  });
  mediation::Rewarded::OnAdDisplayFailedEvent.Subscribe(this, [this](const std::string&, int _code) {
    Log("Rewarded ad failed to display with error code: " + std::to_string(_code));
    LoadRewardedAd();
  });
  mediation::Rewarded::OnAdDisplayedEvent.Subscribe(this, [this](const std::string&) { Log("Rewarded ad displayed"); });
  mediation::Rewarded::OnAdClickedEvent.Subscribe(this, [this](const std::string&) { Log("Rewarded ad clicked"); });
  mediation::Rewarded::OnAdHiddenEvent.Subscribe(this, [this](const std::string&) {
    Log("Rewarded ad dismissed");
    LoadRewardedAd();
    currentRewardCallback = nullptr;  // a reward reported after this pays nothing
    // An advert that pays and is then closed raises this twice, a skipped one once. The facade's
    // handler only clears its one-shot callback, so it must stay harmless when repeated.
    RewardedAdCompleteEvent();
  });
  mediation::Rewarded::OnAdReceivedRewardEvent.Subscribe(this, [this](const std::string&, const mediation::Reward&) {
    Log("Rewarded ad received reward");
    // Taken out before it runs: a callback that asks for another advert must not lose that
    // advert's callback, and a second reward event cannot pay again.
    Callback reward = std::move(currentRewardCallback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    currentRewardCallback = nullptr;
    if (reward) reward();
    RewardedAdCompleteEvent();
  });
  LoadRewardedAd();
}

void MediationManager::LoadRewardedAd() { mediation::Rewarded::Load(RewardedAdUnitId); }

void MediationManager::ShowRewarded(Callback rewardCallback) {
  // When nothing is loaded the new callback is dropped, and one still pending from an earlier show
  // is left untouched.
  if (!mediation::Rewarded::IsReady(RewardedAdUnitId)) return;
  // Stored before Show, so that events raised from inside that call already find it. Unlike an
  // interstitial, a rewarded advert leaves time scale and volume alone here.
  currentRewardCallback = std::move(rewardCallback);
  mediation::Rewarded::Show(RewardedAdUnitId);
}

bool MediationManager::IsRewardedAvailable() { return mediation::Rewarded::IsReady(RewardedAdUnitId); }

// ---- banner -----------------------------------------------------------------------------------

void MediationManager::InitializeBannerAds() {
  if (AdsManager* f = AdsManager::Instance(); f && !f->bannerID.empty()) BannerAdUnitId = f->bannerID;
  mediation::Banner::Create(BannerAdUnitId, mediation::BannerPosition::BOTTOM_CENTER);
  mediation::Banner::SetBackgroundColor(BannerAdUnitId, eng::Color::Black());
  mediation::Banner::OnAdLoadedEvent.Subscribe(this, [this](const std::string& _unitId) {
    Log("Banner ad loaded! " + _unitId);
    // Every load event shows the banner, so a HideBanner by the game holds only until the next one
    // arrives.
    ShowBanner();
  });
  mediation::Banner::OnAdLoadFailedEvent.Subscribe(this, [this](const std::string& _unitId, int _code) {
    Log("Banner ad failed to load! " + _unitId + "|" + std::to_string(_code));
    HideBanner();
  });
}

void MediationManager::ShowBanner() {
  // The flag follows the calls made here, not what is on screen; it keeps repeated load events
  // from calling Show again.
  if (isBannerShowing) return;
  mediation::Banner::Show(BannerAdUnitId);
  isBannerShowing = true;
}

void MediationManager::HideBanner() {
  // Does nothing before the first ShowBanner, for example when the very first banner load fails.
  if (!isBannerShowing) return;
  mediation::Banner::Hide(BannerAdUnitId);
  isBannerShowing = false;
}

}  // namespace platform
