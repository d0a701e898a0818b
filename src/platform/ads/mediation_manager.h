#pragma once
// The advert back-end over the mediation SDK (src/sdk/mediation): starts the SDK, registers with
// the facade when it is ready, keeps one interstitial, one rewarded advert and the banner loaded,
// and retries failed loads every 3 seconds of game time for ever.
//
// While an interstitial is on screen the game's time scale and the global volume are 0; they go
// back to 1 (always 1) when it is hidden or fails. A rewarded advert pays its callback only on a
// reward that comes before the advert is hidden; it leaves time and sound alone. The banner sits
// at the bottom centre on black, comes up with its first load and hides after a failed one.
#include <string>

#include "engine/core/event.h"
#include "platform/ads/i_ads.h"

namespace platform {

class MediationManager : public IAds {
 public:
  // Seconds of game time before a failed load is tried again.
  static constexpr float RETRY_SECONDS = 3.0f;

  // The back-end in force (the newest one woken), or nullptr.
  static MediationManager* Instance() { return instance.Get(); }

  // Settings of the deployment, set in the scene: the SDK key (86 letters, digits and
  // underscores) and the unit ids (16 lowercase hex digits). The facade's ids replace the unit
  // ids at set-up when it has them.
  std::string MediationSdkKey;
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  std::string BannerAdUnitId;

  bool isBannerShowing = false;  // the banner is on screen as far as the game knows
  bool useLogging = false;       // copied from the facade when registering
  Callback currentRewardCallback;  // of the rewarded advert on screen

  void InitAds() override;
  void ShowBanner() override;
  void HideBanner() override;
  void ShowInterstitial() override;
  void ShowRewarded(Callback rewardCallback) override;
  bool IsRewardedAvailable() override;

  void Awake() override;
  void Start() override;

 private:
  void Log(const std::string& _line) const;
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
  void LoadInterstitial();
  void LoadRewardedAd();
  static void RestoreTimeAndSound();

  static inline eng::Ref<MediationManager> instance;
  bool subscribed = false;  // the advert events are subscribed once, however often the SDK starts
};

}  // namespace platform
