#pragma once
// Builders for the scene assembly: the ball and the camera rig, wired and tuned (ball_tuning.h).
// Call them inside the scene's eng::BuildScope, after the level flow and its touch input exist,
// so the components wake with their fields set and find the input. The scene owns what they build.
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/object.h"

namespace eng {
class Camera;
class Material;
class Transform;
}  // namespace eng
namespace ball {
class AimView;
class CameraController;
class MoveController;
}  // namespace ball

namespace ball {

// Handles, so a rig destroyed with its scene reads as none.
struct CameraRig {
  eng::Ref<ball::CameraController> controller;  // on the rig's root, which the spawner slides
  eng::Ref<eng::Camera> camera;           // on the root's child 0, the one that shakes
};

// The rig under `_parent` (nullptr: the scene root), looking at `_arenaOrigin` + CAMERA_TARGET.
// The camera is tagged eng::Camera::GAME_VIEW_TAG.
CameraRig CreateCameraRig(eng::Transform* _parent = nullptr, glm::vec3 _arenaOrigin = glm::vec3(0.0f));

// The ball at `_position` (its centre; y = BALL_RADIUS rests it on the floor): a rigid body with
// continuous collision detection, no gravity, held at its height and without physics spin, a
// frictionless sphere collider, a trail (off until launched), a sphere mesh drawn with
// `_material` (may be null: white) on the grandchild "BallLook/BallMesh", the MoveController,
// which shakes `_camera` (may be null), and the BallSquash of that mesh at skittle hits.
ball::MoveController* CreateBall(eng::Transform* _parent, glm::vec3 _position, eng::Ref<ball::CameraController> _camera,
                           std::shared_ptr<eng::Material> _material = nullptr);

// The aim line under `_parent`: a flat line renderer (AIM_WIDTH wide, white until the level
// builder colours it) and the AimView starting at `_ball`, its rays hitting the layers of `_mask`.
ball::AimView* CreateAimLine(eng::Transform* _parent, ball::MoveController* _ball, uint32_t _mask);

}  // namespace ball
