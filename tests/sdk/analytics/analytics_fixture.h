#pragma once
// A headless app on a fresh temporary data directory, with the analytics SDK and the key store
// back to their state at the start of a run. Shared by the SDK and the platform tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/save_manager.h"
#include "engine/app/app.h"
#include "engine/time/time.h"
#include "sdk/analytics/analytics_sdk.h"

class AnalyticsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = std::filesystem::temp_directory_path() /
              ("ricochet-analytics-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dataDir);
    StartApp();
  }
  void TearDown() override {
    app.reset();
    sdk::analytics::Reset();
    std::filesystem::remove_all(dataDir);
  }

  // A new run on the same data directory (what a restart of the game sees).
  void StartApp() {
    app.reset();
    sdk::analytics::Reset();
    Lumo::Save::SaveManager::ResetRuntimeState();
    eng::Time::Reset();
    eng::AppOptions options;
    options.headless = true;
    options.dataDir = dataDir.string();
    app = std::make_unique<eng::App>(options);
    app->GetWorld().CreateScene("Test");
  }
  void Step(int _frames = 1) {
    for (int i = 0; i < _frames; ++i) app->Step(1.0f / 60.0f);
  }

  std::vector<std::string> Lines(const std::string& _file) const {
    std::vector<std::string> out;
    std::ifstream in(dataDir / _file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<eng::App> app;
  static inline int counter = 0;
};
