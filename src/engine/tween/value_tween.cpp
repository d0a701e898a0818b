/*
 * Blends a rotation between two ends: Startup fixes both ends and the turn between them, Apply
 * hands the blended result to the setter, and Release drops both callbacks.
 */
#include "engine/tween/value_tween.h"

namespace eng {

void RotationTween::Startup() {
  if (getter) startValue = glm::normalize(getter());
  if (relative) endValue = startValue * endValue;
  endValue = glm::normalize(endValue);
  // The turn from start to end, the short way, for incremental loops.
  glm::quat delta = endValue * glm::inverse(startValue);
  if (delta.w < 0.0f) delta = -delta;
  loopAngle = glm::angle(delta);
  glm::vec3 axis = glm::axis(delta);
  loopAxis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(0.0f, 1.0f, 0.0f);
}

void RotationTween::Apply(float _eased, int _loop) {
  if (!setter) return;
  glm::quat q = _eased == 1.0f ? endValue : glm::normalize(glm::slerp(startValue, endValue, _eased));
  // Multiplied from the left because the delta is end times inverse start: for a 90 degree turn,
  // loop 2 adds 180 degrees.
  if (_loop > 0) q = glm::normalize(glm::angleAxis(loopAngle * static_cast<float>(_loop), loopAxis) * q);
  setter(q);
}

void RotationTween::Release() {
  Tween::Release();
  getter = nullptr;
  setter = nullptr;
}

}  // namespace eng
