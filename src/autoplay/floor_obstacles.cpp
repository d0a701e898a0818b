#include "autoplay/floor_obstacles.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/scene/game_object.h"

namespace autoplay {
namespace {
// Contacts closer than this to the start are the surface the circle starts on.
constexpr float START_EPSILON = 1e-4f;
// The first test against a box's bounding circle only skips boxes the exact test would miss;
// this slack keeps rounding from ever skipping one it would hit.
constexpr float BOUND_SLACK = 1e-3f;

glm::vec2 Flat(glm::vec3 _v) { return glm::vec2(_v.x, _v.z); }

bool OnMask(const eng::Collider* _c, uint32_t _mask) {
  const int layer = _c->gameObject->layer;
  return !_c->isTrigger && _c->InSimulation() && layer >= 0 && layer < 32 && (_mask & (1u << layer)) != 0;
}

// Entering time of a ray into a circle, or a negative number when it does not enter ahead.
float EnterCircle(glm::vec2 _p, glm::vec2 _d, glm::vec2 _centre, float _radius) {
  const glm::vec2 m = _p - _centre;
  const float b = glm::dot(m, _d);
  const float c = glm::dot(m, m) - _radius * _radius;
  if (c <= 0.0f) return -1.0f;  // starts inside or on it
  if (b > 0.0f) return -1.0f;   // heading away
  const float disc = b * b - c;
  if (disc < 0.0f) return -1.0f;
  return -b - std::sqrt(disc);
}
}  // namespace

FloorObstacles FloorObstacles::Capture(uint32_t _mask) {
  FloorObstacles out;
  if (!eng::World::Exists()) return out;
  for (eng::BoxCollider* b : eng::FindObjectsOfType<eng::BoxCollider>()) {
    if (!b->IsEnabled() || !OnMask(b, _mask)) continue;
    const eng::Transform& t = b->gameObject->transform;
    const glm::vec3 scale = t.GetLossyScale();
    const glm::vec2 u = Flat(t.TransformDirection({1.0f, 0.0f, 0.0f}));
    const glm::vec2 v = Flat(t.TransformDirection({0.0f, 0.0f, 1.0f}));
    const float lu = glm::length(u), lv = glm::length(v);
    // A box tipped on its side keeps the footprint of whichever axes still lie flat.
    if (lu < 1e-3f || lv < 1e-3f) continue;
    const glm::vec2 half(0.5f * std::fabs(b->size.x * scale.x) * lu, 0.5f * std::fabs(b->size.z * scale.z) * lv);
    out.AddBox(Flat(t.TransformPoint(b->center)), u / lu, v / lv, half);
  }
  for (eng::CapsuleCollider* c : eng::FindObjectsOfType<eng::CapsuleCollider>()) {
    if (!c->IsEnabled() || !OnMask(c, _mask)) continue;
    const eng::Transform& t = c->gameObject->transform;
    const glm::vec3 scale = t.GetLossyScale();
    // Upright, as the round blocks stand: a circle on the floor.
    out.AddCircle(Flat(t.TransformPoint(c->center)), c->radius * std::max(std::fabs(scale.x), std::fabs(scale.z)));
  }
  return out;
}

void FloorObstacles::AddBox(glm::vec2 _centre, glm::vec2 _axisU, glm::vec2 _axisV, glm::vec2 _halfSize) {
  boxes.push_back({_centre, _axisU, _axisV, _halfSize, glm::length(_halfSize)});
  if (runs.empty() || runs.back().end - runs.back().first == RUN_LENGTH) runs.push_back({{}, 0.0f, boxes.size() - 1, 0});
  Run& run = runs.back();
  run.end = boxes.size();
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  for (size_t i = run.first; i < run.end; ++i) {
    lo = glm::min(lo, boxes[i].centre);
    hi = glm::max(hi, boxes[i].centre);
  }
  run.centre = 0.5f * (lo + hi);
  run.radius = 0.0f;
  for (size_t i = run.first; i < run.end; ++i)
    run.radius = std::max(run.radius, glm::distance(boxes[i].centre, run.centre) + boxes[i].halfDiagonal);
}

void FloorObstacles::AddCircle(glm::vec2 _centre, float _radius) { circles.push_back({_centre, _radius}); }

bool FloorObstacles::Sweep(glm::vec2 _origin, glm::vec2 _direction, float _radius, float _maxDistance, Hit& _hit) const {
  float best = _maxDistance;
  bool any = false;
  for (const Circle& c : circles) {
    const float t = EnterCircle(_origin, _direction, c.centre, c.radius + _radius);
    if (t > START_EPSILON && t < best) {
      best = t;
      _hit.normal = glm::normalize(_origin + _direction * t - c.centre);
      any = true;
    }
  }
  // Most boxes are nowhere near the path: whatever lies inside a circle (grown by the moving
  // circle's radius) that is behind, beside or beyond the best hit so far cannot be met.
  auto outOfReach = [&](glm::vec2 _centre, float _around) {
    const glm::vec2 m = _origin - _centre;
    const float bound = (_around + _radius * 1.4143f) * (1.0f + BOUND_SLACK) + BOUND_SLACK;
    const float mm = glm::dot(m, m);
    if (mm <= bound * bound) return false;
    const float along = glm::dot(m, _direction);
    return along >= 0.0f || mm - along * along > bound * bound || std::sqrt(mm) - bound > best;
  };
  for (const Run& run : runs) {
    if (outOfReach(run.centre, run.radius)) continue;
    for (size_t i = run.first; i < run.end; ++i) {
      const Box& b = boxes[i];
      if (outOfReach(b.centre, b.halfDiagonal)) continue;
      // In the box's own frame the swept circle is a ray against the box grown by the radius with
      // rounded corners: the slabs first, then the corner circle if the entry lies in a corner.
      const glm::vec2 rel = _origin - b.centre;
      const glm::vec2 p(glm::dot(rel, b.u), glm::dot(rel, b.v));
      const glm::vec2 d(glm::dot(_direction, b.u), glm::dot(_direction, b.v));
      const glm::vec2 g = b.half + glm::vec2(_radius);
      float enter = -INFINITY, exit = INFINITY;
      glm::vec2 n(0.0f);
      bool miss = false;
      for (int axis = 0; axis < 2 && !miss; ++axis) {
        if (std::fabs(d[axis]) < 1e-9f) {
          if (std::fabs(p[axis]) >= g[axis]) miss = true;
          continue;
        }
        float t0 = (-g[axis] - p[axis]) / d[axis], t1 = (g[axis] - p[axis]) / d[axis];
        const float side = d[axis] > 0.0f ? -1.0f : 1.0f;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
          enter = t0;
          n = glm::vec2(0.0f);
          n[axis] = side;
        }
        exit = std::min(exit, t1);
        if (enter > exit) miss = true;
      }
      if (miss || enter <= START_EPSILON || enter >= best) continue;
      glm::vec2 q = p + d * enter;
      if (std::fabs(q.x) > b.half.x && std::fabs(q.y) > b.half.y) {
        const glm::vec2 corner(std::copysign(b.half.x, q.x), std::copysign(b.half.y, q.y));
        const float t = EnterCircle(p, d, corner, _radius);
        if (!(t > START_EPSILON) || t >= best) continue;
        enter = t;
        n = glm::normalize(p + d * t - corner);
      }
      best = enter;
      _hit.normal = n.x * b.u + n.y * b.v;
      any = true;
    }
  }
  if (any) _hit.distance = best;
  return any;
}

}  // namespace autoplay
