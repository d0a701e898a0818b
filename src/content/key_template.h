#pragma once
// The key template: a golden key in a "View" child that bobs and spins, a trigger box the ball
// passes through, and a sparkle burst played on pick-up. Its origin is the key's centre (the
// arenas place it KEY_HEIGHT above the floor, at the height of the ball).
namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace content {

inline constexpr float KEY_HEIGHT = 0.6f;

eng::GameObject* CreateKey(eng::Transform* _parent);

}  // namespace content
