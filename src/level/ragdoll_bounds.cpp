/*
 * Create() prepares the layer's collision row, then hangs five box colliders under one root that
 * also records the inside limits; Contains() answers from those limits alone, without consulting
 * the colliders.
 */
#include "level/ragdoll_bounds.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/scene/game_object.h"

namespace level {

bool RagdollBounds::Contains(const glm::vec3& _p, float _margin) const {
  // Faces count as inside, and a negative margin shrinks the box.
  return _p.x >= min.x - _margin && _p.x <= max.x + _margin && _p.y >= min.y - _margin && _p.y <= max.y + _margin &&
         _p.z >= min.z - _margin && _p.z <= max.z + _margin;
}

}  // namespace level

namespace level::ragdoll_bounds {

int RagdollLayer() { return eng::Layers::Add("Ragdoll"); }

int BoundsLayer() {
  const int bounds = eng::Layers::Add("RagdollBounds");
  const int ragdoll = RagdollLayer();
  // With either index negative the matrix stays untouched; Create() then skips assigning a
  // negative bounds layer.
  if (bounds < 0 || ragdoll < 0) return bounds;
  // The flag is true for every layer but the ragdoll's, so that one pair is explicitly switched
  // back on.
  for (int layer = 0; layer < eng::Layers::COUNT; ++layer) eng::Layers::IgnoreCollision(bounds, layer, layer != ragdoll);
  return bounds;
}

eng::GameObject* Create(eng::Transform* _parent, const glm::vec3& _min, const glm::vec3& _max, float _thickness) {
  const int layer = BoundsLayer();
  eng::GameObject* root = eng::GameObject::Create("RagdollBounds", _parent);
  root->transform.SetPosition(glm::vec3(0.0f));
  if (layer >= 0) root->layer = layer;
  auto* bounds = root->AddComponent<level::RagdollBounds>();
  bounds->min = _min;
  bounds->max = _max;
  const glm::vec3 size = _max - _min;
  const glm::vec3 centre = (_min + _max) * 0.5f;
  const float t = _thickness;
  auto slab = [&](const glm::vec3& _centre, const glm::vec3& _size) {
    eng::GameObject* go = eng::GameObject::Create("Slab", &root->transform);
    go->transform.SetPosition(_centre);
    if (layer >= 0) go->layer = layer;
    go->AddComponent<eng::BoxCollider>()->size = _size;
  };
  const float height = size.y + t;  // up into the ceiling, so no corner gap
  // With floor 0, ceiling 10 and t 1, height is 11 and midY 5.5: walls span 0 to 11, level with
  // the ceiling slab's top.
  const float midY = _min.y + height * 0.5f;
  // Half a thickness outward puts the inner face exactly on the limit: min.x -4 with t 1 gives
  // centre -4.5, spanning -5 to -4.
  slab({_min.x - t * 0.5f, midY, centre.z}, {t, height, size.z + 2.0f * t});
  slab({_max.x + t * 0.5f, midY, centre.z}, {t, height, size.z + 2.0f * t});
  slab({centre.x, midY, _min.z - t * 0.5f}, {size.x + 2.0f * t, height, t});
  slab({centre.x, midY, _max.z + t * 0.5f}, {size.x + 2.0f * t, height, t});
  slab({centre.x, _max.y + t * 0.5f, centre.z}, {size.x + 2.0f * t, t, size.z + 2.0f * t});
  return root;
}

}  // namespace level::ragdoll_bounds
