#pragma once
// A headless app on a fresh temporary data directory, with what outlives an app (the analytics
// SDK, the clock, the physics layers) back to the state of a new run. Shared by the analytics,
// level, scene and autoplay tests; StartApp builds the app and its scene, NewApp only the app,
// for tests that pass their own options or load the real scenes. GameAppFixture
// (support/game_app_fixture.h) also resets the key store, for the layers that have one.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/app/app.h"
#include "engine/physics/layers.h"
#include "engine/time/time.h"
#include "sdk/analytics/analytics_sdk.h"
#include "support/temp_dir.h"

namespace test_support {

class AppFixture : public ::testing::Test {
 protected:
  static constexpr float DT = 1.0f / 60.0f;

  void SetUp() override {
    tempDir.emplace();
    dataDir = tempDir->path;
    ResetRunState();
  }
  void TearDown() override {
    app.reset();
    sdk::analytics::Reset();
    eng::Layers::ResetToDefaults();
    tempDir.reset();
  }

  // What a new run of the game starts from.
  virtual void ResetRunState() {
    sdk::analytics::Reset();
    eng::Time::Reset();
  }
  // Headless, on this test's data directory.
  eng::AppOptions HeadlessOptions() const {
    eng::AppOptions options;
    options.headless = true;
    options.dataDir = dataDir.string();
    return options;
  }
  // A new run on the same data directory (what a restart of the game sees), with `_options`.
  void NewApp(const eng::AppOptions& _options) {
    app.reset();
    ResetRunState();
    app = std::make_unique<eng::App>(_options);
  }
  // A new headless run with an empty scene named "Test".
  void StartApp() {
    NewApp(HeadlessOptions());
    app->GetWorld().CreateScene("Test");
  }
  void Step(int _frames = 1) {
    for (int i = 0; i < _frames; ++i) app->Step(DT);
  }
  void StepSeconds(float _seconds) { Step(static_cast<int>(_seconds / DT + 0.5f)); }

  std::filesystem::path dataDir;
  std::unique_ptr<eng::App> app;

 private:
  std::optional<TempDir> tempDir;
};

}  // namespace test_support
