#pragma once
// A bare world for the economy's components: an in-memory key store, an audio manager whose
// clips are long silent ones named after their role (so a test can list what played), the
// vibration switch on over a recording bridge, and fixed 1/60 s frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/audio_manager.h"
#include "core/haptics/recording_bridge.h"
#include "core/save_manager.h"
#include "core/vibrate_manager.h"
#include "core/vibration_android.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace economytest {

constexpr float DT = 1.0f / 60.0f;
using Lumo::Audio::AudioManager;
using Lumo::Save::SaveManager;

class EconomyWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Time::Reset();
    eng::Random::Seed(7);
    eng::Prefs::SetStore(&store);
    SaveManager::ResetRuntimeState();
    Lumo::Vibrate::VibrationAndroid::Reset();
    auto fake = std::make_unique<RecordingBridge>();
    bridge = fake.get();
    eng::AndroidBridge::Set(std::move(fake));
    world.CreateScene("Economy");
    eng::BuildScope scope;
    audio = eng::GameObject::Create("Audio")->AddComponent<AudioManager>();
    // Long clips: a one-shot stays listed in soundEffects for the whole test.
    audio->tapButton = Clip("tapButton");
    audio->actionNotPossible = Clip("actionNotPossible");
    audio->spentMoney = Clip("spentMoney");
    audio->spawnMoney = Clip("spawnMoney");
    audio->addCoin = Clip("addCoin");
    audio->notEnoughMoney = Clip("notEnoughMoney");
    eng::GameObject::Create("Vibrate")->AddComponent<Lumo::Vibrate::VibrateManager>();
  }
  void TearDown() override {
    Lumo::Vibrate::VibrationAndroid::Reset();
    eng::AndroidBridge::Set(nullptr);
    eng::Prefs::SetStore(nullptr);
    eng::Time::Reset();
  }

  static AudioManager::Clip Clip(const std::string& _name) {
    return eng::AudioClip::FromMono(_name, std::vector<float>(44100 * 30, 0.0f));
  }
  // Names of the one-shots played so far, in order.
  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    for (const auto& s : audio->soundEffects)
      if (s && s->GetClip()) out.push_back(s->GetClip()->Name());
    return out;
  }
  int PlayedCount(const std::string& _name) const {
    auto p = Played();
    return static_cast<int>(std::count(p.begin(), p.end(), _name));
  }
  // Vibrations sent to the plug-in (one-shots and patterns), in order.
  std::vector<std::string> Vibrations() const {
    std::vector<std::string> out;
    for (const auto& m : bridge->Methods())
      if (m.rfind("Vibrate", 0) == 0) out.push_back(m);
    return out;
  }
  void ForgetFeedback() {
    for (auto& s : audio->soundEffects)
      if (s) eng::Destroy(s.Get());
    audio->soundEffects.clear();
    bridge->calls.clear();
  }

  void Step(int _frames = 1) {
    for (int i = 0; i < _frames; ++i) world.Step(DT);
  }
  // Whole frames covering `_seconds` of game time.
  void StepSeconds(float _seconds) { Step(static_cast<int>(std::lround(_seconds / DT))); }
  bool Stored(const std::string& _key) const { return SaveManager::HasKey(_key); }

  eng::MemoryPrefsStore store;
  eng::World world;
  RecordingBridge* bridge = nullptr;
  AudioManager* audio = nullptr;
};

}  // namespace economytest
