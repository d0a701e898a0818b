// Drawing for real, offscreen (no display needed: SDL's offscreen driver and Mesa), and checking
// properties of the pixels rather than whole pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/offscreen_render.h"
#include "support/temp_dir.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/trail_renderer.h"

// Mesa's GL driver keeps a few allocations until exit; leak checking stays on everywhere else.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {
constexpr float DT = 1.0f / 60.0f;

int Brightness(eng::Pixel _p) { return _p.r + _p.g + _p.b; }

class RenderGl : public ::testing::Test {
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
  // A plain camera at the origin looking along +Z over a black background.
  eng::Camera* PlainCamera() {
    auto* cam = eng::GameObject::Create("Camera")->AddComponent<eng::Camera>();
    cam->clear = eng::CameraClear::COLOR;
    cam->backgroundColor = eng::Color::Black();
    cam->letterboxAspect = 0.0f;
    return cam;
  }
  glm::ivec2 OnScreen(eng::Camera* _cam, glm::vec3 _world) {
    glm::vec3 s = _cam->WorldToScreenPoint(_world);
    return {static_cast<int>(s.x), static_cast<int>(s.y)};
  }

  eng::World world;
  eng::RenderSystem* render = nullptr;
};

// What lies out of the camera's view is skipped, but never what still reaches the picture: a
// floor the camera stands on (every corner of it out of view), a block only half in view, and
// a block out of view whose shadow falls in view.
TEST_F(RenderGl, CullingKeepsWhatStillReachesThePicture) {
  eng::Camera* cam = PlainCamera();
  auto* sun = eng::GameObject::Create("Sun")->AddComponent<eng::Light>();
  sun->transform->LookAt({0.0f, -1.0f, 0.0f});  // straight down: a shadow falls right below its caster
  auto add = [&](const char* _name, std::shared_ptr<eng::Mesh> _mesh, glm::vec3 _at, eng::Color _color) {
    eng::GameObject* go = eng::GameObject::Create(_name);
    go->transform.SetPosition(_at);
    go->AddComponent<eng::MeshFilter>()->mesh = std::move(_mesh);
    go->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(eng::Material::Create(_name, _color));
  };
  add("Floor", eng::Meshes::Plane(400.0f, 400.0f), {0, -1, 0}, eng::Color::White());
  // Its centre is beyond the view's left edge (at z = 8 the edge is about 2.6 to the side).
  add("Edge", eng::Meshes::Box(), {-2.9f, 0, 8}, eng::Color(0.1f, 0.9f, 0.1f));
  // Far above the view, over the floor in it.
  add("High", eng::Meshes::Box(glm::vec3(1.5f)), {0, 8, 6}, eng::Color::White());
  world.Step(DT);
  eng::PixelBuffer pic = Draw();
  ASSERT_LT(cam->WorldToScreenPoint({-2.9f, 0, 8}).x, 0.0f) << "the half-seen block's centre must be off screen";
  ASSERT_GT(cam->WorldToScreenPoint({0, 7.25f, 6}).y, static_cast<float>(pic.height)) << "the caster must be out of view";

  glm::ivec2 floor = OnScreen(cam, {1.5f, -1, 6}), shadow = OnScreen(cam, {0, -1, 6});
  int lit = Brightness(pic.Average(floor.x, floor.y, 2));
  EXPECT_GT(lit, 300) << "the floor under the camera is drawn";
  EXPECT_LT(Brightness(pic.Average(shadow.x, shadow.y, 2)), lit * 85 / 100) << "the block out of view still shadows it";
  eng::Pixel edge = pic.At(1, OnScreen(cam, {-2.9f, 0, 8}).y);
  EXPECT_GT(edge.g, edge.r + 60) << "the half-seen block is drawn";
}

TEST_F(RenderGl, TheLinesAlphaFallsAlongItsLength) {
  eng::Camera* cam = PlainCamera();
  auto* line = eng::GameObject::Create("Line")->AddComponent<eng::LineRenderer>();
  line->SetPositions({{-2, 0, 5}, {2, 0, 5}});
  line->startWidth = line->endWidth = 0.6f;
  line->colorGradient = eng::Gradient::Fade(eng::Color::White(), 1.0f, 0.0f);
  world.Step(DT);
  eng::PixelBuffer pic = Draw();
  int last = 1000;
  for (float x : {-1.8f, -1.0f, 0.0f, 1.0f, 1.8f}) {
    glm::ivec2 p = OnScreen(cam, {x, 0, 5});
    int v = Brightness(pic.At(p.x, p.y));
    EXPECT_LT(v, last) << "x=" << x;
    // Over black, brightness is the alpha: 1 - (x + 2) / 4 of white.
    EXPECT_NEAR(v / 765.0f, 1.0f - (x + 2.0f) / 4.0f, 0.08f) << "x=" << x;
    last = v;
  }
  EXPECT_LT(Brightness(pic.At(OnScreen(cam, {0, 1, 5}).x, OnScreen(cam, {0, 1, 5}).y)), 10) << "nothing beside the line";
}

TEST_F(RenderGl, GrayscaleGreysOnlyTheRendererWithItsOwnCopy) {
  eng::Camera* cam = PlainCamera();
  eng::GameObject::Create("Sun")->AddComponent<eng::Light>()->transform->LookAt({0.3f, -1.0f, 0.6f});
  auto shared = eng::Material::Create("Red", eng::Color(0.9f, 0.2f, 0.15f));
  auto cube = eng::Meshes::Box();
  eng::MeshRenderer* boxes[2];
  for (int i = 0; i < 2; ++i) {
    eng::GameObject* go = eng::GameObject::Create("Box");
    go->transform.SetPosition({i ? 1.0f : -1.0f, 0, 6});
    go->AddComponent<eng::MeshFilter>()->mesh = cube;
    boxes[i] = go->AddComponent<eng::MeshRenderer>();
    boxes[i]->SetSharedMaterial(shared);
  }
  boxes[0]->GetMaterial()->SetFloat("_Grayscale", 1.0f);
  world.Step(DT);
  eng::PixelBuffer pic = Draw();
  glm::ivec2 grey = OnScreen(cam, {-1, 0, 5.5f}), red = OnScreen(cam, {1, 0, 5.5f});
  eng::Pixel g = pic.At(grey.x, grey.y), r = pic.At(red.x, red.y);
  EXPECT_GT(Brightness(g), 60);
  EXPECT_NEAR(g.r, g.g, 1);
  EXPECT_NEAR(g.g, g.b, 1);
  EXPECT_GT(r.r, r.g + 60) << "the other box keeps its colour";
}

TEST_F(RenderGl, EffectsDrawAndScreenshotsAreWritten) {
  eng::Camera* cam = PlainCamera();
  auto* ps = eng::GameObject::Create("Sparks")->AddComponent<eng::ParticleSystem>();
  ps->transform->SetPosition({0, 0, 6});
  ps->startSpeed = {0, 0};
  ps->shapeRadius = 0.0f;
  ps->startSize = {1.0f, 1.0f};
  ps->startColors = {eng::Color(0, 1, 0)};
  ps->Emit(1);
  world.Step(DT);
  eng::PixelBuffer pic = Draw();
  glm::ivec2 c = OnScreen(cam, {0, 0, 6});
  EXPECT_GT(pic.At(c.x, c.y).g, 200);
  EXPECT_LT(pic.At(c.x, c.y).r, 30);
  EXPECT_EQ(pic.width, eng::Screen::width);
  eng::PixelBuffer twice;
  ASSERT_TRUE(render->Capture(2, twice));
  EXPECT_EQ(twice.width, 2 * pic.width);
  EXPECT_EQ(twice.height, 2 * pic.height);
  EXPECT_GT(twice.At(2 * c.x, 2 * c.y).g, 200) << "the same picture, larger";

  TempDir dir;  // a folder of its own: other runs of this test may be saving at the same time
  std::string path = (dir.path / "shot.png").string();
  ASSERT_TRUE(render->SaveScreenshot(path, 2));
  EXPECT_GT(std::filesystem::file_size(path), 100u);
}

TEST_F(RenderGl, F12SavesAScreenshotAndF11TogglesFullscreen) {
  auto* input = world.AddSystem(std::make_unique<eng::InputSystem>(), eng::InputSystem::ORDER);
  PlainCamera();
  // A folder of its own: a shared one would count the pictures of other runs going on at once.
  TempDir dir;
  render->screenshotFolder = (dir.path / "f12").string();
  auto pngs = [&] {
    int n = 0;
    if (std::filesystem::exists(render->screenshotFolder))
      for (auto& e : std::filesystem::directory_iterator(render->screenshotFolder)) n += e.path().extension() == ".png";
    return n;
  };
  world.Step(DT);
  EXPECT_EQ(pngs(), 0);
  input->InjectKey(eng::Key::F12, true);
  world.Step(DT);
  EXPECT_EQ(pngs(), 1);
  input->InjectKey(eng::Key::F12, false);
  world.Step(DT);
  EXPECT_EQ(pngs(), 1) << "one picture per press";

  bool before = render->GetWindow()->IsFullscreen();
  input->InjectKey(eng::Key::F11, true);
  world.Step(DT);
  EXPECT_NE(render->GetWindow()->IsFullscreen(), before);
}

// F11 twice gives back the window's own picture at once: the drawable, the size pointer
// coordinates are measured in and the screen the UI and camera lay out for all agree, in
// fullscreen and after it, with no resize by hand.
TEST_F(RenderGl, FullscreenRoundTripRestoresTheViewportAndPointerMapping) {
  auto* input = world.AddSystem(std::make_unique<eng::InputSystem>(), eng::InputSystem::ORDER);
  PlainCamera();
  eng::Window* window = render->GetWindow();
  auto expectConsistent = [&](const char* _when) {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    window->GetDrawableSize(dw, dh);
    window->GetWindowSize(ww, wh);
    EXPECT_EQ(eng::Screen::width, dw) << _when;
    EXPECT_EQ(eng::Screen::height, dh) << _when;
    EXPECT_EQ(ww, dw) << _when << ": pointer coordinates would be scaled";
    EXPECT_EQ(wh, dh) << _when << ": pointer coordinates would be scaled";
  };
  world.Step(DT);
  for (int press = 0; press < 2; ++press) {
    input->InjectKey(eng::Key::F11, true);
    world.Step(DT);
    input->InjectKey(eng::Key::F11, false);
    world.Step(DT);
    expectConsistent(press == 0 ? "fullscreen" : "back in the window");
  }
  EXPECT_FALSE(window->IsFullscreen());
  EXPECT_EQ(eng::Screen::width, 540);
  EXPECT_EQ(eng::Screen::height, 960);
  eng::PixelBuffer p = Draw();
  EXPECT_EQ(p.width, 540);
  EXPECT_EQ(p.height, 960);
}

// A landscape window: the portrait view sits in the middle with bars beside it, and the camera's
// maths points at the very pixels the renderer draws.
TEST(RenderGlLetterbox, BarsBesideThePortraitViewAndProjectionMatchesThePicture) {
  struct RestoreScreen {
    ~RestoreScreen() { eng::Screen::SetSize(540, 960); }
  } restore;
  eng::World world;
  eng::WindowSettings settings;
  settings.width = 800;
  settings.height = 500;
  settings.hidden = true;
  auto* render = world.AddSystem(std::make_unique<eng::RenderSystem>(settings), eng::RenderSystem::ORDER);
  RICOCHET_SKIP_WITHOUT_GL(render);
  auto* cam = eng::GameObject::Create("Camera")->AddComponent<eng::Camera>();
  cam->transform->SetPosition({0, 3, -4});
  cam->transform->LookAt({0.7f, 0, 1});
  cam->letterboxColor = eng::Color(1, 0, 1);
  cam->backgroundTopColor = eng::Color(0, 0, 1);
  cam->backgroundColor = eng::Color(0, 1, 0);
  eng::GameObject* box = eng::GameObject::Create("Marker");
  box->transform.SetPosition({0.7f, 0, 1});
  box->transform.SetLocalScale(glm::vec3(0.3f));
  box->AddComponent<eng::MeshFilter>()->mesh = eng::Meshes::Box();
  auto* mr = box->AddComponent<eng::MeshRenderer>();
  mr->GetMaterial()->SetMainColor(eng::Color(1, 1, 1));
  mr->GetMaterial()->SetFloat("_Emission", 1.0f);
  world.Step(DT);
  eng::PixelBuffer pic;
  ASSERT_TRUE(render->Capture(1, pic));
  ASSERT_EQ(pic.width, eng::Screen::width);
  eng::ScreenRect view = cam->PixelRect();
  EXPECT_NEAR(view.width / view.height, 9.0f / 16.0f, 0.01f);
  EXPECT_EQ(view.height, static_cast<float>(pic.height));
  struct Probe {
    int x, y;
    eng::Pixel expected;
  };
  const int left = static_cast<int>(view.x), right = static_cast<int>(view.x + view.width);
  const Probe probes[] = {
      {left / 2, pic.height / 2, {255, 0, 255, 255}},                   // bar on the left
      {(right + pic.width) / 2, pic.height / 2, {255, 0, 255, 255}},    // bar on the right
      {left + 2, pic.height - 2, {0, 0, 255, 255}},                     // top of the background
      {left + 2, 1, {0, 255, 0, 255}},                                  // its bottom
  };
  for (const Probe& p : probes) {
    eng::Pixel got = pic.At(p.x, p.y);
    EXPECT_NEAR(got.r, p.expected.r, 12) << p.x << "," << p.y;
    EXPECT_NEAR(got.g, p.expected.g, 12) << p.x << "," << p.y;
    EXPECT_NEAR(got.b, p.expected.b, 12) << p.x << "," << p.y;
  }
  glm::vec3 s = cam->WorldToScreenPoint({0.7f, 0, 1});
  EXPECT_NEAR(s.x, view.x + view.width / 2, 1.0f);
  EXPECT_GT(Brightness(pic.At(static_cast<int>(s.x), static_cast<int>(s.y))), 700) << "the marker is where projected";
  glm::vec3 beside = cam->WorldToScreenPoint({1.5f, 0, 1});
  EXPECT_LT(Brightness(pic.At(static_cast<int>(beside.x), static_cast<int>(beside.y))), 700);
}

}  // namespace
