#pragma once
// The walls and blocks of an arena as the autoplayer's search sees them: their footprints on the
// floor (rectangles and circles), captured once from the physics colliders on the wall layers, so
// hundreds of trial paths can be swept through them without a physics query each.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace autoplay {

class FloorObstacles {
 public:
  struct Hit {
    float distance = 0.0f;       // how far the circle's centre travels before it touches
    glm::vec2 normal{0.0f};      // unit, from the obstacle towards the circle
  };

  // The solid, simulated box and capsule colliders of the current world on the layers of `_mask`.
  static FloorObstacles Capture(uint32_t _mask);

  // A rectangle centred on `_centre` with unit axes `_axisU`, `_axisV` and half sizes along them.
  void AddBox(glm::vec2 _centre, glm::vec2 _axisU, glm::vec2 _axisV, glm::vec2 _halfSize);
  void AddCircle(glm::vec2 _centre, float _radius);
  size_t Count() const { return boxes.size() + circles.size(); }

  // First obstacle met by a circle of `_radius` moved from `_origin` along the unit `_direction`
  // for at most `_maxDistance`. An obstacle the circle starts in (or on) is not met: the circle
  // leaving the wall it was just mirrored off goes free, as with the physics casts.
  bool Sweep(glm::vec2 _origin, glm::vec2 _direction, float _radius, float _maxDistance, Hit& _hit) const;

 private:
  struct Box {
    glm::vec2 centre, u, v, half;
    float halfDiagonal;  // the radius of the circle round it, for a cheap first test
  };
  struct Circle {
    glm::vec2 centre;
    float radius;
  };
  // Runs of boxes in the order they were added (walls come side by side), each with a circle
  // round the run: a path far from the circle skips the whole run at once.
  struct Run {
    glm::vec2 centre;
    float radius;
    size_t first, end;
  };
  static constexpr size_t RUN_LENGTH = 8;
  std::vector<Box> boxes;
  std::vector<Run> runs;
  std::vector<Circle> circles;
};

}  // namespace autoplay
