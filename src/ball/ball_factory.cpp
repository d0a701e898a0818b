#include "ball/ball_factory.h"

#include <cmath>

#include "ball/aim_view.h"
#include "ball/ball_squash.h"
#include "ball/ball_tuning.h"
#include "ball/camera_controller.h"
#include "ball/move_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/game_object.h"

namespace ball {

CameraRig CreateCameraRig(eng::Transform* _parent, glm::vec3 _arenaOrigin) {
  CameraRig rig;
  eng::GameObject* root = eng::GameObject::Create("CameraRig", _parent);
  const float pitch = glm::radians(CAMERA_PITCH);
  const glm::vec3 target = _arenaOrigin + CAMERA_TARGET;
  root->transform.SetPosition(target + CAMERA_DISTANCE * glm::vec3(0.0f, std::sin(pitch), -std::cos(pitch)));
  root->transform.LookAt(target);
  rig.controller = root->AddComponent<ball::CameraController>();
  // The shake puts this child back at the rig's origin, so the view's pose lives on the root.
  eng::GameObject* view = eng::GameObject::Create("Main Camera", &root->transform);
  view->tag = eng::Camera::GAME_VIEW_TAG;
  auto* camera = view->AddComponent<eng::Camera>();
  camera->fieldOfView = CAMERA_FOV;
  // Filled to the window's edges, so the interface, which spans the window, never lies over bars.
  camera->letterboxAspect = 0.0f;
  camera->fitAspect = CAMERA_FIT_ASPECT;
  camera->nearClipPlane = CAMERA_NEAR;
  camera->farClipPlane = CAMERA_FAR;
  rig.camera = camera;
  return rig;
}

ball::MoveController* CreateBall(eng::Transform* _parent, glm::vec3 _position, eng::Ref<ball::CameraController> _camera,
                           std::shared_ptr<eng::Material> _material) {
  eng::GameObject* go = eng::GameObject::Create("Ball", _parent);
  go->transform.SetPosition(_position);

  auto* body = go->AddComponent<eng::Rigidbody>();
  body->mass = BALL_MASS;
  body->useGravity = false;
  // The controller steers it in the plane and spins it itself; the physics only meets walls.
  body->constraints = eng::Freeze::POSITION_Y | eng::Freeze::ROTATION;
  body->collisionDetection = eng::CollisionDetection::CONTINUOUS;
  body->drag = 0.0f;

  auto* collider = go->AddComponent<eng::SphereCollider>();
  collider->radius = BALL_RADIUS;
  // No friction against the floor and walls, no bounce of the solver's own: the controller
  // decides every change of speed and way.
  collider->material.friction = 0.0f;
  collider->material.frictionCombine = eng::CombineMode::MINIMUM;
  collider->material.bounciness = 0.0f;
  collider->material.bounceCombine = eng::CombineMode::MINIMUM;

  // The drawn sphere sits two objects down, so its squash never scales the collider.
  eng::GameObject* look = eng::GameObject::Create("BallLook", &go->transform);
  eng::GameObject* drawn = eng::GameObject::Create("BallMesh", &look->transform);
  drawn->AddComponent<eng::MeshFilter>()->mesh = eng::Meshes::Sphere(BALL_RADIUS);
  auto* mesh = drawn->AddComponent<eng::MeshRenderer>();
  if (_material) mesh->SetSharedMaterial(std::move(_material));

  auto* trail = go->AddComponent<eng::TrailRenderer>();
  trail->time = TRAIL_TIME;
  trail->startWidth = TRAIL_START_WIDTH;
  trail->endWidth = TRAIL_END_WIDTH;
  trail->minVertexDistance = TRAIL_MIN_VERTEX_DISTANCE;
  trail->colorGradient = eng::Gradient::Fade(TRAIL_COLOR, TRAIL_COLOR.a, 0.0f);
  trail->emitting = false;

  auto* move = go->AddComponent<ball::MoveController>();
  move->speedCurve = BallSpeedCurve();
  move->speed = BALL_SPEED;
  move->trail = trail;
  move->cameraController = _camera;

  auto* squash = go->AddComponent<ball::BallSquash>();
  squash->ball = eng::Ref<ball::MoveController>(move);
  squash->look = eng::Ref<eng::GameObject>(look);
  squash->mesh = eng::Ref<eng::GameObject>(drawn);
  return move;
}

ball::AimView* CreateAimLine(eng::Transform* _parent, ball::MoveController* _ball, uint32_t _mask) {
  eng::GameObject* go = eng::GameObject::Create("AimLine", _parent);
  auto* line = go->AddComponent<eng::LineRenderer>();
  line->startWidth = line->endWidth = AIM_WIDTH;
  line->outlineWidth = AIM_OUTLINE_WIDTH;
  line->outlineColor = AIM_OUTLINE_COLOR;
  line->alignment = eng::LineAlignment::HORIZONTAL;
  line->castShadows = false;
  line->colorGradient = ball::AimView::GetGradient(eng::Color::White());
  auto* aim = go->AddComponent<ball::AimView>();
  aim->ball = _ball ? _ball->gameObject : nullptr;
  aim->distance = AIM_DISTANCE;
  aim->maxCountReflection = AIM_MAX_REFLECTIONS;
  aim->posY = AIM_HEIGHT;
  aim->mask = _mask;
  return aim;
}

}  // namespace ball
