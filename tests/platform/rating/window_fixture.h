#pragma once
// A headless run with the key store claimed, the screen manager (so windows open and close) and
// analytics written to the data directory. Windows open with the manager's real fades.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/save_manager.h"
#include "engine/device/device.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "platform/analytics.h"
#include "platform/game_analytics_fixture.h"
#include "ui/ui_default_animation.h"
#include "ui/ui_manager.h"

class WindowFixture : public GameAnalyticsFixture {
 protected:
  void SetUp() override {
    GameAnalyticsFixture::SetUp();
    eng::Device::ResetSettings();
    Claim();
  }
  void TearDown() override {
    eng::Device::ResetSettings();
    GameAnalyticsFixture::TearDown();
  }
  // A restart of the game on the same data directory.
  void Restart() {
    StartApp();
    Claim();
  }
  void Claim() {
    eng::BuildScope scope;
    eng::GameObject::Create("Save")->AddComponent<Lumo::Save::SaveManager>()->nameProject = "Ricochet";
    eng::GameObject::Create("Analytics")->AddComponent<Nook::Analytics>();
    eng::GameObject* screens = eng::GameObject::Create("Screens");
    screens->AddComponent<eng::CanvasGroup>();
    screens->AddComponent<Lumo::UI::UIDefaultAnimation>();
    auto* ui = screens->AddComponent<Lumo::UI::UIManager>();
    mainScreen = eng::GameObject::Create("MainScreen", &screens->transform);
    ui->mainScreen = mainScreen;
    this->screens = screens;
  }
  // A hidden window under the screen manager, as the scene builds them.
  eng::GameObject* NewWindow(const std::string& _name) {
    eng::GameObject* w = eng::GameObject::Create(_name, &screens->transform);
    w->AddComponent<eng::CanvasGroup>()->alpha = 0.0f;
    w->SetActive(false);
    return w;
  }
  void StepSeconds(float _seconds) { Step(static_cast<int>(_seconds * 60.0f) + 2); }

  // "Name" or "Name Param=Value ..." per analytics event, in the order sent.
  std::vector<std::string> Events() const {
    sdk::analytics::WaitForPendingChecks();
    std::vector<std::string> out;
    for (const std::string& line : Lines("analytics.jsonl")) {
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_discarded() || !j.contains("event")) continue;
      std::string e = j["event"].get<std::string>();
      for (const auto& p : j.value("parameters", nlohmann::json::array()))
        e += " " + p.value("name", "") + "=" + p.value("value", "");
      out.push_back(e);
    }
    return out;
  }

  eng::GameObject* screens = nullptr;
  eng::GameObject* mainScreen = nullptr;
};
