// The background music: a quiet seamless loop that the Music switch pauses and resumes.
#include <gtest/gtest.h>

#include <cmath>

#include "content/sounds/background_music.h"
#include "content/sounds/music_recipe.h"
#include "core/audio_manager.h"
#include "core/save_manager.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/time/time.h"

namespace {
using content::sounds::BackgroundMusic;
using Lumo::Audio::AudioManager;
namespace synth = eng::synth;

TEST(MusicRecipe, AQuietLoopThatRunsOnWithoutASeamOrAGap) {
  synth::Signal loop = content::sounds::BackgroundMusicLoop();
  ASSERT_EQ(loop.size(), synth::SampleCount(content::sounds::MUSIC_LOOP_SECONDS));
  EXPECT_NEAR(synth::AmplitudeToDb(synth::Peak(loop)), content::sounds::MUSIC_PEAK_DBFS, 0.01f);
  // The seam: the step from the last sample to the first is no larger than steps inside the loop.
  float largestStep = 0.0f;
  for (size_t i = 1; i < loop.size(); ++i) largestStep = std::max(largestStep, std::fabs(loop[i] - loop[i - 1]));
  EXPECT_LE(std::fabs(loop.front() - loop.back()), largestStep);
  // Music, not a few notes: every quarter second of it sounds.
  const size_t quarter = synth::SampleCount(0.25f);
  for (size_t at = 0; at + quarter <= loop.size(); at += quarter)
    EXPECT_GT(synth::Rms(loop.data() + at, quarter), 0.1f * synth::Peak(loop)) << "at " << at;
}

class Music : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Time::Reset();
    eng::Prefs::SetStore(&store);
    Lumo::Save::SaveManager::ResetRuntimeState();
    world.CreateScene("Test");
    eng::BuildScope scope;
    auto* object = eng::GameObject::Create("Audio");
    audio = object->AddComponent<AudioManager>();
    music = object->AddComponent<BackgroundMusic>();
    music->audio = audio;
    music->onlyWhenHeard = false;  // this world has no sound output
  }
  void TearDown() override { eng::Prefs::SetStore(nullptr); }
  void Seconds(float _s) {
    for (int i = 0; i < static_cast<int>(std::lround(_s * 60.0f)); ++i) world.Step(1.0f / 60.0f);
  }
  eng::AudioSource* Loop() {
    auto it = audio->musicEffects.find(BackgroundMusic::KEY);
    return it == audio->musicEffects.end() ? nullptr : it->second.Get();
  }

  eng::MemoryPrefsStore store;
  eng::World world;
  AudioManager* audio = nullptr;
  BackgroundMusic* music = nullptr;
};

TEST_F(Music, StartsAfterItsDelayAsALoopTheMusicSwitchPausesAndResumes) {
  Seconds(0.5f);
  EXPECT_EQ(Loop(), nullptr);
  Seconds(0.6f);
  ASSERT_NE(Loop(), nullptr);
  EXPECT_TRUE(Loop()->loop);
  EXPECT_TRUE(Loop()->IsPlaying());
  AudioManager::ActivateMusic(false);
  Seconds(0.1f);
  EXPECT_FALSE(Loop()->IsPlaying());
  AudioManager::ActivateMusic(true);
  Seconds(0.1f);
  EXPECT_TRUE(Loop()->IsPlaying());
  // It keeps going past the end of the clip.
  Seconds(content::sounds::MUSIC_LOOP_SECONDS + 0.5f);
  EXPECT_TRUE(Loop()->IsPlaying());
}

TEST_F(Music, WithMusicOffAtStartItWaitsPausedUntilSwitchedOn) {
  AudioManager::ActivateMusic(false);
  Seconds(1.2f);
  ASSERT_NE(Loop(), nullptr);
  EXPECT_FALSE(Loop()->IsPlaying());
  AudioManager::ActivateMusic(true);
  Seconds(0.1f);
  EXPECT_TRUE(Loop()->IsPlaying());
}

TEST_F(Music, ARunNobodyHearsNeverMakesTheLoop) {
  music->onlyWhenHeard = true;
  Seconds(1.5f);
  EXPECT_FALSE(music->Started());
  EXPECT_EQ(Loop(), nullptr);
}

}  // namespace
