/*
 * Turns touch events into a line rebuilt each frame. The start of a touch only raises a flag;
 * while it is up, LateUpdate reads the joystick's direction and BuildLine walks the folds ray by
 * ray, filling `points` and handing them to the line renderer. The end of a touch drops the flag
 * and empties both. The subscriptions are made once, in Awake, through `flow`, so `flow` has to
 * lead to a touch input before the component wakes.
 */
#include "ball/aim_view.h"

#include "ball/player_input.h"
#include "ball/shot_flow.h"
#include "core/wiring_check.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/game_object.h"

namespace ball {

namespace {
// Ray casts land a few float steps off an exact distance: an obstacle this close to the end of
// the line counts as at its end, so it is not reflected.
constexpr float LENGTH_TOLERANCE = 1e-4f;
}  // namespace

void AimView::Awake() {
  lineRenderer = GetComponent<eng::LineRenderer>();
  core::WiringCheck(lineRenderer, "BALL", "the aim line's object carries a line renderer");
  PlayerInput* input = TouchInput();
  if (!input) {
    eng::Log::Warning("BALL", "the aim line has no level flow with a touch input; it never shows");
    return;
  }
  input->startTouch.Subscribe(this, [this] { isShow = true; });
  input->endTouch.Subscribe(this, [this](glm::vec2) { Hide(); });
}

PlayerInput* AimView::TouchInput() const {
  const ShotFlow* level = flow.Get();
  return level ? level->TouchInput() : nullptr;
}

void AimView::Hide() {
  isShow = false;
  points.clear();
  if (lineRenderer) lineRenderer->SetPositionCount(0);
}

void AimView::LateUpdate() {
  if (!isShow) return;
  PlayerInput* input = TouchInput();
  BuildLine(input ? input->DirectionJoystick() : glm::vec2(0.0f));
}

eng::RaycastHit AimView::GetNextPoint(glm::vec3 _previousPoint, glm::vec2 _direction) const {
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(_previousPoint, glm::vec3(_direction.x, 0.0f, _direction.y), RAY_LENGTH, mask, hit))
    return eng::RaycastHit{};
  return hit;
}

void AimView::BuildLine(glm::vec2 _direction) {
  points.clear();
  eng::GameObject* ballObject = ball.Get();
  if (!ballObject) {
    // Nothing to start from: no line rather than one from the world's origin.
    if (lineRenderer) lineRenderer->SetPositionCount(0);
    return;
  }
  glm::vec3 origin = ballObject->transform.GetPosition();
  points.emplace_back(origin.x, posY, origin.z);
  glm::vec2 d = _direction;
  float travelled = 0.0f;
  if (distance > 0.0f) {
    // When every allowed cast ends in a fold, the line stops at the last fold, short of
    // `distance`.
    for (int i = 0; i < maxCountReflection; ++i) {
      const eng::RaycastHit hit = GetNextPoint(origin, d);
      const float remaining = distance - travelled;
      // A distance of 0 means the ray met nothing. With 22 units to draw, a wall 8 away folds the
      // line and leaves 14; if the next hit is 20 away, it lies past the end, so that leg is drawn
      // 14 long and the loop ends.
      if (hit.distance > 0.0f && hit.distance < remaining - LENGTH_TOLERANCE) {
        const glm::vec2 n(hit.normal.x, hit.normal.z);
        // Reverses the part of `d` along the normal: (0.6, 0.8) against (-1, 0) becomes (-0.6,
        // 0.8). The length is kept only if the normal is level and of unit length, and the last
        // leg's length depends on it.
        d = d - 2.0f * glm::dot(d, n) * n;
        points.emplace_back(hit.point.x, posY, hit.point.z);
        travelled += glm::distance(origin, hit.point);
        origin = hit.point;
        if (travelled < distance) continue;
        break;
      }
      const glm::vec3& last = points.back();
      points.emplace_back(last.x + d.x * remaining, posY, last.z + d.y * remaining);
      break;
    }
  }
  if (!lineRenderer) return;
  if (lineRenderer->PositionCount() != static_cast<int>(points.size()))
    lineRenderer->SetPositionCount(static_cast<int>(points.size()));
  lineRenderer->SetPositions(points);
}

void AimView::SetAimColor(eng::Color _color) {
  // The level builder may colour the line before this component has woken.
  eng::LineRenderer* line = lineRenderer ? lineRenderer : GetComponent<eng::LineRenderer>();
  if (line) line->colorGradient = GetGradient(_color);
}

eng::Gradient AimView::GetGradient(eng::Color _color) {
  eng::Gradient g;
  g.SetKeys({{_color, 0.0f}, {_color, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 0.4f}, {0.0f, 1.0f}});
  return g;
}

}  // namespace ball
