#pragma once
// A headless app on a fresh data directory with the key store claimed, and the analytics events
// the game sends collected from the service's debug lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "platform/analytics.h"
#include "support/game_app_fixture.h"

class LevelFixture : public test_support::GameAppFixture {
 protected:
  void SetUp() override {
    GameAppFixture::SetUp();
    StartApp();
  }
  // A new run on the same data directory, with the key store and the analytics service in it.
  void StartApp() {
    GameAppFixture::StartApp();
    eng::Random::Seed(7);
    eng::BuildScope scope;
    auto* save = eng::GameObject::Create("Save")->AddComponent<Lumo::Save::SaveManager>();
    save->nameProject = "Ricochet";
    // Debug lines are how the events are seen here; the SDK itself is never started.
    auto* analytics = eng::GameObject::Create("Analytics")->AddComponent<Nook::Analytics>();
    analytics->isDebug = true;
    analytics->SetEnabled(false);
  }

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

  eng::LogCapture log;
};
