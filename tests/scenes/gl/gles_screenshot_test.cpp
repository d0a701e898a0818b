// The phone's renderer: the game's main screen drawn through an OpenGL ES 3.0 context (Mesa's ES
// driver, offscreen) matches the same frame drawn through desktop OpenGL 3.3.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/save_manager.h"
#include "engine/app/app.h"
#include "engine/physics/layers.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/render_system.h"
#include "engine/time/time.h"
#include "scenes/scenes.h"
#include "sdk/analytics/analytics_sdk.h"
#include "support/offscreen_render.h"

namespace {

constexpr int FRAMES = 60;  // past the loading screen and the main screen's fade

// The frame FRAMES of a fresh game with seed 1; empty when no window could be opened.
eng::PixelBuffer MainScreen(bool _gles, std::string& _renderer) {
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  const auto dataDir = std::filesystem::temp_directory_path() /
                       ("ricochet-gles-" + std::to_string(::getpid()) + (_gles ? "-es" : "-gl"));
  std::filesystem::remove_all(dataDir);
  sdk::analytics::Reset();
  Lumo::Save::SaveManager::ResetRuntimeState();
  eng::Time::Reset();
  eng::PixelBuffer picture;
  {
    eng::AppOptions o;
    o.dataDir = dataDir.string();
    o.seed = 1;
    o.seedGiven = true;
    o.frames = FRAMES;  // a fixed-step run: the same frame shows the same state
    o.gles = _gles;
    o.windowWidth = 270;  // a quarter of the pixels: software rendering twice stays quick
    o.windowHeight = 480;
    eng::App app(o);
    auto* render = app.GetWorld().GetSystem<eng::RenderSystem>();
    if (render && !render->IsNull()) {
      _renderer = render->GetWindow()->Driver();
      scenes::RegisterAll(app);
      for (int i = 0; i < FRAMES; ++i) app.Step(1.0f / 60.0f);
      render->Capture(1, picture);
    }
  }
  sdk::analytics::Reset();
  eng::Layers::ResetToDefaults();
  std::filesystem::remove_all(dataDir);
  return picture;
}

TEST(GlesRenderer, TheMainScreenOnOpenGlEsMatchesTheDesktopOne) {
  std::string driver;
  const eng::PixelBuffer desktop = MainScreen(false, driver);
  RICOCHET_SKIP_UNLESS_GL(!desktop.Empty());
  const eng::PixelBuffer es = MainScreen(true, driver);
  ASSERT_FALSE(es.Empty()) << "desktop OpenGL works here but no OpenGL ES 3.0 context could be made";
  ASSERT_EQ(es.width, desktop.width);
  ASSERT_EQ(es.height, desktop.height);
  double sum = 0.0;
  int worst = 0;
  size_t differing = 0;
  for (size_t i = 0; i < es.rgba.size(); i += 4) {
    int pixelWorst = 0;
    for (int c = 0; c < 3; ++c) pixelWorst = std::max(pixelWorst, std::abs(es.rgba[i + c] - desktop.rgba[i + c]));
    sum += pixelWorst;
    worst = std::max(worst, pixelWorst);
    differing += pixelWorst > 8;
  }
  const double pixels = static_cast<double>(es.rgba.size() / 4);
  EXPECT_LT(sum / pixels, 0.5) << "mean difference per pixel, 0..255";
  EXPECT_LT(static_cast<double>(differing) / pixels, 0.001) << "share of pixels visibly different";
  RecordProperty("worst_channel_difference", worst);
  // The scene really is on screen: the picture is not one flat colour.
  eng::Pixel a = es.At(es.width / 2, es.height / 2), b = es.At(10, es.height - 10);
  EXPECT_NE(a.r + a.g * 256 + a.b * 65536, b.r + b.g * 256 + b.b * 65536);
}

}  // namespace
