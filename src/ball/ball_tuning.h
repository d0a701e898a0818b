#pragma once
// How shots feel: the ball's speed and its curve over a shot, the aim line and the trail, and the
// camera rig's view, picked for arenas 9 to 12 units wide and 15 to 18 deep seen on a portrait
// phone. The scene assembly (and ball_factory) reads them; nothing else should repeat them.
#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "ball/speed_curve.h"
#include "engine/render/color.h"

namespace ball {

// World units per second at a curve value of 1: an arena's depth in about a second at the start,
// so the first bounces read clearly, and about two arena lengths of travel in a 3 s shot.
inline constexpr float BALL_SPEED = 16.0f;
// Full speed off the finger, a gentle loss over the first third, then a long glide to a stop
// exactly as the shot's time runs out, so the end of an attempt never looks like a sudden freeze.
inline constexpr std::array<ball::SpeedKey, 4> SPEED_CURVE_KEYS{{
    {0.0f, 1.0f},
    {0.35f, 0.92f},
    {0.75f, 0.45f},
    {1.0f, 0.0f},
}};
inline ball::SpeedCurve BallSpeedCurve() { return ball::SpeedCurve(std::vector<ball::SpeedKey>(SPEED_CURVE_KEYS.begin(), SPEED_CURVE_KEYS.end())); }

// Ball body: radius as the arena metrics have it, centre resting on the floor. Heavy next to a
// skittle (1 kg, limbs 0.3 kg), so the solver barely pushes it while it ploughs through them.
inline constexpr float BALL_RADIUS = 0.5f;
inline constexpr float BALL_MASS = 50.0f;

// The aim line: long enough to show the first fold in a typical arena and where the second
// leg heads (a bank shot along the 15-18 deep arenas needs about 20 units), wide enough to read
// on a phone (about 8 px at 540 x 960), with a dark border so a line in the level's colour still
// stands out on a floor or wall of that same colour.
inline constexpr float AIM_DISTANCE = 22.0f;
inline constexpr int AIM_MAX_REFLECTIONS = 5;
inline constexpr float AIM_HEIGHT = 0.15f;  // world height of the line, just above the floor
inline constexpr float AIM_WIDTH = 0.45f;   // world units
inline constexpr float AIM_OUTLINE_WIDTH = 0.1f;  // world units on each side
inline constexpr eng::Color AIM_OUTLINE_COLOR = eng::Color(0.08f, 0.1f, 0.16f, 0.6f);

// The trail behind a flying ball.
inline constexpr float TRAIL_TIME = 0.3f;  // seconds a point lives
inline constexpr float TRAIL_START_WIDTH = 0.7f;
inline constexpr float TRAIL_END_WIDTH = 0.0f;
inline constexpr float TRAIL_MIN_VERTEX_DISTANCE = 0.15f;
inline constexpr eng::Color TRAIL_COLOR = eng::Color(1.0f, 1.0f, 1.0f, 0.6f);

// The camera rig looks down at the arena's centre from behind, 60 degrees below the horizon: the
// far wall stays readable while the whole arena (12 x 18 plus walls) fits the 9:16 view with room
// above and below for the game screen's bars.
inline constexpr float CAMERA_PITCH = 60.0f;     // degrees below the horizon
inline constexpr float CAMERA_DISTANCE = 38.0f;  // world units from the target
inline constexpr float CAMERA_FOV = 45.0f;       // vertical, degrees
// The view fills any window and always shows at least the field of a 9:16 portrait screen.
inline constexpr float CAMERA_FIT_ASPECT = 9.0f / 16.0f;
inline constexpr glm::vec3 CAMERA_TARGET{0.0f, 0.0f, 0.0f};  // relative to the arena's origin
inline constexpr float CAMERA_NEAR = 1.0f;
inline constexpr float CAMERA_FAR = 150.0f;

}  // namespace ball
