#pragma once
// A headless app on a fresh data directory with the key store claimed, and the analytics events
// the game sends collected from the service's debug lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/save_manager.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/layers.h"
#include "engine/time/time.h"
#include "platform/analytics.h"
#include "sdk/analytics/analytics_sdk.h"

class LevelFixture : public ::testing::Test {
 protected:
  static constexpr float DT = 1.0f / 60.0f;

  void SetUp() override {
    dataDir = std::filesystem::temp_directory_path() /
              ("ricochet-level-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dataDir);
    StartApp();
  }
  void TearDown() override {
    app.reset();
    sdk::analytics::Reset();
    eng::Layers::ResetToDefaults();
    std::filesystem::remove_all(dataDir);
  }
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
    eng::Random::Seed(7);
    eng::BuildScope scope;
    auto* save = eng::GameObject::Create("Save")->AddComponent<Lumo::Save::SaveManager>();
    save->nameProject = "Ricochet";
    // Debug lines are how the events are seen here; the SDK itself is never started.
    auto* analytics = eng::GameObject::Create("Analytics")->AddComponent<Nook::Analytics>();
    analytics->isDebug = true;
    analytics->SetEnabled(false);
  }
  void Step(int _frames = 1) {
    for (int i = 0; i < _frames; ++i) app->Step(DT);
  }
  void StepSeconds(float _seconds) { Step(static_cast<int>(_seconds / DT + 0.5f)); }

  // "Name" or "Name Index=7", in the order sent.
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (const eng::LogLine& l : log.Lines()) {
      if (l.text.rfind("EventName = ", 0) != 0) continue;
      std::string e = l.text.substr(12);
      auto nl = e.find('\n');
      std::string name = e.substr(0, nl);
      const std::string marker = "Name = Index    ,    Value = ";
      auto p = e.find(marker);
      out.push_back(p == std::string::npos ? name : name + " Index=" + e.substr(p + marker.size()));
    }
    return out;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<eng::App> app;
  eng::LogCapture log;
  static inline int counter = 0;
};
