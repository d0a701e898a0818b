// Celebration effects drawn for real, offscreen: above a full-screen dark shade of the interface
// (a win screen's shade, the windows' blackout), and only while they are alive.
#include <gtest/gtest.h>

#include "support/offscreen_render.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "ui/celebration_overlay.h"

// Mesa's GL driver keeps a few allocations until exit; leak checking stays on everywhere else.
// (One definition per test program: this one serves all of tests/ui.)
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {
constexpr float DT = 1.0f / 60.0f;

int Brightness(eng::Pixel _p) { return _p.r + _p.g + _p.b; }

class CelebrationGl : public ::testing::Test {
 protected:
  void SetUp() override {
    render = test_support::AddOffscreenRenderer(world);
    RICOCHET_SKIP_WITHOUT_GL(render);
    world.AddSystem(std::make_unique<eng::UISystem>(), eng::UISystem::ORDER);
    eng::BuildScope scope;
    eng::GameObject* camObject = eng::GameObject::Create("Main Camera");
    camObject->transform.SetPosition({0, 0, -10});
    cam = camObject->AddComponent<eng::Camera>();
    cam->clear = eng::CameraClear::COLOR;
    cam->backgroundColor = eng::Color(0.5f, 0.5f, 0.5f);
    // The interface: a dark shade over everything.
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::UIRect>();
    canvas->AddComponent<eng::Canvas>();
    eng::GameObject* shade = eng::GameObject::Create("Shade", &canvas->transform);
    shade->AddComponent<eng::UIRect>()->Stretch();
    shade->AddComponent<eng::Image>()->color = eng::Color(0.0f, 0.0f, 0.0f, 1.0f);
    // Big white cards that stay where they are, in front of the camera.
    confetti = eng::GameObject::Create("Confetti")->AddComponent<eng::ParticleSystem>();
    confetti->look = eng::ParticleLook::SQUARE;
    confetti->burstCount = 40;
    confetti->shapeRadius = 0.2f;
    confetti->startSpeed = {0.0f, 0.0f};
    confetti->startSize = {3.0f, 3.0f};
    confetti->startLifetime = {0.5f, 0.5f};
    confetti->angularVelocity = {0.0f, 0.0f};
    confetti->startRotation = {0.0f, 0.0f};
    confetti->gravity = {0, 0, 0};
    confetti->startColors = {eng::Color::White()};
  }
  void TearDown() override {
    eng::Layers::ResetToDefaults();
    eng::Screen::SetSize(540, 960);
  }
  int CentreBrightness() {
    eng::PixelBuffer p;
    EXPECT_TRUE(render->Capture(1, p));
    return p.Empty() ? -1 : Brightness(p.At(p.width / 2, p.height / 2));
  }

  eng::World world;
  eng::RenderSystem* render = nullptr;
  eng::Camera* cam = nullptr;
  eng::ParticleSystem* confetti = nullptr;
};

TEST_F(CelebrationGl, InTheSceneTheShadeCoversTheConfetti) {
  confetti->Play();
  world.Step(DT);
  EXPECT_LT(CentreBrightness(), 30) << "the control: without the overlay the shade is on top";
}

TEST_F(CelebrationGl, ConfettiIsDrawnAboveTheShadeWhileItLivesOnly) {
  auto* overlay = Lumo::UI::CelebrationOverlay::Create(cam, eng::Layers::Add("Celebration"), {confetti});
  ASSERT_TRUE(overlay);
  EXPECT_EQ(cam->cullingMask & (1u << confetti->gameObject->layer), 0u) << "the view no longer draws it";
  world.Step(DT);
  EXPECT_FALSE(overlay->effectsCamera->IsEnabled()) << "no pass while nothing celebrates";
  confetti->Play();
  world.Step(DT);
  EXPECT_TRUE(overlay->effectsCamera->IsEnabled());
  world.Step(DT);  // the picture drawn last frame is on screen now
  EXPECT_GT(CentreBrightness(), 600) << "white confetti over the black shade";
  for (int i = 0; i < 45; ++i) world.Step(DT);
  EXPECT_FALSE(confetti->IsAlive());
  EXPECT_FALSE(overlay->effectsCamera->IsEnabled());
  EXPECT_LT(CentreBrightness(), 30);
}

}  // namespace
