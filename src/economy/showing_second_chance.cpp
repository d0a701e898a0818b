/*
 * OnEnable refills the countdown that Update drains, so enabling the component again restarts it.
 */
#include "economy/showing_second_chance.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"

namespace economy {

void ShowingSecondChance::OnEnable() {
  timer = time;
  if (eng::Image* ring = timerView.Get()) ring->fillAmount = 1.0f;
  if (eng::GameObject* b = button.Get()) b->SetActive(true);
}

void ShowingSecondChance::Update() {
  if (timer > 0.0f) {
    timer -= eng::Time::deltaTime;
    // With 1.5 of 3 seconds left the fill is 0.5; the check avoids dividing by a time zeroed
    // mid-countdown.
    if (eng::Image* ring = timerView.Get()) ring->fillAmount = time > 0.0f ? timer / time : 0.0f;
  } else if (eng::GameObject* b = button.Get()) {
    b->SetActive(false);
  }
}

}  // namespace economy
