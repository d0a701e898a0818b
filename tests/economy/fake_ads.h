#pragma once
// An advert back-end for screen tests: rewarded requests wait until the test pays them or lets
// them go (closed early, failed), interstitial requests are counted. Registers with the facade
// on its first frame, as a real back-end does once its SDK is ready.
#include <vector>

#include "platform/ads/ads_manager.h"
#include "platform/ads/i_ads.h"

namespace economytest {

class FakeAds : public platform::IAds {
 public:
  std::vector<Callback> pending;  // rewarded requests not yet answered
  int rewardedShown = 0;
  int interstitialsShown = 0;
  bool rewardedReady = true;

  void InitAds() override { platform::AdsManager::InitAds(this); }
  void ShowBanner() override {}
  void HideBanner() override {}
  void ShowInterstitial() override { ++interstitialsShown; }
  void ShowRewarded(Callback _reward) override {
    if (!rewardedReady) return;
    ++rewardedShown;
    pending.push_back(std::move(_reward));
  }
  bool IsRewardedAvailable() override { return rewardedReady; }
  void Start() override { InitAds(); }

  // The advert on screen is watched to its end: its reward, then it hides.
  void Pay() {
    if (pending.empty()) return;
    Callback cb = std::move(pending.front());
    pending.erase(pending.begin());
    if (cb) cb();
    RewardedAdCompleteEvent();
  }
  // The advert is closed before its end (or fails to show): no reward.
  void Skip() {
    if (pending.empty()) return;
    pending.erase(pending.begin());
    RewardedAdCompleteEvent();
  }
};

}  // namespace economytest
