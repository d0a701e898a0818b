// Ray casts and sphere casts against the simulated colliders, with the game's rules on top of
// Bullet's: a cast that starts on a surface and heads into it hits at distance 0, one that starts
// inside a shape does not hit it, and triggers count only when asked for.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/physics_world_impl.h"

namespace eng {
namespace {

// A cast starting this close to a surface counts as starting on it.
constexpr float SURFACE_SKIN = 1e-4f;

// Signed distance from `_p` (in the shape's frame) to the shape's surface and the outward normal
// at the nearest surface point.
float SignedDistance(const ChildKey& _s, const glm::vec3& _p, glm::vec3& _normal) {
  switch (_s.kind) {
    case ShapeKind::BOX: {
      // Per axis, how far the point lies beyond the face; negative within the slab. With half
      // extents of 1, the point (2, 0, 0) gives (1, -1, -1) and distance 1, while (0.5, 0, 0)
      // gives (-0.5, -1, -1) and distance -0.5.
      glm::vec3 q = glm::abs(_p) - _s.halfExtents;
      glm::vec3 outside = glm::max(q, glm::vec3(0.0f));
      float inside = std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
      float len = glm::length(outside);
      if (len > 0.0f) {
        // The abs above folded the point into the positive octant; the signs turn the normal back
        // to the point's own side.
        _normal = glm::normalize(outside * glm::sign(_p + glm::vec3(1e-30f)));
      } else {
        // Inside the box or on its surface, the nearest face belongs to the axis with the largest
        // q. Ties go to x, then y.
        int axis = q.x >= q.y && q.x >= q.z ? 0 : (q.y >= q.z ? 1 : 2);
        _normal = glm::vec3(0.0f);
        _normal[axis] = _p[axis] >= 0.0f ? 1.0f : -1.0f;
      }
      return len + inside;
    }
    case ShapeKind::SPHERE: {
      float len = glm::length(_p);
      // The centre has no nearest direction, so a fixed one avoids dividing by zero.
      _normal = len > 1e-12f ? _p / len : glm::vec3(0, 1, 0);
      return len - _s.radius;
    }
    case ShapeKind::CAPSULE: {
      int a = static_cast<int>(_s.axis);
      glm::vec3 onAxis(0.0f);
      // The nearest point on the core segment reduces the capsule to a sphere around that point.
      // With axis y, halfCylinder 1 and radius 0.5, the point (0, 2, 0) clamps to (0, 1, 0) and
      // lies 1 - 0.5 = 0.5 outside.
      onAxis[a] = std::clamp(_p[a], -_s.halfCylinder, _s.halfCylinder);
      glm::vec3 d = _p - onAxis;
      float len = glm::length(d);
      _normal = len > 1e-12f ? d / len : glm::vec3(0, 1, 0);
      return len - _s.radius;
    }
  }
  return 0.0f;
}

// Where a ray from `_o` along unit `_d` (both in the shape's frame) first enters the shape, within
// `_max`: the distance, with the outward normal there. False when it misses or starts inside.
bool RayEnters(const ChildKey& _s, const glm::vec3& _o, const glm::vec3& _d, float _max, float& _t, glm::vec3& _normal) {
  // Solves t² + 2bt + c = 0, which holds only for a unit direction. A negative c means the start
  // is inside. Starting 5 units before the centre of a sphere of radius 1 gives b = -5, c = 24,
  // disc = 1 and the entry t = 4.
  auto sphere = [&](const glm::vec3& _c, float _r, float& _tOut, glm::vec3& _nOut) {
    const glm::vec3 oc = _o - _c;
    const float b = glm::dot(oc, _d), c = glm::dot(oc, oc) - _r * _r;
    const float disc = b * b - c;
    if (c < 0.0f || disc < 0.0f) return false;
    const float t = -b - std::sqrt(disc);
    if (t < 0.0f || t > _max) return false;
    _tOut = t;
    _nOut = (oc + _d * t) / _r;
    return true;
  };
  switch (_s.kind) {
    case ShapeKind::BOX: {
      // Slab test: tMin is the latest entry and tMax the earliest exit over the axes, and the ray
      // misses once they cross. From x = -3 along +x into half extents of 1, the x slab gives 2 to
      // 4, so the hit is at 2 with normal -x.
      float tMin = -std::numeric_limits<float>::infinity(), tMax = std::numeric_limits<float>::infinity();
      int axis = -1;
      for (int i = 0; i < 3; ++i) {
        const float h = _s.halfExtents[i];
        // A ray parallel to this slab would divide by nearly zero. It either stays outside for
        // good or is not limited by this axis.
        if (std::abs(_d[i]) < 1e-12f) {
          if (std::abs(_o[i]) > h) return false;
          continue;
        }
        float t1 = (-h - _o[i]) / _d[i], t2 = (h - _o[i]) / _d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tMin) tMin = t1, axis = i;
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
      }
      // A negative tMin means the ray starts inside the box or has it behind.
      if (axis < 0 || tMin < 0.0f || tMin > _max) return false;
      _t = tMin;
      _normal = glm::vec3(0.0f);
      // The face entered looks back against the ray.
      _normal[axis] = _d[axis] > 0.0f ? -1.0f : 1.0f;
      return true;
    }
    case ShapeKind::SPHERE: return sphere(glm::vec3(0.0f), _s.radius, _t, _normal);
    case ShapeKind::CAPSULE: {
      const int a = static_cast<int>(_s.axis);
      const float r = _s.radius, hc = _s.halfCylinder;
      bool hit = false;
      // Starts as the range limit and shrinks to the nearest entry, so one comparison checks both.
      float best = _max;
      // The straight part: the ray against the infinite cylinder, kept where it lies between the caps.
      glm::vec3 o2 = _o, d2 = _d;
      o2[a] = 0.0f;
      d2[a] = 0.0f;
      // Dropping the axis component leaves a ray against a circle. The shortened direction is no
      // longer unit, so qa stays in the quadratic; near 0 the ray runs along the axis and can only
      // enter through an end.
      const float qa = glm::dot(d2, d2), qb = glm::dot(o2, d2), qc = glm::dot(o2, o2) - r * r;
      if (qa > 1e-12f && qc >= 0.0f) {
        const float disc = qb * qb - qa * qc;
        if (disc >= 0.0f) {
          const float t = (-qb - std::sqrt(disc)) / qa;
          // Past the straight part the infinite cylinder is not capsule surface; the end spheres
          // decide there.
          const float along = _o[a] + _d[a] * t;
          if (t >= 0.0f && t <= best && std::abs(along) <= hc) {
            best = t;
            _normal = o2 + d2 * t;
            _normal /= r;
            hit = true;
          }
        }
      }
      // Whole spheres are tested at the ends. From outside the capsule, the half buried in the
      // straight part is reached only after the wall, so the smaller t wins.
      for (float end : {-hc, hc}) {
        glm::vec3 c(0.0f);
        c[a] = end;
        float t;
        glm::vec3 n;
        if (sphere(c, r, t, n) && t <= best) {
          best = t;
          _normal = n;
          hit = true;
        }
      }
      if (hit) _t = best;
      return hit;
    }
  }
  return false;
}

// A hit in world space before it is resolved to a collider; record and child say which shape it
// belongs to.
struct Candidate {
  float distance = 0.0f;
  glm::vec3 point{0.0f}, normal{0.0f};
  Record* record = nullptr;
  int child = 0;
};

// Whether a cast may hit child `_child` of `_r`, and the start-on-surface rule: returns false to
// skip it, true with `_atStart` set when it is a hit at distance 0 (filled into `_c`).
// `_w` is left holding the child's world transform when it is admitted.
bool Admit(Record* _r, int _child, uint32_t _mask, bool _triggers, const glm::vec3& _origin,
                  const glm::vec3& _dir, float _radius, bool& _atStart, Candidate& _c, btTransform& _w) {
  _atStart = false;
  if (!_r || _r->children.empty()) return false;
  // The sweep passes an index taken from Bullet; one out of range falls back to the first child,
  // which exists because empty records were turned away above.
  if (_child < 0 || static_cast<size_t>(_child) >= _r->children.size()) _child = 0;
  const ChildKey& k = _r->children[static_cast<size_t>(_child)];
  Collider* col = k.collider.Get();
  if (!col || !col->InSimulation()) return false;
  // Callers test the group of the whole record first; this tests the layer of the single child.
  if (!(_mask & (1u << k.layer))) return false;
  if (_r->trigger && !_triggers) return false;
  btTransform& w = _w;
  w = _r->body->getWorldTransform() * ToBt(k.localPosition, k.localRotation);
  glm::vec3 local = ToGlm(w.invXform(ToBt(_origin)));
  glm::vec3 n;
  // Taking off the radius treats a sphere start like a point start: a centre 0.5 from a wall with
  // radius 0.5 has gap 0. Within 1e-4 either side of 0 counts as on the surface, and anything
  // above that is left to the actual cast.
  float gap = SignedDistance(k, local, n) - _radius;
  if (gap < -SURFACE_SKIN) return false;  // starts inside
  if (gap <= SURFACE_SKIN) {
    glm::vec3 worldNormal = ToGlm(w.getBasis() * ToBt(n));
    // The normal points outward, so heading in gives a negative dot: straight into a floor is -1.
    // The small margin makes a parallel cast count as sliding.
    if (glm::dot(worldNormal, _dir) >= -1e-6f) return false;  // leaves or slides along it
    _atStart = true;
    _c.distance = 0.0f;
    _c.normal = worldNormal;
    // The origin is the sphere's centre, so the touching point lies one radius back along the
    // normal; for a ray the radius is 0.
    _c.point = _origin - worldNormal * _radius;
  }
  return true;
}

// Bullet does not report a cast that starts exactly on a surface; look for those first.
struct NearbyQuery : btBroadphaseAabbCallback {
  std::vector<Record*> found;
  bool process(const btBroadphaseProxy* _p) override {
    if (Record* r = RecordOf(static_cast<btCollisionObject*>(_p->m_clientObject))) found.push_back(r);
    return true;
  }
};

// Returns the first match, since nothing can be nearer than distance 0. It reads the broadphase's
// boxes, so those must be up to date before the call.
bool StartsOnSurface(btDbvtBroadphase& _broadphase, const glm::vec3& _origin, const glm::vec3& _dir, float _radius,
                     uint32_t _mask, bool _triggers, Candidate& _out) {
  NearbyQuery q;
  // Wider than the skin Admit accepts, so the box query does not drop a shape that Admit would
  // count as touched.
  glm::vec3 reach(_radius + 2.0f * SURFACE_SKIN);
  _broadphase.aabbTest(ToBt(_origin - reach), ToBt(_origin + reach), q);
  for (Record* r : q.found)
    for (size_t i = 0; i < r->children.size(); ++i) {
      Candidate c;
      bool atStart = false;
      btTransform w;
      if (Admit(r, static_cast<int>(i), _mask, _triggers, _origin, _dir, _radius, atStart, c, w) && atStart) {
        c.record = r;
        c.child = static_cast<int>(i);
        _out = c;
        return true;
      }
    }
  return false;
}

// Ray casts walk Bullet's broadphase but meet the shapes in closed form: boxes, spheres and
// capsules are all the game has, and Bullet's general convex ray test costs several times more.
struct RayWalk : btBroadphaseRayCallback {
  glm::vec3 origin, dir;
  float length;
  uint32_t mask;
  bool triggers;
  Candidate best;
  bool any = false;
  RayWalk(const glm::vec3& _origin, const glm::vec3& _dir, float _length, uint32_t _mask, bool _triggers)
      : origin(_origin), dir(_dir), length(_length), mask(_mask), triggers(_triggers) {
    for (int i = 0; i < 3; ++i) {
      // A large finite number replaces the inverse of 0, because infinity times a zero offset
      // would be NaN in the box tests. RayMeetsBox uses these inverses too.
      m_rayDirectionInverse[i] = _dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / _dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    m_lambda_max = _length;
  }
  bool process(const btBroadphaseProxy* _p) override {
    Record* r = RecordOf(static_cast<btCollisionObject*>(_p->m_clientObject));
    // Rejects the whole record before the costlier work per child. Returning true keeps the walk
    // going, which it must, as proxies do not come sorted by distance.
    if (!r || r->children.empty() || !(static_cast<uint32_t>(r->group) & mask) || (!triggers && r->trigger)) return true;
    for (size_t i = 0; i < r->children.size(); ++i) {
      Candidate c;
      bool atStart = false;
      btTransform w;
      if (!Admit(r, static_cast<int>(i), mask, triggers, origin, dir, 0.0f, atStart, c, w)) continue;
      const ChildKey& k = r->children[i];
      float t = 0.0f;
      glm::vec3 n(0.0f);
      // Once something is hit, farther shapes fail inside RayEnters.
      const float reach = any ? best.distance : length;
      if (atStart) {
        c.distance = 0.0f;
      } else if (RayEnters(k, ToGlm(w.invXform(ToBt(origin))), ToGlm(w.getBasis().transpose() * ToBt(dir)), reach, t, n)) {
        // Only a rotation and a shift took the ray into the shape's frame, so t is also the world
        // distance; just the normal has to be turned back.
        c.distance = t;
        c.normal = glm::normalize(ToGlm(w.getBasis() * ToBt(n)));
        c.point = origin + dir * t;
      } else {
        continue;
      }
      // On a tie the shape found first stays.
      if (any && c.distance >= best.distance) continue;
      c.record = r;
      c.child = static_cast<int>(i);
      best = c;
      any = true;
    }
    return true;
  }
};

// Bullet asks needsCollision for a proxy, then reports hits to addSingleResult, whose return value
// limits the rest of the sweep. The plain fields have no defaults and must be set before the sweep
// starts.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  glm::vec3 origin, dir;
  float length, radius;
  uint32_t mask;
  bool triggers;
  Candidate best;
  bool any = false;
  bool needsCollision(btBroadphaseProxy* _p) const override {
    Record* r = RecordOf(static_cast<btCollisionObject*>(_p->m_clientObject));
    return r && !r->children.empty() && (static_cast<uint32_t>(r->group) & mask) && (triggers || !r->trigger);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& _r, bool _normalInWorld) override {
    Record* rec = RecordOf(_r.m_hitCollisionObject);
    // For a compound shape Bullet puts the child's index in this field; a single shape comes
    // without the info and is child 0.
    int child = _r.m_localShapeInfo ? _r.m_localShapeInfo->m_triangleIndex : 0;
    Candidate c;
    bool atStart;
    btTransform w;
    // Handing back the unchanged fraction drops this hit without shortening the sweep for others.
    if (!Admit(rec, child, mask, triggers, origin, dir, radius, atStart, c, w)) return m_closestHitFraction;
    float fraction = atStart ? 0.0f : _r.m_hitFraction;
    // The check on any lets a first hit at the very end of the sweep, fraction 1, still count.
    if (fraction >= m_closestHitFraction && any) return m_closestHitFraction;
    if (!atStart) {
      btVector3 n = _normalInWorld ? _r.m_hitNormalLocal
                                   : _r.m_hitCollisionObject->getWorldTransform().getBasis() * _r.m_hitNormalLocal;
      c.normal = glm::normalize(ToGlm(n));
      // Fractions run over the whole sweep: 0.25 of a length of 20 is 5 units.
      c.distance = fraction * length;
      // For convex sweeps Bullet gives this point in world space, despite the field's name, so it
      // needs no transform.
      c.point = ToGlm(_r.m_hitPointLocal);
    }
    c.record = rec;
    c.child = child;
    best = c;
    any = true;
    m_closestHitFraction = fraction;
    return fraction;
  }
};

// Whether the ray from `_o` with inverse direction `_inv` passes through the box within `_reach`.
bool RayMeetsBox(const btVector3& _min, const btVector3& _max, const glm::vec3& _o, const btVector3& _inv, float _reach) {
  // Starting from 0 to _reach clips away boxes behind the origin or too far off. A box spanning 2
  // to 4 along the ray passes with reach 10, but with reach 1.5 near becomes 2 and far 1.5, so it
  // fails.
  float near = 0.0f, far = _reach;
  for (int i = 0; i < 3; ++i) {
    float t1 = (_min[i] - _o[i]) * _inv[i], t2 = (_max[i] - _o[i]) * _inv[i];
    if (t1 > t2) std::swap(t1, t2);
    near = std::max(near, t1);
    far = std::min(far, t2);
    if (near > far) return false;
  }
  return true;
}

// Tests the proxy's box grown by _reach on each side, a cheap filter before the exact surface
// test.
bool Contains(const btBroadphaseProxy& _p, const glm::vec3& _point, float _reach) {
  for (int i = 0; i < 3; ++i)
    if (_point[i] < _p.m_aabbMin[i] - _reach || _point[i] > _p.m_aabbMax[i] + _reach) return false;
  return true;
}

// Needs a candidate with its record set. The collider may come back null, which is why callers
// return whether it was found.
void Fill(const Candidate& _c, RaycastHit& _hit) {
  _hit.point = _c.point;
  _hit.normal = _c.normal;
  _hit.distance = _c.distance;
  _hit.collider = _c.record->ColliderAt(_c.child);
  _hit.rigidbody = _c.record->AttachedBody();
  _hit.transform = _hit.collider ? _hit.collider->transform : nullptr;
}

}  // namespace

// Past this many still colliders the broadphase's tree beats a flat list.
constexpr size_t MAX_FLAT_CAST = 64;

bool PhysicsWorld::Raycast(const glm::vec3& _origin, const glm::vec3& _direction, float _maxDistance,
                           uint32_t _layerMask, RaycastHit& _hit, TriggerQuery _triggers) {
  // Cleared before the checks, so an early false leaves no old hit behind.
  _hit = RaycastHit{};
  float len = glm::length(_direction);
  // NaN in the direction makes its length NaN and fails isfinite; the tiny minimum guards the
  // division below. An infinite distance is allowed, as the cap that follows makes it finite.
  if (!Finite(_origin) || !std::isfinite(len) || len < 1e-12f || std::isnan(_maxDistance) || !(_maxDistance > 0.0f))
    return false;
  float distance = std::min(_maxDistance, Physics::MAX_CAST_DISTANCE);
  glm::vec3 dir = _direction / len;
  const bool triggers = _triggers == TriggerQuery::HIT;
  // Syncing comes first, because the lists and boxes used below must reflect what code changed
  // earlier in the frame.
  impl->SyncForQuery(this);
  if (impl->castListsStale) impl->ListStillRecords();
  // The aim line's rays meet only walls and blocks: those are few and never move.
  const bool flat = !(_layerMask & impl->movingLayers) && impl->stillRecords.size() <= MAX_FLAT_CAST;
  // Both routes read the proxies' boxes, so this has to run before either.
  impl->UpdateAabbsIfStale(!flat);
  RayWalk cb(_origin, dir, distance, _layerMask, triggers);
  if (flat) {
    // Starts on a surface are settled first, as a hit at distance 0 beats the rest. The box margin
    // is twice the skin, so it does not reject what Admit would accept.
    for (Record* r : impl->stillRecords)
      if ((static_cast<uint32_t>(r->group) & _layerMask) && Contains(*r->body->getBroadphaseHandle(), _origin, 2.0f * SURFACE_SKIN))
        for (size_t i = 0; i < r->children.size(); ++i) {
          Candidate c;
          bool atStart = false;
          btTransform w;
          if (Admit(r, static_cast<int>(i), _layerMask, triggers, _origin, dir, 0.0f, atStart, c, w) && atStart) {
            c.record = r;
            c.child = static_cast<int>(i);
            Fill(c, _hit);
            return _hit.collider != nullptr;
          }
        }
    // Reuses the walk's callback as a plain visitor. The limit drops to the best hit so far: after
    // a hit at 3, a record whose box is entered at 5 is skipped.
    for (Record* r : impl->stillRecords) {
      const btBroadphaseProxy& p = *r->body->getBroadphaseHandle();
      if ((static_cast<uint32_t>(r->group) & _layerMask) &&
          RayMeetsBox(p.m_aabbMin, p.m_aabbMax, _origin, cb.m_rayDirectionInverse, cb.any ? cb.best.distance : distance))
        cb.process(&p);
    }
    if (!cb.any) return false;
    Fill(cb.best, _hit);
    return _hit.collider != nullptr;
  }
  Candidate start;
  if (StartsOnSurface(impl->broadphase, _origin, dir, 0.0f, _layerMask, triggers, start)) {
    Fill(start, _hit);
    return _hit.collider != nullptr;
  }
  // The callback already holds the direction and length the tree needs, set in its constructor.
  impl->broadphase.rayTest(ToBt(_origin), ToBt(_origin + dir * distance), cb);
  if (!cb.any) return false;
  Fill(cb.best, _hit);
  return _hit.collider != nullptr;
}

bool PhysicsWorld::SphereCast(const glm::vec3& _origin, float _radius, const glm::vec3& _direction, float _maxDistance,
                              uint32_t _layerMask, RaycastHit& _hit, TriggerQuery _triggers) {
  _hit = RaycastHit{};
  float len = glm::length(_direction);
  if (!Finite(_origin) || !std::isfinite(len) || len < 1e-12f || std::isnan(_maxDistance) || !(_maxDistance > 0.0f) ||
      !(_radius > 0.0f) || !std::isfinite(_radius))
    return false;
  float distance = std::min(_maxDistance, Physics::MAX_CAST_DISTANCE);
  glm::vec3 dir = _direction / len;
  // The same order as for rays: sync, then boxes, then the start on a surface, then the sweep.
  // There is no flat route here.
  impl->SyncForQuery(this);
  impl->UpdateAabbsIfStale(true);
  Candidate start;
  if (StartsOnSurface(impl->broadphase, _origin, dir, _radius, _layerMask, _triggers == TriggerQuery::HIT, start)) {
    Fill(start, _hit);
    return _hit.collider != nullptr;
  }
  SweepCallback cb;
  cb.origin = _origin;
  cb.dir = dir;
  cb.length = distance;
  cb.radius = _radius;
  cb.mask = _layerMask;
  cb.triggers = _triggers == TriggerQuery::HIT;
  btSphereShape sphere(_radius);
  // A sphere looks the same however it is turned, so both ends use the identity rotation and only
  // the position moves.
  btTransform from(btQuaternion::getIdentity(), ToBt(_origin));
  btTransform to(btQuaternion::getIdentity(), ToBt(_origin + dir * distance));
  impl->world.convexSweepTest(&sphere, from, to, cb, 0.0f);
  if (!cb.any) return false;
  Fill(cb.best, _hit);
  return _hit.collider != nullptr;
}

// Sorts the records for the flat ray route: static ones are listed, and the rest only add their
// layer bits to movingLayers, so a mask touching any of those bits takes the tree. The list holds
// plain pointers into records, so it must be rebuilt before use once a record is gone.
void PhysicsWorld::Impl::ListStillRecords() {
  stillRecords.clear();
  movingLayers = 0;
  for (auto& up : records) {
    // Bullet gives a body its broadphase handle only while it is in the world, and Raycast reads
    // that handle for each listed record.
    if (!up->inWorld || up->children.empty()) continue;
    if (up->kind == BodyKind::STATIC)
      stillRecords.push_back(up.get());
    else
      movingLayers |= static_cast<uint32_t>(up->group);
  }
  castListsStale = false;
}

}  // namespace eng
