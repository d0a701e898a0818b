#pragma once
// The ads facade and its back-end over the desktop test network, in a world of their own. Frames
// are fixed steps of 1/60 s of real time; game time follows the time scale the adverts set.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/core/world.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "platform/ads/ads_manager.h"
#include "platform/ads/mediation_manager.h"
#include "sdk/mediation/mediation_sdk.h"

namespace adstest {

constexpr float DT = 1.0f / 60.0f;
namespace mediation = sdk::mediation;

class AdsTest : public ::testing::Test {
 protected:
  AdsTest() {
    eng::Time::Reset();
    world.CreateScene("Ads");
    mediation::Reset();
    platform::AdsManager::ResetStatics();
  }
  ~AdsTest() override {
    mediation::Reset();
    platform::AdsManager::ResetStatics();
    eng::Time::Reset();
    eng::AudioListener::SetVolume(1.0f);
  }

  // Builds the facade and the back-end with `_settings` and runs until the SDK is ready and both
  // full-screen adverts have loaded (when they can).
  void Boot(mediation::NetworkSettings _settings = {}) {
    mediation::Configure(_settings);
    {
      eng::BuildScope scope;
      eng::GameObject* go = eng::GameObject::Create("Ads");
      facade = go->AddComponent<platform::AdsManager>();
      facade->SetKeys("00000000000000b1", "00000000000000a1", "00000000000000c1", "");
      backEnd = go->AddComponent<platform::MediationManager>();
    }
    StepSeconds(0.2f + static_cast<float>(_settings.loadSeconds) + 0.1f);
  }

  void Step(int _frames = 1) {
    for (int i = 0; i < _frames; ++i) world.Step(DT);
  }
  void StepSeconds(float _seconds) { Step(static_cast<int>(std::ceil(_seconds / DT - 1e-3f))); }
  // Real seconds until the game clock has moved on by `_seconds` (stops early at 120 s real).
  void StepGameSeconds(double _seconds) {
    const double until = eng::Time::time + _seconds - 1e-6;
    for (int i = 0; i < 7200 && eng::Time::time < until; ++i) Step();
  }
  static mediation::AdKind OnScreen() { return mediation::FullScreen().kind; }
  // The player presses the advert's close button as soon as it wakes (or at once).
  void CloseWhenAllowed() {
    for (int i = 0; i < 600 && !mediation::FullScreen().canClose; ++i) Step();
    mediation::CloseFullScreen();
    Step(2);
  }

  eng::World world;
  platform::AdsManager* facade = nullptr;
  platform::MediationManager* backEnd = nullptr;
};

}  // namespace adstest
