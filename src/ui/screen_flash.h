#pragma once
// A short full-screen flash with a haptic punch, for the moments that should hit harder than a
// plain knock (a strike): `image` jumps to `peakAlpha` and fades out over `duration`, and the
// device gives `pulses` strong vibrations `pulseGap` apart. The image is inactive at rest, so
// it costs nothing; put this component on an object that stays active (not the image's own).
// Timed in game time.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace eng {
class Image;
}  // namespace eng

namespace Lumo::UI {

class ScreenFlash : public eng::Component {
 public:
  eng::Ref<eng::Image> image;  // set in the scene: a full-canvas picture, not a raycast target
  float peakAlpha = 0.6f;      // 0..1
  float duration = 0.3f;       // seconds from the peak to gone
  int pulses = 2;              // strong vibrations, the first at once
  float pulseGap = 0.12f;      // seconds between them

  void Flash();
  // The flash's alpha now: 0 when none runs.
  float CurrentAlpha() const;

  void Awake() override;

 private:
  void SetAlpha(float _alpha);

  eng::TweenHandle fade;
};

}  // namespace Lumo::UI
