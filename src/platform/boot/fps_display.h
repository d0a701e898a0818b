#pragma once
// The frame-time overlay of development builds: a small dark-blue label in the top-left corner,
// "16.7 ms (60 fps)", smoothed so it can be read.
#include <string>

#include "engine/core/component.h"
#include "engine/input/screen.h"
#include "engine/ui/label.h"

namespace platform {

class FPSDisplay : public eng::Component {
 public:
  // Smoothed real frame time, seconds; starts at 0 and follows each frame by a tenth of the gap.
  float deltaTime = 0.0f;
  eng::LabelStyle style;
  // Pixels from the top-left corner: the screen's width, 2 % of its height.
  eng::ScreenRect rect;

  static constexpr float SMOOTHING = 0.1f;
  // "{0:0.0} ms ({1:0.} fps)" of a frame time in seconds.
  static std::string FormatFrameTime(float _deltaTime);

  void Start() override;
  void Update() override;
  void LateUpdate() override;
};

}  // namespace platform
