/*
 * Builds a small arena that plays by itself and returns pointers to its pieces in a DemoArena. The
 * static props hang under one root object, while the camera, sun, ball, aim line and particle
 * systems stand at the top level. Two components then drive the scene: DemoBall resets the ball's
 * speed on each update and mirrors its course on each contact, and DemoConfetti repeats a burst on
 * a timer. The ball and the obstacles share one frictionless, fully bouncy surface, so the physics
 * response and DemoBall's own reflection pull the same way. Components are added first and filled
 * in afterwards, so their Start must run after the builder has set the fields.
 */
#include "scenes/demo_arena.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

#include <glm/gtc/matrix_transform.hpp>

namespace scenes {
namespace {
using eng::Color;

// ---- tuning ---------------------------------------------------------------------------------
constexpr float ARENA_WIDTH = 8.0f;   // x, inside the walls
constexpr float ARENA_DEPTH = 12.0f;  // z
constexpr float WALL_HEIGHT = 0.7f;
constexpr float WALL_THICKNESS = 0.5f;
constexpr float BALL_RADIUS = 0.3f;
constexpr float BALL_SPEED = 6.5f;  // world units per second
// The height equals the radius, so the ball just touches the floor, whose top is at y = 0.
const glm::vec3 BALL_START(-1.6f, BALL_RADIUS, -3.8f);
// Nearly unit length (about 0.996); the builder normalises it before DemoBall multiplies it by the
// speed.
const glm::vec2 BALL_DIRECTION(0.62f, 0.78f);
const glm::vec3 CAMERA_POSITION(0.0f, 18.0f, -11.5f);
const glm::vec3 CAMERA_TARGET(0.0f, 0.0f, -1.0f);
constexpr float CAMERA_FOV = 50.0f;
const glm::vec3 LIGHT_DIRECTION(0.62f, -1.0f, 0.3f);
constexpr float CONFETTI_PERIOD = 1.0f;  // seconds between bursts

const Color FLOOR_COLOR = Color::Hex(0xBFE0CC);
const Color WALL_COLOR = Color::Hex(0xF08A6C);
const Color BLOCK_COLOR = Color::Hex(0x8A7BE0);
const Color ACCENT_COLOR = Color::Hex(0xFFC83D);  // the arena's aim-line colour
const Color BALL_COLOR = Color::Hex(0xFFF3D6);
const Color TRAIL_COLOR = Color::Hex(0xFF9F43);
const Color SKITTLE_COLORS[] = {Color::Hex(0xF25F5C), Color::Hex(0x3FA7D6), Color::Hex(0x59CD90), Color::Hex(0xF7B32B)};
const Color CONFETTI_COLORS[] = {Color::Hex(0xFF5D73), Color::Hex(0xFFD23F), Color::Hex(0x3BCEAC), Color::Hex(0x4D9DE0),
                                 Color::Hex(0xB388EB)};

// Keeps the ball at its speed in the floor's plane and mirrors it off whatever it meets, as the
// game's ball does; the physics engine finds the contacts. A puff of dust marks each bounce.
class DemoBall : public eng::Component {
 public:
  // A unit vector in the floor's plane: x is world x and y is world z. The builder sets it before
  // Start turns it into the first velocity.
  glm::vec2 direction{0.0f, 1.0f};
  eng::ParticleSystem* puff = nullptr;

  void Start() override {
    body = GetComponent<eng::Rigidbody>();
    body->SetVelocity(glm::vec3(direction.x, 0.0f, direction.y) * BALL_SPEED);
  }
  // Takes only the heading from the physics body and puts the speed back to BALL_SPEED, so
  // whatever a contact adds or takes away lasts no longer than one update. If the body has almost
  // stopped, normalising would divide by nearly zero, so the previous heading is kept and the ball
  // sets off again along it.
  void Update() override {
    glm::vec3 v = body->GetVelocity();
    glm::vec2 flat(v.x, v.z);
    if (glm::length(flat) > 1e-5f) direction = glm::normalize(flat);
    // Remembered for OnCollisionEnter, which reflects this velocity and not the body's current
    // one, since the solver may already have changed that by the time the callback runs.
    lastVelocity = direction * BALL_SPEED;
    body->SetVelocity(glm::vec3(lastVelocity.x, 0.0f, lastVelocity.y));
    // Roll without slipping: spin about the axis across the motion.
    body->SetAngularVelocity(glm::vec3(direction.y, 0.0f, -direction.x) * (BALL_SPEED / BALL_RADIUS));
  }
  void OnCollisionEnter(const eng::Collision& _c) override {
    // The reflection needs a normal, so a collision reported without contact points is left to the
    // solver and Update.
    if (_c.contacts.empty()) return;
    const eng::ContactPoint& contact = _c.contacts.front();
    glm::vec2 n(contact.normal.x, contact.normal.z);
    // A contact from straight above or below has no part in the floor's plane; normalising it
    // would give NaN and spoil the velocity.
    if (glm::length(n) < 1e-4f) return;
    n = glm::normalize(n);
    // Mirrors the velocity about the contact plane. Moving at (3.9, 5.2) into a normal of (-1, 0),
    // the dot product is -3.9 and the result is (-3.9, 5.2). The normal appears twice, so it may
    // point either way.
    glm::vec2 r = lastVelocity - 2.0f * glm::dot(lastVelocity, n) * n;
    // lastVelocity is still zero before the first Update, and there is then no direction to
    // mirror.
    if (glm::length(r) < 1e-5f) return;
    direction = glm::normalize(r);
    body->SetVelocity(glm::vec3(direction.x, 0.0f, direction.y) * BALL_SPEED);
    if (puff) {
      // One particle system serves all bounces: it is moved to the contact, at the height of the
      // ball's centre, before it emits.
      puff->transform->SetPosition(glm::vec3(contact.point.x, BALL_RADIUS, contact.point.z));
      puff->Emit(10);
    }
  }

 private:
  eng::Rigidbody* body = nullptr;
  glm::vec2 lastVelocity{0.0f};
};

// Throws a burst of confetti from a random spot of the arena every CONFETTI_PERIOD seconds.
class DemoConfetti : public eng::Component {
 public:
  // Required, unlike DemoBall's puff: Burst uses it without a check, so it has to be set before
  // the timer first fires.
  eng::ParticleSystem* burst = nullptr;
  void Start() override {
    // The first burst comes after a quarter of a second, then one per period.
    Invoke([this] { Burst(); }, 0.25f, CONFETTI_PERIOD);
  }
  void Burst() {
    // Keeps the burst away from the walls: x lies within 2.4 of the middle, while z runs from -3
    // to 4.2, leaning towards the far end.
    float x = eng::Random::Range(-ARENA_WIDTH * 0.3f, ARENA_WIDTH * 0.3f);
    float z = eng::Random::Range(-ARENA_DEPTH * 0.25f, ARENA_DEPTH * 0.35f);
    burst->transform->SetPosition(glm::vec3(x, 1.0f, z));
    burst->Play();
  }
};

std::shared_ptr<eng::Material> Lit(const char* _name, const Color& _color) {
  auto m = eng::Material::Create(_name, _color);
  m->SetColor("_Color3", ACCENT_COLOR);
  return m;
}

eng::MeshRenderer* AddMesh(eng::GameObject* _go, std::shared_ptr<eng::Mesh> _mesh, std::shared_ptr<eng::Material> _mat) {
  _go->AddComponent<eng::MeshFilter>()->mesh = std::move(_mesh);
  auto* r = _go->AddComponent<eng::MeshRenderer>();
  // Set as the shared material, so props given the same pointer use one material, and a change to
  // it shows on all of them.
  r->SetSharedMaterial(std::move(_mat));
  return r;
}

// The position is local to the parent. A null parent makes a top-level object, as is done for the
// ball.
eng::GameObject* Prop(const char* _name, eng::Transform* _parent, const glm::vec3& _pos, std::shared_ptr<eng::Mesh> _mesh,
                      std::shared_ptr<eng::Material> _mat) {
  eng::GameObject* go = eng::GameObject::Create(_name, _parent);
  go->transform.SetLocalPosition(_pos);
  AddMesh(go, std::move(_mesh), std::move(_mat));
  return go;
}

// A little skittle character: a capsule body, a round head with two eyes, in one mesh.
std::shared_ptr<eng::Mesh> SkittleMesh(const Color& _body) {
  auto body = eng::Meshes::Capsule(0.22f, 0.75f, 20, 10);
  auto head = eng::Meshes::Sphere(0.2f, 20, 12);
  auto eye = eng::Meshes::Sphere(0.04f, 10, 6);
  eng::Meshes::MeshBuilder b;
  // Each part brings its own colour into the mesh, so skittles with different bodies can still
  // share one white material. The offsets put the origin at the feet, which lets a skittle be
  // placed at y = 0.
  b.Append(*body, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.375f, 0)), _body);
  b.Append(*head, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.9f, 0)), Color::Hex(0xFFE0C2));
  // The eyes sit about 0.2 from the head's centre, which is the head's radius, so they are half
  // sunk into its surface. Negative z is the side facing the camera.
  for (float side : {-1.0f, 1.0f})
    b.Append(*eye, glm::translate(glm::mat4(1.0f), glm::vec3(0.07f * side, 0.94f, -0.185f)), Color::Hex(0x2B2D42));
  return b.Build("Skittle");
}
}  // namespace

DemoArena BuildDemoArena() {
  DemoArena out;
  eng::GameObject* root = eng::GameObject::Create("DemoArena");

  // Camera above and behind the arena, looking down steeply: the game's portrait view.
  eng::GameObject* camGo = eng::GameObject::Create("Main Camera");
  camGo->tag = eng::Camera::GAME_VIEW_TAG;
  camGo->transform.SetPosition(CAMERA_POSITION);
  // Must follow SetPosition, because the rotation is worked out from where the camera stands. From
  // here it looks about 60 degrees below the horizontal.
  camGo->transform.LookAt(CAMERA_TARGET);
  out.camera = camGo->AddComponent<eng::Camera>();
  out.camera->fieldOfView = CAMERA_FOV;
  out.camera->nearClipPlane = 0.5f;
  out.camera->farClipPlane = 100.0f;

  eng::GameObject* sun = eng::GameObject::Create("Sun");
  // The sun's position is left at its default, so the constant, used here as a point to look at,
  // acts as the light's direction; its negative y makes it shine downwards.
  sun->transform.LookAt(LIGHT_DIRECTION);
  out.light = sun->AddComponent<eng::Light>();
  out.light->shadows = eng::LightShadows::SOFT;

  // Floor, walls and blocks.
  auto floorMat = Lit("Floor", FLOOR_COLOR);
  floorMat->SetFloat("_Specular", 0.05f);
  floorMat->SetFloat("_Rim", 0.0f);
  auto wallMat = Lit("Wall", WALL_COLOR);
  auto blockMat = Lit("Block", BLOCK_COLOR);
  // Slippery and springy, so the solver's own response agrees with the ball's mirror bounce.
  eng::SurfaceMaterial slick{0.0f, 1.0f, eng::CombineMode::MINIMUM, eng::CombineMode::MAXIMUM};
  // The mesh and its collider are both centred on the object, so passing the same size to both
  // keeps them aligned. The collider keeps square edges where the mesh is rounded.
  auto addBox = [&](eng::GameObject* _go, glm::vec3 _size) {
    auto* c = _go->AddComponent<eng::BoxCollider>();
    c->size = _size;
    c->material = slick;
  };

  // The slab is 0.2 thick and centred at -0.1, so its top is at y = 0. It reaches 0.3 past the
  // walls on each side (9.6 by 13.6) and has no collider: the ball keeps its height through its
  // body's settings.
  eng::GameObject* floor = Prop("Floor", &root->transform, {0, -0.1f, 0},
                                eng::Meshes::RoundedBox({ARENA_WIDTH + 2 * WALL_THICKNESS + 0.6f, 0.2f, ARENA_DEPTH + 2 * WALL_THICKNESS + 0.6f}, 0.08f, 2),
                                floorMat);
  out.floor = floor->GetComponent<eng::MeshRenderer>();

  float hw = ARENA_WIDTH * 0.5f, hd = ARENA_DEPTH * 0.5f, t = WALL_THICKNESS;
  struct WallSpec {
    glm::vec3 centre, size;
  };
  // The inner faces lie exactly on the arena's edge: the left wall is centred at x = -4.25 and
  // spans -4.5 to -4. The side walls are 13 long and fill the corners; the end walls fit between
  // them.
  const WallSpec walls[] = {{{-hw - t / 2, WALL_HEIGHT / 2, 0}, {t, WALL_HEIGHT, ARENA_DEPTH + 2 * t}},
                            {{hw + t / 2, WALL_HEIGHT / 2, 0}, {t, WALL_HEIGHT, ARENA_DEPTH + 2 * t}},
                            {{0, WALL_HEIGHT / 2, -hd - t / 2}, {ARENA_WIDTH, WALL_HEIGHT, t}},
                            {{0, WALL_HEIGHT / 2, hd + t / 2}, {ARENA_WIDTH, WALL_HEIGHT, t}}};
  for (const WallSpec& w : walls)
    addBox(Prop("Wall", &root->transform, w.centre, eng::Meshes::RoundedBox(w.size, 0.12f, 3), wallMat), w.size);

  // Returns the object without a collider, so the caller can add the shape that suits the mesh.
  auto addBlock = [&](const char* _name, glm::vec3 _c, std::shared_ptr<eng::Mesh> _mesh) {
    eng::GameObject* b = Prop(_name, &root->transform, _c, std::move(_mesh), blockMat);
    out.blocks.push_back(b);
    return b;
  };
  glm::vec3 boxA(-1.8f, 0.6f, 1.6f), boxB(2.0f, 0.6f, -1.2f), sizeA(1.6f, 1.2f, 1.0f), sizeB(1.2f, 1.2f, 1.2f);
  addBox(addBlock("Block", boxA, eng::Meshes::RoundedBox(sizeA, 0.15f, 3)), sizeA);
  addBox(addBlock("Block", boxB, eng::Meshes::RoundedBox(sizeB, 0.15f, 3)), sizeB);
  glm::vec3 pillar(1.4f, 0.6f, 3.6f);
  auto* round = addBlock("Pillar", pillar, eng::Meshes::Cylinder(0.55f, 1.2f, 32))->AddComponent<eng::CapsuleCollider>();
  round->radius = 0.55f;
  // Centred at y = 0.6, the capsule reaches from -0.9 to 2.1. Less a 0.55 cap at each end, the
  // straight part still covers the ball's span of 0 to 0.6.
  round->height = 3.0f;  // the caps stay above and below the ball's plane: a cylinder to the ball
  round->material = slick;
  glm::vec3 wedge(-2.2f, 0.5f, -2.6f);
  glm::vec3 wedgeSize(1.4f, 1.0f, 1.2f);
  eng::GameObject* wedgeGo = addBlock("Wedge", wedge, eng::Meshes::Prism(wedgeSize));
  // Colliders come in boxes only: one thin slab lies just inside each face of the wedge.
  glm::vec2 tri[3] = {{-wedgeSize.x / 2, -wedgeSize.z / 2}, {wedgeSize.x / 2, -wedgeSize.z / 2}, {0, wedgeSize.z / 2}};
  for (int e = 0; e < 3; ++e) {
    glm::vec2 a = tri[e], b = tri[(e + 1) % 3], mid = (a + b) * 0.5f;
    // A perpendicular to the edge, flipped below if it points inwards. The test works because the
    // local origin lies inside the triangle. For the first edge it gives (0, -1) with a midpoint
    // of (0, -0.6): the dot product is 0.6, so it stays.
    glm::vec2 out2 = glm::normalize(glm::vec2(b.y - a.y, a.x - b.x));
    if (glm::dot(out2, mid) < 0.0f) out2 = -out2;
    constexpr float SLAB = 0.1f;
    eng::GameObject* face = eng::GameObject::Create("WedgeFace", &wedgeGo->transform);
    // Moved inwards by half the slab, so the slab's outer side lies on the visible face: for the
    // first edge the centre is at z = -0.55 and the slab spans -0.6 to -0.5.
    face->transform.SetLocalPosition(glm::vec3(mid.x - out2.x * SLAB / 2, 0.0f, mid.y - out2.y * SLAB / 2));
    // LookAt takes a world point, so this needs the position set above. It turns local z along the
    // normal, which is why the thickness is the z size and the edge length the x size.
    face->transform.LookAt(face->transform.GetPosition() + glm::vec3(out2.x, 0.0f, out2.y));
    addBox(face, glm::vec3(glm::distance(a, b), wedgeSize.y, SLAB));
  }

  // Skittles, the last one knocked down and greyed through its own material copy.
  const glm::vec3 skittleSpots[] = {{-0.4f, 0, 4.6f}, {0.3f, 0, 4.9f}, {-2.9f, 0, 4.3f}, {3.0f, 0, 1.2f}};
  auto skittleMat = Lit("Skittle", Color::White());
  for (int i = 0; i < 4; ++i) {
    eng::GameObject* s = Prop("Skittle", &root->transform, skittleSpots[i], SkittleMesh(SKITTLE_COLORS[i]), skittleMat);
    // Fans the four out at -30, -10, 10 and 30 degrees.
    s->transform.SetLocalEulerAngles({0, 20.0f * (i - 1.5f), 0});
    out.skittles.push_back(s->GetComponent<eng::MeshRenderer>());
  }
  // Going through GetMaterial keeps the change to this skittle; setting it on skittleMat would
  // grey all four.
  out.skittles.back()->GetMaterial()->SetFloat("_Grayscale", 1.0f);
  out.skittles.back()->transform->SetLocalEulerAngles({0, 60, 82});
  // Lying down, the body would sink into the floor, so it is raised by the capsule's radius.
  out.skittles.back()->transform->SetLocalPosition(skittleSpots[3] + glm::vec3(0, 0.22f, 0));

  // The ball with its trail and a puff of dust at every bounce.
  auto ballMat = Lit("Ball", BALL_COLOR);
  ballMat->SetFloat("_Specular", 0.6f);
  ballMat->SetFloat("_Glossiness", 48.0f);
  out.ball = Prop("Ball", nullptr, BALL_START, eng::Meshes::Sphere(BALL_RADIUS, 32, 16), ballMat);
  auto* body = out.ball->AddComponent<eng::Rigidbody>();
  // No gravity and a frozen y hold the centre at the starting height, as nothing below the ball
  // would stop it.
  body->useGravity = false;
  body->constraints = eng::Freeze::POSITION_Y;
  // In a sixtieth of a second the ball covers about 0.11, more than the 0.1 thickness of the
  // wedge's slabs, so checking end positions alone could miss a contact.
  body->collisionDetection = eng::CollisionDetection::CONTINUOUS;
  auto* sphere = out.ball->AddComponent<eng::SphereCollider>();
  sphere->radius = BALL_RADIUS;
  sphere->material = slick;
  out.trail = out.ball->AddComponent<eng::TrailRenderer>();
  out.trail->time = 0.45f;
  out.trail->startWidth = BALL_RADIUS * 1.6f;
  out.trail->endWidth = 0.0f;
  out.trail->minVertexDistance = 0.08f;
  out.trail->colorGradient = eng::Gradient::Fade(TRAIL_COLOR, 0.8f, 0.0f);

  eng::GameObject* puffGo = eng::GameObject::Create("Puff");
  auto* puff = puffGo->AddComponent<eng::ParticleSystem>();
  puff->startLifetime = {0.3f, 0.55f};
  puff->startSpeed = {0.8f, 2.0f};
  puff->startSize = {0.18f, 0.32f};
  puff->sizeAtEnd = 1.8f;
  // The positive y makes the dust drift upwards. Nothing here starts the system; DemoBall emits
  // from it at each bounce.
  puff->gravity = {0, 0.6f, 0};
  puff->drag = 3.0f;
  puff->colorOverLifetime = eng::Gradient::Fade(Color::Hex(0xFFFFFF), 0.7f, 0.0f);

  auto* ball = out.ball->AddComponent<DemoBall>();
  ball->direction = glm::normalize(BALL_DIRECTION);
  ball->puff = puff;

  // A folded aim line in the arena's accent colour, solid for 40 % and then fading out.
  eng::GameObject* lineGo = eng::GameObject::Create("AimLine");
  out.line = lineGo->AddComponent<eng::LineRenderer>();
  out.line->SetPositions({{-3.0f, 0.15f, -5.2f}, {0.2f, 0.15f, -1.9f}, {-1.2f, 0.15f, 0.7f}});
  out.line->startWidth = out.line->endWidth = 0.2f;
  eng::Gradient aim;
  aim.SetKeys({{ACCENT_COLOR, 0.0f}, {ACCENT_COLOR, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 0.4f}, {0.0f, 1.0f}});
  out.line->colorGradient = aim;

  // Confetti every second.
  eng::GameObject* confettiGo = eng::GameObject::Create("Confetti");
  out.confetti = confettiGo->AddComponent<eng::ParticleSystem>();
  out.confetti->shape = eng::ParticleShape::CONE;
  out.confetti->coneAngle = 35.0f;
  out.confetti->look = eng::ParticleLook::SQUARE;
  // Particles live 1.2 to 1.8 seconds and bursts come one second apart, so two bursts overlap: up
  // to 90 pieces at once.
  out.confetti->burstCount = 45;
  out.confetti->startLifetime = {1.2f, 1.8f};
  out.confetti->startSpeed = {3.5f, 6.0f};
  out.confetti->startSize = {0.14f, 0.22f};
  out.confetti->angularVelocity = {-540.0f, 540.0f};
  out.confetti->gravity = {0, -7.0f, 0};
  out.confetti->drag = 1.4f;
  out.confetti->startColors.assign(std::begin(CONFETTI_COLORS), std::end(CONFETTI_COLORS));
  eng::Gradient fadeLate;
  // Gives alpha keys only, opaque for the first 70 % of the life; the hue comes from startColors.
  fadeLate.SetKeys({}, {{1.0f, 0.0f}, {1.0f, 0.7f}, {0.0f, 1.0f}});
  out.confetti->colorOverLifetime = fadeLate;
  confettiGo->AddComponent<DemoConfetti>()->burst = out.confetti;
  return out;
}

}  // namespace scenes
