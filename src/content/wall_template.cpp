/*
 * Builds wall segments whose mesh and material are made once and shared, while each wall gets its
 * own object and collider.
 */
#include "content/wall_template.h"

#include "content/props.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_shapes.h"
#include "engine/scene/game_object.h"
#include "level/arena_metrics.h"

namespace content {
namespace {
const eng::Color WALL_COLOR = eng::Color::Hex(0xFFF1E0);
const eng::Color CAP_COLOR = eng::Color::Hex(0xFF7B6B);
constexpr float CAP_HEIGHT = 0.16f;

struct WallLook {
  std::shared_ptr<eng::Mesh> mesh;
  std::shared_ptr<eng::Material> material;
};

const WallLook& Look() {
  static const WallLook look = [] {
    // A cream wall with a coloured rounded cap, a little longer than the segment so that the
    // segments meet without gaps at the corners.
    eng::Meshes::MeshBuilder b;
    const glm::vec3 body(WALL_SIZE.x + 0.02f, WALL_SIZE.y - CAP_HEIGHT, WALL_SIZE.z);
    b.Append(*eng::Meshes::Box(body), Place({0, body.y * 0.5f, 0}), WALL_COLOR);
    // The cap spans from 0.18 below WALL_SIZE.y to 0.02 above it, while the body ends 0.16 below,
    // so the two overlap by 0.02 and leave no slit.
    b.Append(*eng::Meshes::RoundedBox({WALL_SIZE.x + 0.06f, CAP_HEIGHT + 0.04f, WALL_SIZE.z + 0.08f}, 0.07f, 2),
             Place({0, WALL_SIZE.y - CAP_HEIGHT * 0.5f, 0}), CAP_COLOR);
    WallLook out;
    out.mesh = b.Build("Wall");
    out.material = LitMaterial("Wall", eng::Color::White());
    out.material->SetFloat("_Specular", 0.1f);
    return out;
  }();
  return look;
}
}  // namespace

eng::GameObject* CreateWall(eng::Transform* _parent) {
  eng::GameObject* root = eng::GameObject::Create("Wall", _parent);
  AddMesh(root, Look().mesh, Look().material);
  auto* c = root->AddComponent<eng::BoxCollider>();
  c->size = WALL_SIZE;
  // The root stands at floor level, so the box is raised by half its height; it keeps the exact
  // WALL_SIZE, without the mesh's small overhang.
  c->center = {0.0f, WALL_SIZE.y * 0.5f, 0.0f};
  root->layer = WallLayer();
  return root;
}

}  // namespace content
