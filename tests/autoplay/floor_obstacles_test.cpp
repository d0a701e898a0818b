// The footprint sweep the shot search runs hundreds of times a shot: it must never lose a touch,
// least of all the grazing ones at a box's corners, where a cheap early test is most tempting.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "autoplay/floor_obstacles.h"

namespace {

struct BoxCase {
  const char* name;
  glm::vec2 centre;
  float yawDegrees;
  glm::vec2 half;
  float radius;
};

class FootprintSweep : public ::testing::TestWithParam<BoxCase> {};

TEST_P(FootprintSweep, TouchesEveryCornerItPassesWithinTheRadius) {
  const BoxCase& c = GetParam();
  const float yaw = glm::radians(c.yawDegrees);
  const glm::vec2 u(std::cos(yaw), std::sin(yaw)), v(-std::sin(yaw), std::cos(yaw));
  autoplay::FloorObstacles obstacles;
  obstacles.AddBox(c.centre, u, v, c.half);
  constexpr float BACK = 10.0f;  // how far before the corner each sweep starts
  for (int sx = -1; sx <= 1; sx += 2)
    for (int sy = -1; sy <= 1; sy += 2) {
      const glm::vec2 corner = c.centre + u * (c.half.x * sx) + v * (c.half.y * sy);
      for (int deg = 0; deg < 360; deg += 5) {
        const glm::vec2 dir(std::cos(glm::radians(float(deg))), std::sin(glm::radians(float(deg))));
        const glm::vec2 side(-dir.y, dir.x);
        for (float share : {-0.98f, -0.5f, 0.0f, 0.5f, 0.98f}) {
          // The centre passes the corner at `share` of the radius: the circle must touch by then.
          const float offset = share * c.radius;
          const glm::vec2 origin = corner - dir * BACK + side * offset;
          autoplay::FloorObstacles::Hit hit;
          ASSERT_TRUE(obstacles.Sweep(origin, dir, c.radius, 2.0f * BACK, hit))
              << deg << " degrees, corner " << sx << "," << sy << ", share " << share;
          const float byCorner = BACK - std::sqrt(c.radius * c.radius - offset * offset);
          EXPECT_LE(hit.distance, byCorner + 1e-3f) << deg << " degrees, corner " << sx << "," << sy;
          EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-4f);
        }
      }
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, FootprintSweep,
                         ::testing::Values(BoxCase{"Square", {0.0f, 0.0f}, 0.0f, {0.5f, 0.5f}, 0.45f},
                                           BoxCase{"LongTurnedBar", {3.0f, -2.0f}, 35.0f, {1.5f, 0.2f}, 0.45f},
                                           BoxCase{"ThinWallBigBall", {-4.0f, 6.0f}, 90.0f, {3.0f, 0.05f}, 1.2f},
                                           BoxCase{"TinyPost", {1.0f, 1.0f}, 45.0f, {0.02f, 0.02f}, 0.3f}),
                         [](const auto& _info) { return std::string(_info.param.name); });

TEST(FootprintSweepOrder, TheNearestOfManyObstaclesWins) {
  // A row of posts across the path, nearest last, and a circle beyond them all.
  autoplay::FloorObstacles obstacles;
  obstacles.AddCircle({0.0f, 9.0f}, 0.5f);
  for (int i = 5; i >= 1; --i) obstacles.AddBox({0.0f, 1.5f * float(i)}, {1.0f, 0.0f}, {0.0f, 1.0f}, {0.25f, 0.25f});
  autoplay::FloorObstacles::Hit hit;
  ASSERT_TRUE(obstacles.Sweep({0.0f, 0.0f}, {0.0f, 1.0f}, 0.4f, 20.0f, hit));
  EXPECT_NEAR(hit.distance, 1.5f - 0.25f - 0.4f, 1e-5f);
  EXPECT_NEAR(hit.normal.y, -1.0f, 1e-5f);
  // Beyond the reach given, nothing is met.
  EXPECT_FALSE(obstacles.Sweep({0.0f, 0.0f}, {0.0f, 1.0f}, 0.4f, 0.8f, hit));
}

TEST(FootprintSweepOrder, AClosedRingOfManyWallsHasNoGaps) {
  // Walls added side by side, as an arena's are, overlapping a little at their ends.
  autoplay::FloorObstacles obstacles;
  constexpr int WALLS = 24;
  constexpr float RING = 5.0f, THICK = 0.2f;
  const float step = 2.0f * glm::pi<float>() / WALLS;
  for (int i = 0; i < WALLS; ++i) {
    const float a = step * float(i);
    const glm::vec2 out(std::cos(a), std::sin(a));
    obstacles.AddBox(out * RING, {-out.y, out.x}, out, {RING * std::tan(0.5f * step) + 0.05f, THICK});
  }
  const glm::vec2 origin(0.3f, -0.2f);
  constexpr float RADIUS = 0.45f;
  for (int deg = 0; deg < 360; deg += 3) {
    const glm::vec2 dir(std::cos(glm::radians(float(deg))), std::sin(glm::radians(float(deg))));
    autoplay::FloorObstacles::Hit hit;
    ASSERT_TRUE(obstacles.Sweep(origin, dir, RADIUS, 20.0f, hit)) << deg << " degrees";
    // The inner faces lie between the ring's inscribed and outer radii, less the circle's own.
    const float inner = (RING - THICK) * std::cos(0.5f * step) - RADIUS - glm::length(origin);
    EXPECT_GE(hit.distance, inner - 1e-3f) << deg << " degrees";
    EXPECT_LE(hit.distance, RING - RADIUS + glm::length(origin)) << deg << " degrees";
    EXPECT_LT(glm::dot(hit.normal, dir), 0.0f) << deg << " degrees";
  }
}

}  // namespace
