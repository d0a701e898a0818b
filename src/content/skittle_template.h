#pragma once
// The skittle template: a little cartoon character (head, body, two arms, two legs) standing
// with its origin on the floor, facing +z, SKITTLE_HEIGHT tall.
//
// Root: Skittle, Rigidbody, the idle BoxCollider (tag "Skittle") and the Animator (integers
// "indexIdle" 0..4, "indexWin" 0..1, trigger "win"). Children "Body", "Head", "ArmL", "ArmR",
// "LegL", "LegR": the six ragdoll parts, each with a kinematic Rigidbody, a collider and (but the
// body) a ConeTwistJoint tied to the body, all three disabled until the skittle is knocked down. Materials come from the default character
// skin; the spawner puts the selected skin on.
namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace content {

inline constexpr int SKITTLE_IDLE_VARIANTS = 5;
inline constexpr int SKITTLE_WIN_VARIANTS = 2;

// Builds one skittle under `_parent` (call inside an eng::BuildScope); returns its root.
eng::GameObject* CreateSkittle(eng::Transform* _parent);

}  // namespace content
