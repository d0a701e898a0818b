#pragma once
// The aim line: while the player aims, the path the ball will take from its centre along the
// aiming direction, folded like a mirror at each wall or block it meets, `distance` world units in
// all and at most `maxCountReflection` folds. Found again every frame by ray casts against `mask`;
// drawn by the line renderer on the same object in the level's colour, fading towards its end.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/color.h"
#include "engine/render/gradient.h"

namespace eng {
class GameObject;
class LineRenderer;
}  // namespace eng

namespace ball {

class PlayerInput;
class ShotFlow;

class AimView : public eng::Component {
 public:
  // Farthest a single ray looks, world units.
  static constexpr float RAY_LENGTH = 100.0f;

  // Set in the scene.
  eng::Ref<eng::GameObject> ball;  // where the line starts
  float distance = 5.0f;           // total length of the path, world units
  int maxCountReflection = 5;      // rays cast per frame at most
  float posY = 0.15f;              // world height of every point of the line
  uint32_t mask = 0;               // layers the rays hit (eng::Layers masks)
  eng::Ref<ShotFlow> flow;         // its touch input's aims are drawn

  bool IsShow() const { return isShow; }
  // The points handed to the line renderer this frame, world units.
  const std::vector<glm::vec3>& Points() const { return points; }

  // One ray from `_previousPoint` along the world direction (x, 0, y) of `_direction`, at most
  // RAY_LENGTH long; an empty record (distance 0) when nothing is hit.
  eng::RaycastHit GetNextPoint(glm::vec3 _previousPoint, glm::vec2 _direction) const;
  // The level's colour for the line (its alpha plays no part). The level builder calls it.
  void SetAimColor(eng::Color _color);
  // `_color` solid over the first 40 % of the line, fading to transparent at its end.
  static eng::Gradient GetGradient(eng::Color _color);

  void Awake() override;
  // After every Update, so the line uses this frame's direction and obstacles whatever the order
  // in which the components were made.
  void LateUpdate() override;

  // Builds this frame's points from the ball along `_direction` (the per-frame pass uses the
  // input's direction).
  void BuildLine(glm::vec2 _direction);

 private:
  void Hide();
  PlayerInput* TouchInput() const;

  bool isShow = false;
  eng::LineRenderer* lineRenderer = nullptr;  // on this object; lives as long as it does
  std::vector<glm::vec3> points;
};

}  // namespace ball
