/*
 * Passes reward callbacks to one replaceable back end shared by the whole program.
 */
#include "economy/rewarded_advert.h"

#include "engine/core/log.h"

namespace economy {
namespace {
RewardedBackEnd& BackEnd() {
  // Built on first use, so it can be set during static initialisation.
  static RewardedBackEnd backEnd;
  return backEnd;
}
}  // namespace

void ShowRewarded(RewardCallback _onReward) {
  if (!BackEnd()) {
    eng::Log::Info("ADS", "no rewarded advert available");
    return;
  }
  BackEnd()(std::move(_onReward));
}

void SetRewardedBackEnd(RewardedBackEnd _backEnd) { BackEnd() = std::move(_backEnd); }

}  // namespace economy
