/*
 * Checks that the camera's conversions between world points, screen points and rays agree with one
 * another, and that its view rectangle and field of view suit the window's shape. The
 * parameterised cases share a fixture that sets the global screen size and then builds one posed
 * camera in a fresh world, so each property is tried at every listed window size. A last test,
 * outside the fixture, covers how the main camera is chosen as cameras are added, tagged and
 * deactivated.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"

namespace {

// A camera above and behind the origin looking down steeply, like the game's.
class CameraTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  void SetUp() override {
    eng::Screen::SetSize(GetParam().x, GetParam().y);
    eng::GameObject* go = eng::GameObject::Create("Camera");
    go->transform.SetPosition({1.0f, 14.0f, -9.0f});
    go->transform.LookAt({0.5f, 0.0f, 0.5f});
    camera = go->AddComponent<eng::Camera>();
    camera->fieldOfView = 50.0f;
  }
  // The screen size is static and outlives the fixture, so it is put back for the tests that run
  // next.
  void TearDown() override { eng::Screen::SetSize(540, 960); }
  eng::World world;
  eng::Camera* camera = nullptr;
};

TEST_P(CameraTest, ProjectedPointsLieOnTheRayCastBack) {
  const glm::vec3 points[] = {{0, 0, 0}, {3.5f, 0, 5.5f}, {-4, 0.5f, -5}, {2, 3, 1}, {-3.9f, 0.15f, 6}};
  for (const glm::vec3& p : points) {
    glm::vec3 s = camera->WorldToScreenPoint(p);
    eng::Ray ray = camera->ScreenPointToRay(glm::vec2(s));
    glm::vec3 toPoint = p - ray.origin;
    // With a unit direction, the dot product is the distance along the ray to the point nearest p.
    // What remains of toPoint after removing that part is the perpendicular miss. The unit length
    // this relies on is checked below.
    float along = glm::dot(toPoint, ray.direction);
    EXPECT_GT(along, 0.0f);
    EXPECT_NEAR(glm::length(toPoint - ray.direction * along), 0.0f, 2e-3f) << "point " << p.x << "," << p.y << "," << p.z;
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // z is the distance along the camera's forward axis, and ScreenToWorldPoint undoes it all.
    glm::vec3 back = camera->ScreenToWorldPoint(s);
    EXPECT_NEAR(glm::distance(back, p), 0.0f, 2e-3f);
  }
}

TEST_P(CameraTest, TheViewCentreIsTheScreenCentreAndTheLetterboxKeepsPortrait) {
  eng::ScreenRect r = camera->PixelRect();
  // A 1280x720 window should give a view of about 405x720, and 600x1400 one of about 600x1067. The
  // tolerance leaves room for whole-pixel rounding.
  EXPECT_NEAR(r.width / r.height, 9.0f / 16.0f, 0.01f);
  EXPECT_TRUE(r.width == static_cast<float>(GetParam().x) || r.height == static_cast<float>(GetParam().y));
  glm::vec3 ahead = camera->transform->GetPosition() + camera->transform->Forward() * 10.0f;
  glm::vec3 s = camera->WorldToScreenPoint(ahead);
  EXPECT_NEAR(s.x, GetParam().x * 0.5f, 1.0f);
  EXPECT_NEAR(s.y, GetParam().y * 0.5f, 1.0f);
  EXPECT_NEAR(s.z, 10.0f, 1e-3f);
}

TEST_P(CameraTest, ScreenRightAndUpAreTheCamerasRightAndUp) {
  glm::vec3 ahead = camera->transform->GetPosition() + camera->transform->Forward() * 10.0f;
  glm::vec3 c = camera->WorldToScreenPoint(ahead);
  glm::vec3 right = camera->WorldToScreenPoint(ahead + camera->transform->Right());
  glm::vec3 up = camera->WorldToScreenPoint(ahead + camera->transform->Up());
  EXPECT_GT(right.x, c.x + 1.0f);
  EXPECT_NEAR(right.y, c.y, 0.5f);
  // Screen y grows upwards, so a point higher in the view has the larger y.
  EXPECT_GT(up.y, c.y + 1.0f);
  EXPECT_NEAR(up.x, c.x, 0.5f);
  // Behind the camera: negative depth.
  EXPECT_LT(camera->WorldToScreenPoint(camera->transform->GetPosition() - camera->transform->Forward()).z, 0.0f);
}

// Filling the window instead: the whole window is the view, and a window narrower than the fit
// shape still shows the fit shape's width: a point at the edge of a 9:16 view stays on screen.
TEST_P(CameraTest, AFilledViewCoversTheWindowAndKeepsTheFitWidth) {
  camera->letterboxAspect = 0.0f;
  camera->fitAspect = 9.0f / 16.0f;
  const float w = static_cast<float>(GetParam().x), h = static_cast<float>(GetParam().y);
  eng::ScreenRect r = camera->PixelRect();
  EXPECT_EQ(r.x, 0.0f);
  EXPECT_EQ(r.y, 0.0f);
  EXPECT_EQ(r.width, w);
  EXPECT_EQ(r.height, h);
  const float aspect = w / h;
  if (aspect >= 9.0f / 16.0f) {
    EXPECT_FLOAT_EQ(camera->VerticalFieldOfView(aspect), 50.0f) << "wide enough: the field is the authored one";
  } else {
    // Only 600x1400 comes here, with an aspect of about 0.43. Keeping the 9:16 width there takes a
    // vertical field of about 63 degrees, since tan(25°) * 0.5625 / 0.4286 is about 0.61, the
    // tangent of half of it.
    EXPECT_GT(camera->VerticalFieldOfView(aspect), 50.0f);
  }
  // The horizontal half-angle never falls below the fit shape's.
  auto tanHalfWidth = [&](float _aspect) {
    // The tangent of the vertical half-angle times the aspect is the tangent of the horizontal
    // one.
    return std::tan(glm::radians(camera->VerticalFieldOfView(_aspect)) * 0.5f) * _aspect;
  };
  EXPECT_GE(tanHalfWidth(aspect), tanHalfWidth(9.0f / 16.0f) - 1e-5f);
  // And rays still meet what they project from.
  const glm::vec3 p(3.0f, 0.0f, 4.0f);
  glm::vec3 s = camera->WorldToScreenPoint(p);
  EXPECT_NEAR(glm::distance(camera->ScreenToWorldPoint(s), p), 0.0f, 2e-3f);
}

// The sizes are exactly 9:16, wider than it and narrower than it, so both branches on the aspect
// are taken.
INSTANTIATE_TEST_SUITE_P(WindowSizes, CameraTest,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1280, 720), glm::ivec2(600, 1400)),
                         [](const auto& _info) { return std::to_string(_info.param.x) + "x" + std::to_string(_info.param.y); });

TEST(CameraMain, PrefersTheTaggedActiveCamera) {
  eng::World world;
  EXPECT_EQ(eng::Camera::Main(), nullptr);
  auto* other = eng::GameObject::Create("Other")->AddComponent<eng::Camera>();
  EXPECT_EQ(eng::Camera::Main(), other);
  eng::GameObject* mainGo = eng::GameObject::Create("Main");
  mainGo->tag = eng::Camera::GAME_VIEW_TAG;
  auto* main = mainGo->AddComponent<eng::Camera>();
  EXPECT_EQ(eng::Camera::Main(), main);
  mainGo->SetActive(false);
  // The inactive camera still carries the tag, so being active counts before being tagged.
  EXPECT_EQ(eng::Camera::Main(), other);
}

}  // namespace
