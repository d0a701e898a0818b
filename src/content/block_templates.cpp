#include "content/block_templates.h"

#include <cassert>

#include "content/props.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_shapes.h"
#include "engine/scene/game_object.h"
#include "level/arena_metrics.h"

namespace content {
namespace {
// ---- tuning --------------------------------------------------------------------------------
constexpr float CORNER_ROUNDING = 0.12f;
// Round colliders are upright capsules taller than the block, so the ball (on the floor) only
// ever meets their straight side and bounces level.
constexpr float ROUND_COLLIDER_HEIGHT = 4.0f;
// The prism is hollow for physics: three slabs along its faces, thick enough that the ball
// cannot slip between them.
constexpr float PRISM_SLAB = 0.3f;

// A right-angled prism standing on the floor: the right angle at (-x/2, -z/2), as the arena
// checks assume. Flat-shaded, so each face keeps its own normal.
std::shared_ptr<eng::Mesh> RightPrism(const glm::vec3& _size) {
  auto m = std::make_shared<eng::Mesh>("Prism");
  const glm::vec3 h = _size * 0.5f;
  const glm::vec2 tri[3] = {{-h.x, -h.z}, {h.x, -h.z}, {-h.x, h.z}};
  auto quad = [&](glm::vec3 _a, glm::vec3 _b, glm::vec3 _c, glm::vec3 _d) {
    glm::vec3 n = glm::normalize(glm::cross(_b - _a, _c - _a));
    uint32_t base = static_cast<uint32_t>(m->positions.size());
    for (glm::vec3 p : {_a, _b, _c, _d}) {
      m->positions.push_back(p);
      m->normals.push_back(n);
      m->uvs.push_back({0.0f, 0.0f});
    }
    m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  auto tri3 = [&](glm::vec3 _a, glm::vec3 _b, glm::vec3 _c) {
    glm::vec3 n = glm::normalize(glm::cross(_b - _a, _c - _a));
    uint32_t base = static_cast<uint32_t>(m->positions.size());
    for (glm::vec3 p : {_a, _b, _c}) {
      m->positions.push_back(p);
      m->normals.push_back(n);
      m->uvs.push_back({0.0f, 0.0f});
    }
    m->indices.insert(m->indices.end(), {base, base + 1, base + 2});
  };
  auto at = [&](int _i, float _y) { return glm::vec3(tri[_i].x, _y, tri[_i].y); };
  // Winding checked against the outward normals: top faces +y, bottom -y, sides outward.
  tri3(at(0, h.y), at(2, h.y), at(1, h.y));
  tri3(at(0, -h.y), at(1, -h.y), at(2, -h.y));
  for (int i = 0; i < 3; ++i) {
    int j = (i + 1) % 3;
    quad(at(i, -h.y), at(i, h.y), at(j, h.y), at(j, -h.y));
  }
  // Fix any face whose winding disagrees with its outward direction from the centroid.
  const glm::vec3 centroid((tri[0].x + tri[1].x + tri[2].x) / 3.0f, 0.0f, (tri[0].y + tri[1].y + tri[2].y) / 3.0f);
  for (size_t f = 0; f < m->indices.size(); f += 3) {
    glm::vec3 a = m->positions[m->indices[f]], b = m->positions[m->indices[f + 1]], c = m->positions[m->indices[f + 2]];
    glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, (a + b + c) / 3.0f - centroid) < 0.0f) {
      std::swap(m->indices[f + 1], m->indices[f + 2]);
      for (uint32_t k = 0; k < 3; ++k) m->normals[m->indices[f + k]] = -m->normals[m->indices[f + k]];
    }
  }
  return m;
}

struct KindMeshes {
  std::shared_ptr<eng::Mesh> meshes[BLOCK_KIND_COUNT];
};

const KindMeshes& Meshes() {
  static const KindMeshes k = [] {
    KindMeshes out;
    for (int i = 0; i < BLOCK_KIND_COUNT; ++i) {
      const BlockKind& kind = BLOCK_KINDS[static_cast<size_t>(i)];
      switch (kind.shape) {
        case BlockShape::BOX: out.meshes[i] = eng::Meshes::RoundedBox(kind.size, CORNER_ROUNDING, 3); break;
        case BlockShape::CYLINDER: out.meshes[i] = eng::Meshes::Cylinder(kind.size.x * 0.5f, kind.size.y, 40); break;
        case BlockShape::PRISM: out.meshes[i] = RightPrism(kind.size); break;
      }
    }
    return out;
  }();
  return k;
}

void Slab(eng::GameObject* _root, const glm::vec3& _centre, const glm::vec3& _size, float _yaw) {
  eng::GameObject* go = eng::GameObject::Create("Collider", &_root->transform);
  go->transform.SetLocalPosition(_centre);
  go->transform.SetLocalEulerAngles({0.0f, _yaw, 0.0f});
  go->AddComponent<eng::BoxCollider>()->size = _size;
}
}  // namespace

eng::GameObject* CreateBlock(int _id, eng::Transform* _parent) {
  assert(_id >= 0 && _id < BLOCK_KIND_COUNT);
  const BlockKind& kind = BLOCK_KINDS[static_cast<size_t>(_id)];
  const glm::vec3 s = kind.size;
  eng::GameObject* root = eng::GameObject::Create(std::string("Block_") + std::string(kind.name), _parent);
  // The spawner replaces this with the arena's material.
  Prop("Mesh", &root->transform, {0.0f, s.y * 0.5f, 0.0f}, Meshes().meshes[_id],
       LitMaterial("Block", eng::Color::Hex(0x9B8CF2)));
  switch (kind.shape) {
    case BlockShape::BOX: {
      auto* c = root->AddComponent<eng::BoxCollider>();
      c->size = s;
      c->center = {0.0f, s.y * 0.5f, 0.0f};
      break;
    }
    case BlockShape::CYLINDER: {
      auto* c = root->AddComponent<eng::CapsuleCollider>();
      c->radius = s.x * 0.5f;
      c->height = ROUND_COLLIDER_HEIGHT;
      c->center = {0.0f, s.y * 0.5f, 0.0f};
      break;
    }
    case BlockShape::PRISM: {
      const glm::vec3 h = s * 0.5f;
      const float t = PRISM_SLAB;
      Slab(root, {0.0f, h.y, -h.z + t * 0.5f}, {s.x, s.y, t}, 0.0f);   // along the -z leg
      Slab(root, {-h.x + t * 0.5f, h.y, 0.0f}, {t, s.y, s.z}, 0.0f);   // along the -x leg
      // Along the hypotenuse, set inward by half its thickness.
      const glm::vec2 a(h.x, -h.z), b(-h.x, h.z);
      const glm::vec2 mid = (a + b) * 0.5f;
      const glm::vec2 inward = glm::normalize(glm::vec2(-1.0f, -1.0f) * glm::vec2(s.z, s.x));
      const float length = glm::length(b - a);
      const float yaw = glm::degrees(std::atan2(-(b - a).y, (b - a).x));
      Slab(root, {mid.x + inward.x * t * 0.5f, h.y, mid.y + inward.y * t * 0.5f}, {length, s.y, t}, yaw);
      break;
    }
  }
  SetLayerRecursively(root, WallLayer());
  return root;
}

std::vector<level::ObjectTemplate> BlockTemplates() {
  std::vector<level::ObjectTemplate> out;
  for (int i = 0; i < BLOCK_KIND_COUNT; ++i) out.push_back([i](eng::Transform* _parent) { return CreateBlock(i, _parent); });
  return out;
}

}  // namespace content
