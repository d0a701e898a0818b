// The demo arena drawn for real, offscreen: its light's shadow modes show on the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "scenes/demo_arena.h"
#include "support/offscreen_render.h"

namespace {
constexpr float DT = 1.0f / 60.0f;

int Brightness(eng::Pixel _p) { return _p.r + _p.g + _p.b; }

class DemoArenaGl : public ::testing::Test {
 protected:
  void SetUp() override {
    render = test_support::AddOffscreenRenderer(world);
    RICOCHET_SKIP_WITHOUT_GL(render);
  }
  void TearDown() override { eng::Screen::SetSize(540, 960); }

  eng::PixelBuffer Draw() {
    eng::PixelBuffer p;
    EXPECT_TRUE(render->Capture(1, p));
    return p;
  }
  glm::ivec2 OnScreen(eng::Camera* _cam, glm::vec3 _world) {
    glm::vec3 s = _cam->WorldToScreenPoint(_world);
    return {static_cast<int>(s.x), static_cast<int>(s.y)};
  }

  eng::World world;
  eng::RenderSystem* render = nullptr;
};

TEST_F(DemoArenaGl, CastsShadowsOnItsFloor) {
  scenes::DemoArena arena;
  {
    eng::BuildScope scope;
    arena = scenes::BuildDemoArena();
  }
  // Only the still parts: the ball, line and confetti could pass over the patches measured.
  arena.ball->SetActive(false);
  arena.line->gameObject->SetActive(false);
  arena.confetti->gameObject->SetActive(false);
  world.Step(DT);

  // A floor point just past a block's footprint on the side away from the light (inside the
  // shadow, whose length is the block's height times the light's slope), and one well clear.
  eng::GameObject* block = arena.blocks.front();
  glm::vec3 l = arena.light->Direction();
  glm::vec3 half = block->GetComponent<eng::MeshFilter>()->mesh->GetBounds().Size() * 0.5f;
  glm::vec2 away = glm::normalize(glm::vec2(l.x, l.z));
  float shadowLength = 2.0f * half.y * glm::length(glm::vec2(l.x, l.z)) / -l.y;
  ASSERT_GT(shadowLength, 0.5f);
  float exit = std::min(half.x / std::abs(away.x), half.z / std::abs(away.y));
  glm::vec3 centre = block->transform.GetPosition();
  glm::vec2 spot = glm::vec2(centre.x, centre.z) + away * (exit + shadowLength * 0.4f);
  glm::vec3 shadowed(spot.x, 0.0f, spot.y);
  glm::vec3 lit(-0.5f, 0.0f, -4.5f);
  glm::ivec2 ps = OnScreen(arena.camera, shadowed), pl = OnScreen(arena.camera, lit);

  struct Case {
    eng::LightShadows mode;
    bool darker;
  };
  int unshadowed = -1;
  for (Case c : {Case{eng::LightShadows::NONE, false}, Case{eng::LightShadows::HARD, true}, Case{eng::LightShadows::SOFT, true}}) {
    arena.light->shadows = c.mode;
    eng::PixelBuffer pic = Draw();
    int inShadow = Brightness(pic.Average(ps.x, ps.y, 2)), inLight = Brightness(pic.Average(pl.x, pl.y, 2));
    SCOPED_TRACE(static_cast<int>(c.mode));
    if (!c.darker) {
      unshadowed = inShadow;
      EXPECT_NEAR(inShadow, inLight, 40) << "without shadows the floor is evenly lit";
    } else {
      EXPECT_LT(inShadow, unshadowed * 85 / 100);
      EXPECT_LT(inShadow, inLight * 85 / 100);
    }
  }
}

}  // namespace
