#pragma once
// The economy's one way to ask for a rewarded advert: `_onReward` runs once, later, and only when
// the player has earned the reward; an advert that is skipped or unavailable calls nothing.
#include <functional>

namespace economy {

using RewardCallback = std::function<void()>;
using RewardedBackEnd = std::function<void(RewardCallback _onReward)>;

void ShowRewarded(RewardCallback _onReward);
// Who answers (tests install a fake); none: no advert is ever available.
void SetRewardedBackEnd(RewardedBackEnd _backEnd);

}  // namespace economy
