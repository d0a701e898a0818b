/*
 * Runs the flash as a tween that feeds SetAlpha, which also switches the image's object, so alpha
 * 0 leaves it inactive.
 */
#include "ui/screen_flash.h"

#include "core/vibrate_manager.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace Lumo::UI {

void ScreenFlash::Awake() { SetAlpha(0.0f); }

float ScreenFlash::CurrentAlpha() const {
  const eng::Image* i = image.Get();
  return i && i->gameObject->ActiveSelf() ? i->color.a : 0.0f;
}

void ScreenFlash::SetAlpha(float _alpha) {
  eng::Image* i = image.Get();
  if (!i) return;
  i->color.a = _alpha;
  i->gameObject->SetActive(_alpha > 0.0f);
}

void ScreenFlash::Flash() {
  // A fade still running would go on writing its own alpha over the new one.
  fade.Kill();
  SetAlpha(peakAlpha);
  fade = eng::Tweens::Value(this, peakAlpha, 0.0f, duration, [this](float _a) { SetAlpha(_a); });
  // With 2 pulses and a gap of 0.12 they come at 0 and 0.12 seconds.
  for (int i = 0; i < pulses; ++i) {
    if (i == 0)
      Lumo::Vibrate::VibrateManager::VibratePeek();
    else
      eng::Tweens::DelayedCall(pulseGap * static_cast<float>(i), [] { Lumo::Vibrate::VibrateManager::VibratePeek(); },
                               this);
  }
}

}  // namespace Lumo::UI
