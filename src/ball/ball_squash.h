#pragma once
// A squash-and-stretch of the ball's look each time it meets a skittle: the drawn sphere
// flattens along the ball's way and swells across it, then springs back within `duration`.
// Only the look scales. The ball's own object, which carries the collider and the body, keeps
// its size, so no rule of the shot changes.
//
// The look is two objects under the ball: `look` takes the squash, turned to the ball's way,
// and `mesh` (which draws the skin) undoes that turn, so the sphere keeps rolling with the ball
// while it squashes along a direction in the world.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
}  // namespace eng

namespace ball {

class MoveController;

class BallSquash : public eng::Component {
 public:
  eng::Ref<MoveController> ball;    // set by the builder: the hits it listens to
  eng::Ref<eng::GameObject> look;   // child of the ball: scaled and turned during a squash
  eng::Ref<eng::GameObject> mesh;   // child of `look`: the mesh filter and renderer
  float amount = 0.3f;              // share of the size lost along the way at the squash's peak
  float duration = 0.12f;           // seconds from the hit back to round

  // Seconds into the running squash, or a negative number when none runs.
  float Elapsed() const { return elapsed; }
  // The look's scale along the way, across it (1, 1 at rest).
  glm::vec2 CurrentScale() const;

  void Start() override;
  void LateUpdate() override;

 private:
  void Apply();

  float elapsed = -1.0f;
  glm::vec3 way{0.0f, 0.0f, 1.0f};  // the world direction of the squash, horizontal
};

}  // namespace ball
