// Celebration effects drawn for real, offscreen: above a full-screen dark shade of the interface
// (a win screen's shade, the windows' blackout) yet under the panel drawn after it, and only
// while they are alive.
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
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "ui/celebration_overlay.h"
#include "ui/effects_backdrop.h"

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
    // The interface: the place above the arena, a dark shade over everything, and a dark panel
    // over the left half, as a win screen's shade and panel lie.
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::UIRect>();
    canvas->AddComponent<eng::Canvas>();
    aboveArena = eng::GameObject::Create("Effects", &canvas->transform);
    aboveArena->AddComponent<eng::UIRect>()->Stretch();
    shade = eng::GameObject::Create("Shade", &canvas->transform);
    shade->AddComponent<eng::UIRect>()->Stretch();
    shade->AddComponent<eng::Image>()->color = eng::Color(0.0f, 0.0f, 0.0f, 1.0f);
    eng::GameObject* panel = eng::GameObject::Create("Panel", &canvas->transform);
    auto* panelRect = panel->AddComponent<eng::UIRect>();
    panelRect->Stretch();
    panelRect->anchorMax = {0.5f, 1.0f};
    panel->AddComponent<eng::Image>()->color = eng::Color(0.0f, 0.0f, 0.3f, 1.0f);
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
  // Brightness just right of the centre (on the shade alone) and just left (under the panel).
  int ShadeBrightness() { return BrightnessAt(+20); }
  int PanelBrightness() { return BrightnessAt(-20); }
  int BrightnessAt(int _dx) {
    eng::PixelBuffer p;
    EXPECT_TRUE(render->Capture(1, p));
    return p.Empty() ? -1 : Brightness(p.At(p.width / 2 + _dx, p.height / 2));
  }

  eng::World world;
  eng::GameObject* aboveArena = nullptr;
  eng::GameObject* shade = nullptr;
  eng::RenderSystem* render = nullptr;
  eng::Camera* cam = nullptr;
  eng::ParticleSystem* confetti = nullptr;
};

TEST_F(CelebrationGl, InTheSceneTheShadeCoversTheConfetti) {
  confetti->Play();
  world.Step(DT);
  EXPECT_LT(ShadeBrightness(), 30) << "the control: without the overlay the shade is on top";
}

TEST_F(CelebrationGl, ConfettiIsDrawnAboveTheShadeUnderThePanelWhileItLivesOnly) {
  shade->AddComponent<Lumo::UI::EffectsBackdrop>();
  auto* overlay = Lumo::UI::CelebrationOverlay::Create(cam, eng::Layers::Add("Celebration"), {confetti}, aboveArena);
  ASSERT_TRUE(overlay);
  EXPECT_EQ(cam->cullingMask & (1u << confetti->gameObject->layer), 0u) << "the view no longer draws it";
  world.Step(DT);
  EXPECT_FALSE(overlay->effectsCamera->IsEnabled()) << "no pass while nothing celebrates";
  confetti->Play();
  world.Step(DT);
  EXPECT_TRUE(overlay->effectsCamera->IsEnabled());
  world.Step(DT);  // the picture drawn last frame is on screen now
  EXPECT_GT(ShadeBrightness(), 600) << "white confetti over the black shade";
  EXPECT_LT(PanelBrightness(), 150) << "and under the panel";
  for (int i = 0; i < 45; ++i) world.Step(DT);
  EXPECT_FALSE(confetti->IsAlive());
  EXPECT_FALSE(overlay->effectsCamera->IsEnabled());
  EXPECT_LT(ShadeBrightness(), 30);
}

// Where the picture goes: above the last backdrop that shows, above the arena when none does.
TEST_F(CelebrationGl, ThePictureFollowsTheTopmostBackdropShowing) {
  auto* overlay = Lumo::UI::CelebrationOverlay::Create(cam, eng::Layers::Add("Celebration"), {confetti}, aboveArena);
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->PictureParent(), aboveArena) << "no backdrop at all";
  shade->AddComponent<Lumo::UI::EffectsBackdrop>();
  eng::GameObject* window = eng::GameObject::Create("Window", shade->transform.GetParent());
  window->AddComponent<eng::UIRect>()->Stretch();
  eng::GameObject* blackout = eng::GameObject::Create("Blackout", &window->transform);
  blackout->AddComponent<eng::UIRect>()->Stretch();
  auto* blackoutMark = blackout->AddComponent<Lumo::UI::EffectsBackdrop>();
  EXPECT_EQ(overlay->PictureParent(), blackout) << "drawn after the shade";
  blackoutMark->SetEnabled(false);
  EXPECT_EQ(overlay->PictureParent(), shade) << "a disabled mark does not count";
  blackoutMark->SetEnabled(true);
  eng::GameObject* gone = eng::GameObject::Create("Gone", &window->transform);
  gone->AddComponent<eng::UIRect>()->Stretch();
  gone->AddComponent<Lumo::UI::EffectsBackdrop>();
  eng::Destroy(gone);
  EXPECT_EQ(overlay->PictureParent(), blackout) << "one being destroyed does not count";
  world.Step(DT);
  EXPECT_EQ(overlay->PictureParent(), blackout) << "nor once it is freed";
  window->SetActive(false);
  EXPECT_EQ(overlay->PictureParent(), shade);
  shade->SetActive(false);
  EXPECT_EQ(overlay->PictureParent(), aboveArena);
  confetti->Play();
  shade->SetActive(true);
  world.Step(DT);
  EXPECT_EQ(overlay->picture->transform->GetParent(), &shade->transform);
}

}  // namespace
