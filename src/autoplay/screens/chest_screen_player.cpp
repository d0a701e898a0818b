/*
 * Shown makes the one random choice of a showing, and each call of Play then takes at most one
 * step, chosen afresh from the state of the boxes. The steps are paced by hands.sinceScreen: a
 * successful tap sets it back, so the following calls wait for the screen to react.
 */
#include "autoplay/screens/chest_screen_player.h"

#include <vector>

#include "economy/chest/loot_box.h"
#include "economy/chest/loot_box_manager.h"
#include "economy/chest_screen.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "level/level_manager.h"

namespace autoplay {
namespace {
// The chest's row of boxes flies in this long after its screen shows.
constexpr double CHEST_ENTRANCE_SECONDS = 1.0;
}  // namespace

void ChestScreenPlayer::Shown(const Look&) {
  advertTaps = 0;
  wantsMoreAttempts = hands.Chance(hands.settings.chestAdvertShare);
}

bool ChestScreenPlayer::Plays(const Look& _look) {
  return _look.screen && _look.screen == _look.flow.chestScreen.Get();
}

void ChestScreenPlayer::Play(const Look& _look) {
  if (!hands.Looked()) return;
  economy::ChestScreen* chest = _look.screen->GetComponent<economy::ChestScreen>();
  economy::LootBoxManager* boxes = chest ? chest->lootBoxManager.Get() : nullptr;
  // By default 0.5 + 1.0 = 1.5 seconds on the screen before the first box is tapped.
  const double entrance = hands.settings.buttonDelaySeconds + CHEST_ENTRANCE_SECONDS;
  if (boxes && boxes->IsShowBoxes()) {
    if (boxes->IsBlock()) return;  // a box is opening
    if (boxes->CurrentAttempts() > 0) {
      // The row lands about a second after the screen shows; then a closed box, drawn at random.
      if (hands.sinceScreen < entrance) return;
      std::vector<economy::LootBox*> closed;
      for (const auto& b : boxes->lootBoxes)
        if (economy::LootBox* box = b.Get(); box && !box->IsOpening) closed.push_back(box);
      eng::Camera* cam = boxes->CamLootBox();
      // The empty list has to stop here, as size() - 1 below would wrap round to a huge index.
      if (closed.empty() || !cam) return;
      economy::LootBox* pick = closed[std::uniform_int_distribution<size_t>(0, closed.size() - 1)(hands.rng)];
      const glm::vec3 s = cam->WorldToScreenPoint(pick->transform->GetPosition() + glm::vec3(0.0f, 0.3f, 0.0f));
      if (s.z > 0.0f && OnScreen(glm::vec2(s))) {
        hands.finger.Tap(glm::vec2(s));
        // Back to 1.5 - 1.0 = 0.5 by default, so the next box comes a second later without waiting
        // for the entrance again.
        hands.sinceScreen = entrance - RETAP_SECONDS;
      }
      // Returns even when the box was off screen, so continue is not tapped while attempts are
      // left.
      return;
    }
    eng::Button* more = chest->buttonGetAttempts.Get();
    if (wantsMoreAttempts && !boxes->IsShowingAds() && advertTaps < hands.settings.advertTries && more &&
        more->gameObject->ActiveInHierarchy()) {
      if (hands.Tap(more)) {
        ++advertTaps;
        hands.sinceScreen = -RETAP_SECONDS;
      }
      return;
    }
  }
  // Reached when no boxes are shown, or when attempts are used up and the advert is unwanted or
  // its taps are spent.
  if (hands.Tap(chest ? chest->buttonContinue.Get() : nullptr)) hands.sinceScreen = -RETAP_SECONDS;
}

}  // namespace autoplay
