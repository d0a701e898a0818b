#pragma once
// The wall template: one WALL_SIZE segment, long along its local x, standing on the floor, on
// the "Wall" layer with a static box collider of the same size.
namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace content {

eng::GameObject* CreateWall(eng::Transform* _parent);

}  // namespace content
