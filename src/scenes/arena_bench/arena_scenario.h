#pragma once
// The numbers of the arena benchmark scenario (written out in bench/README.md): every value here
// is part of the workload other engines run too, so change none of them without changing the
// scenario there as well. World units, y up, one frame = one 1/60 s step.
#include <array>

#include <glm/glm.hpp>

namespace scenes::arena_bench {

inline constexpr float STEP = 1.0f / 60.0f;
inline constexpr int SHOTS = 10;
inline constexpr int FRAMES_PER_SHOT = 180;

// Floor: a static box whose top is at y = 0.
inline constexpr glm::vec3 FLOOR_SIZE{13.0f, 0.5f, 21.0f};
// Walls: 1 high, 0.5 thick, on the reflecting layer.
struct Box {
  glm::vec3 centre;
  glm::vec3 size;
  float yawDegrees;
};
inline constexpr std::array<Box, 4> WALLS{{
    {{0.0f, 0.5f, -10.25f}, {13.0f, 1.0f, 0.5f}, 0.0f},
    {{0.0f, 0.5f, 10.25f}, {13.0f, 1.0f, 0.5f}, 0.0f},
    {{-6.25f, 0.5f, 0.0f}, {0.5f, 1.0f, 20.0f}, 0.0f},
    {{6.25f, 0.5f, 0.0f}, {0.5f, 1.0f, 20.0f}, 0.0f},
}};
// Blocks: 1 x 1 x 1 at (x, z, yaw).
inline constexpr std::array<glm::vec3, 12> BLOCKS{{
    {-4.0f, -8.0f, 0.0f}, {4.0f, -8.0f, 0.0f}, {0.0f, -9.0f, 0.0f}, {-4.8f, -3.5f, 30.0f},
    {4.8f, -3.5f, -30.0f}, {-4.5f, 0.5f, 0.0f}, {4.5f, 0.5f, 0.0f}, {-4.5f, 4.5f, 45.0f},
    {4.5f, 4.5f, 45.0f}, {-2.5f, 8.5f, 0.0f}, {2.5f, 8.5f, 0.0f}, {0.0f, 9.2f, 45.0f},
}};

// Skittles: a bowling triangle, apex toward the ball, (x, z) with centres at y = SKITTLE_CENTRE_Y.
inline constexpr float SKITTLE_CENTRE_Y = 1.0f;
inline constexpr std::array<glm::vec2, 10> SKITTLES{{
    {0.0f, -3.0f}, {-0.75f, -4.3f}, {0.75f, -4.3f}, {-1.5f, -5.6f}, {0.0f, -5.6f},
    {1.5f, -5.6f}, {-2.25f, -6.9f}, {-0.75f, -6.9f}, {0.75f, -6.9f}, {2.25f, -6.9f},
}};
// The peer-style skittle: one dynamic capsule, asleep until touched.
inline constexpr float SKITTLE_MASS = 1.0f;
inline constexpr float SKITTLE_RADIUS = 0.5f;
inline constexpr float SKITTLE_HEIGHT = 2.0f;
// What a knocked skittle's ragdoll parts are given: v = dir x speed x KNOCK_CARRY + KNOCK_LIFT,
// w = (-dir.z, 0, dir.x) x KNOCK_SPIN.
inline constexpr float KNOCK_CARRY = 0.8f;
inline constexpr glm::vec3 KNOCK_LIFT{0.0f, 2.0f, 0.0f};
inline constexpr float KNOCK_SPIN = 4.0f;

// The six-body ragdoll, relative to the skittle's centre.
enum class PartShape { SPHERE, BOX, CAPSULE };
struct RagdollPart {
  const char* name;
  PartShape shape;
  glm::vec3 size;  // SPHERE: (r, -, -); BOX: half extents; CAPSULE: (r, cylinder part, -)
  glm::vec3 centre;
  float mass;
};
inline constexpr int TORSO = 1;
inline constexpr std::array<RagdollPart, 6> RAGDOLL{{
    {"Head", PartShape::SPHERE, {0.22f, 0.0f, 0.0f}, {0.0f, 0.78f, 0.0f}, 0.1f},
    {"Torso", PartShape::BOX, {0.3f, 0.35f, 0.18f}, {0.0f, 0.25f, 0.0f}, 0.4f},
    {"ArmL", PartShape::CAPSULE, {0.1f, 0.45f, 0.0f}, {-0.42f, 0.25f, 0.0f}, 0.075f},
    {"ArmR", PartShape::CAPSULE, {0.1f, 0.45f, 0.0f}, {0.42f, 0.25f, 0.0f}, 0.075f},
    {"LegL", PartShape::CAPSULE, {0.15f, 0.6f, 0.0f}, {-0.18f, -0.55f, 0.0f}, 0.175f},
    {"LegR", PartShape::CAPSULE, {0.15f, 0.6f, 0.0f}, {0.18f, -0.55f, 0.0f}, 0.175f},
}};
// Joints between the torso and each other part: where (relative to the skittle's centre) and the
// limit in degrees (plus or minus about x and z, half of it about y). Indexed like RAGDOLL.
struct RagdollJoint {
  int part;
  glm::vec3 at;
  float limitDegrees;
};
inline constexpr std::array<RagdollJoint, 5> JOINTS{{
    {0, {0.0f, 0.6f, 0.0f}, 30.0f},
    {2, {-0.38f, 0.55f, 0.0f}, 80.0f},
    {3, {0.38f, 0.55f, 0.0f}, 80.0f},
    {4, {-0.18f, -0.1f, 0.0f}, 60.0f},
    {5, {0.18f, -0.1f, 0.0f}, 60.0f},
}};

// The ball: no gravity, held at y = 0.5, blind to the floor, never asleep.
inline constexpr float BALL_RADIUS = 0.5f;
inline constexpr float BALL_MASS = 5.0f;
inline constexpr glm::vec3 BALL_START{0.0f, 0.5f, 7.0f};
// Launch angles of the shots, degrees from -z toward +x.
inline constexpr std::array<float, SHOTS> SHOT_ANGLES{0.0f, 5.0f, -5.0f, 10.0f, -10.0f, 3.0f, -3.0f, 20.0f, -20.0f, 12.0f};
// speed(t) = TOP_SPEED x 0.5 x (1 + cos(pi t / SHOT_SECONDS)) for t < SHOT_SECONDS, else 0.
inline constexpr float TOP_SPEED = 12.0f;
inline constexpr float SHOT_SECONDS = 3.0f;
// Wall contacts reported in this many steps after a launch are ignored.
inline constexpr int IGNORED_STEPS = 2;

// The aim rays of every frame.
inline constexpr int RAYS = 5;
inline constexpr float RAY_LENGTH = 100.0f;
inline constexpr float RAY_RESTART_OFFSET = 0.01f;  // along the normal, off the surface hit
inline constexpr float RAY_MIN_LEFT = 0.01f;

}  // namespace scenes::arena_bench
