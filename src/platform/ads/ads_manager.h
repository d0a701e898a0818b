#pragma once
// The one way game code asks for adverts: a static facade over the advert back-end (IAds) in
// force. Requests made before a back-end has registered, or while nothing is loaded, do nothing
// and report nothing: a rewarded callback then simply never runs.
//
// Interstitials obey a cooldown of `timeBetweenIntBanner` seconds of game time that starts with
// every non-instant request (also one that found nothing to show); the game's clock stands still
// while an interstitial is on screen, so the advert itself does not use the cooldown up.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace platform {

class IAds;

class AdsManager : public eng::Component {
 public:
  using Callback = std::function<void()>;

  // Set in the scene.
  bool useLogging = false;           // "ADS" lines in the engine log; the back-end copies it
  bool dntDestroyOnLoad = false;     // keep the facade's object across scene loads
  float timeBetweenIntBanner = 60.0f;  // interstitial cooldown, seconds of game time
  std::string bannerID;              // ad unit ids handed to the back-end at its set-up
  std::string interstitialID;
  std::string rewardedID;
  std::string sdkKey;                // kept as a setting; the back-end starts with its own key

  // The facade in force (the newest one woken), or nullptr.
  static AdsManager* Instance() { return instance.Get(); }
  // A one-shot reward callback for ShowRewarded(); cleared when a rewarded advert completes.
  static inline Callback OnRewardedVideoShown;
  // Raised each time a back-end registers.
  static inline eng::Event<> OnAdsInitEvent;

  // An interstitial, unless the cooldown runs; `instantShow` ignores the cooldown and leaves it.
  static void ShowInterstitial(bool instantShow);
  // A rewarded advert; the callback runs once and only when the reward is earned.
  static void ShowRewarded(Callback _onRewardedVideoShown);
  // The same with OnRewardedVideoShown as the callback.
  static void ShowRewarded();
  static bool IsRewardedAvailable();
  static void ShowBanner();
  static void HideBanner();
  // Called by a back-end once its SDK is ready.
  static void InitAds(IAds* newAdsScript);

  void SetKeys(const std::string& _bannerID, const std::string& _interstitialID, const std::string& _rewardedID,
               const std::string& _sdkKey);
  // The cooldown's end: interstitials may show again.
  void UpdateInterstitialAvailable();

  // State, for tests and diagnostics.
  static bool IsInit() { return isInit; }
  static bool CanShowInterstitial() { return canShowInterstitial; }
  static IAds* AdsScript();
  // Back to a fresh process (tests).
  static void ResetStatics();

  void Awake() override;

 private:
  static void Log(const std::string& _line);
  static void OnRewardedAdCompleteHandler();

  static inline eng::Ref<AdsManager> instance;
  static inline eng::Ref<IAds> adsScript;
  static inline bool isInit = false;
  static inline bool canShowInterstitial = true;
};

}  // namespace platform
