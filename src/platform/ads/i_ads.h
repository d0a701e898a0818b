#pragma once
// The advert back-end the facade (AdsManager) forwards to: one component in the scene drives an
// advertising SDK and registers itself with the facade once that SDK is ready.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace platform {

class IAds : public eng::Component {
 public:
  using Callback = std::function<void()>;

  // Raised by the back-end after a rewarded advert pays and after one is hidden.
  eng::Event<> OnRewardedAdComplete;

  // Called once the SDK reports ready: registers with the facade and sets the adverts up.
  virtual void InitAds() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  // Shows a loaded interstitial; nothing when none is loaded.
  virtual void ShowInterstitial() = 0;
  // Shows a loaded rewarded advert; `rewardCallback` runs once if, and only if, it pays. Nothing
  // (and the callback is dropped) when none is loaded.
  virtual void ShowRewarded(Callback rewardCallback) = 0;
  virtual bool IsRewardedAvailable() = 0;

 protected:
  bool OnRewardedAdCompleteIsNull() { return !OnRewardedAdComplete.HasSubscribers(); }
  void RewardedAdCompleteEvent() {
    if (!OnRewardedAdCompleteIsNull()) OnRewardedAdComplete.Invoke();
  }
};

}  // namespace platform
