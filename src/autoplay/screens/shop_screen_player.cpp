/*
 * Carries out on the shop screen what a ShopVisit decides, at most one action per call of Play. An
 * unfinished press comes first, then the optional tap on the money counter, and only then is the
 * visit asked for its next action. Frames spent on the first two are not added to the visit's
 * clocks, since Next gets its time only when called.
 */
#include "autoplay/screens/shop_screen_player.h"

#include <deque>

#include "economy/main_screen.h"
#include "economy/money/money_manager.h"
#include "economy/money/up_bar_manager.h"
#include "economy/shop/shop_screen.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"

namespace autoplay {

eng::GameObject* ShopScreenPlayer::ShopScreenOf(eng::GameObject* _mainScreen) {
  const economy::MainScreen* main = _mainScreen ? _mainScreen->GetComponent<economy::MainScreen>() : nullptr;
  return main ? main->shopScreen.Get() : nullptr;
}

void ShopScreenPlayer::Shown(const Look& _look) {
  wantsMoneyTap = Plays(_look) && hands.FirstThenChance(moneyTapSeen, hands.settings.moneyTapShare);
}

bool ShopScreenPlayer::Plays(const Look& _look) {
  // The null check matters: with no screen and no shop, two null pointers would compare equal.
  return _look.screen && _look.screen == ShopScreenOf(_look.MainScreen());
}

void ShopScreenPlayer::Play(const Look& _look) {
  economy::ShopScreen* shop = _look.screen->GetComponent<economy::ShopScreen>();
  if (!shop) return;
  if (!visit.Active()) visit.Begin();  // opened by something else: visit it all the same
  if (!hands.Looked()) return;
  if (eng::Button* b = pendingTap.Get()) {
    if (hands.Tap(b)) pendingTap = eng::Ref<eng::Button>();
    return;
  }
  if (wantsMoneyTap) {
    // Only counted by the game; the visit goes on a moment later. A counter that is not shown
    // is not waited for.
    const economy::UpBarManager* bar = eng::FindObjectOfType<economy::UpBarManager>();
    eng::GameObject* panel = bar ? bar->moneyParent.Get() : nullptr;
    eng::Button* counter = panel ? panel->GetComponent<eng::Button>() : nullptr;
    if (!counter || !counter->gameObject->ActiveInHierarchy()) {
      wantsMoneyTap = false;
    } else {
      if (hands.Tap(counter)) {
        wantsMoneyTap = false;
        hands.sinceScreen = 0.0;
      }
      return;
    }
  }
  const ShopAction a = visit.Next(*shop, eng::Time::unscaledDeltaTime, hands.rng);
  switch (a.kind) {
    case ShopAction::Kind::WAIT: return;
    case ShopAction::Kind::TAP:
      // Next has already moved on and will not repeat this tap by itself, so a press that fails is
      // kept and retried on later frames.
      if (a.button && !hands.Tap(a.button)) pendingTap = eng::Ref<eng::Button>(a.button);
      return;
    case ShopAction::Kind::SWIPE: {
      // A quick swipe: eight frames, then held for one so the release is where it ended.
      std::deque<glm::vec2> path;
      // Nine evenly spaced points: from x 800 to 400 they step by 50, and the repeated end point
      // follows.
      for (int i = 0; i <= 8; ++i) path.push_back(a.from + (a.to - a.from) * (static_cast<float>(i) / 8.0f));
      path.push_back(a.to);
      hands.finger.Drag(path);
      hands.Progress();
      return;
    }
    case ShopAction::Kind::LEAVE:
      // A back press that lands ends the visit at once; sinceScreen then goes below zero, which
      // adds RETAP_SECONDS to a wait counted from it.
      if (a.button && hands.Tap(a.button)) {
        visit.End();
        ++hands.report.shopVisits;
        hands.report.skinsBought = visit.SkinsBought();
        eng::Log::Info("AUTOPLAY", "left the shop on page {} with {} coins; {} skins bought so far",
                       shop->IndexCurrentPage(), Lumo::Money::MoneyManager::GetMoney(), hands.report.skinsBought);
        hands.sinceScreen = -RETAP_SECONDS;
      } else if (a.button) {
        pendingTap = eng::Ref<eng::Button>(a.button);
        visit.End();
        ++hands.report.shopVisits;
      }
      return;
  }
}

}  // namespace autoplay
