// The synthesised catalogue: every key the game plays exists, and every clip is clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/sounds/game_sounds.h"
#include "content/sounds/sound_recipes.h"
#include "core/audio_manager.h"
#include "engine/audio/synth.h"

namespace {

using content::sounds::GameSounds;

std::vector<std::pair<std::string, Lumo::Audio::AudioManager::Clip>> EveryClip() {
  std::vector<std::pair<std::string, Lumo::Audio::AudioManager::Clip>> out;
  for (const auto& s : GameSounds().sounds) out.emplace_back(s.key, s.clip);
  for (const auto& g : GameSounds().groups)
    for (size_t i = 0; i < g.clips.size(); ++i) out.emplace_back(g.key + std::to_string(i), g.clips[i]);
  for (const auto& f : GameSounds().fixed) out.push_back(f);
  return out;
}

TEST(GameSounds, EveryKeyTheGamePlaysHasAClip) {
  std::set<std::string> named;
  for (const auto& s : GameSounds().sounds) named.insert(s.key);
  for (const char* key : {"start", "strike", "victory", "lose", "win", "nextArena", "key", "openChest", "newObject",
                          "human"})
    EXPECT_TRUE(named.count(key)) << key;
  for (const char* group : {"hit", "touch"}) {
    auto it = std::find_if(GameSounds().groups.begin(), GameSounds().groups.end(),
                           [&](const auto& g) { return g.key == group; });
    ASSERT_NE(it, GameSounds().groups.end()) << group;
    EXPECT_GE(it->clips.size(), 3u);
  }
  EXPECT_EQ(GameSounds().fixed.size(), 6u);
}

TEST(GameSounds, EveryClipIsShortAudibleAndPeaksAtMinusThreeDecibels) {
  for (const auto& [key, clip] : EveryClip()) {
    SCOPED_TRACE(key);
    ASSERT_NE(clip, nullptr);
    const auto& s = clip->Samples();
    EXPECT_LE(eng::synth::Peak(s), eng::synth::DbToAmplitude(-3.0f) + 1e-4f);
    EXPECT_GE(eng::synth::Peak(s), eng::synth::DbToAmplitude(-3.5f));
    EXPECT_GT(eng::synth::AmplitudeToDb(eng::synth::Rms(s)), -30.0f);
    EXPECT_GE(clip->Length(), 0.05f);
    EXPECT_LE(clip->Length(), 1.5f);
    for (float v : s) ASSERT_TRUE(std::isfinite(v));
  }
}

TEST(GameSounds, OneShotsStartAndEndWithoutAClick) {
  for (const auto& [key, clip] : EveryClip()) {
    if (key == "human") continue;
    SCOPED_TRACE(key);
    const auto& s = clip->Samples();
    EXPECT_LT(std::fabs(s.front()), 0.01f);
    EXPECT_LT(std::fabs(s.back()), 0.01f);
  }
}

TEST(GameSounds, TheHumanLoopJoinsSmoothly) {
  auto it = std::find_if(GameSounds().sounds.begin(), GameSounds().sounds.end(),
                         [](const auto& s) { return s.key == "human"; });
  const auto& s = it->clip->Samples();
  // The step across the seam is no larger than the steps inside the loop.
  float largestStep = 0.0f;
  for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
  EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
}

TEST(GameSounds, NoTwoClipsSoundTheSame) {
  auto clips = EveryClip();
  for (size_t a = 0; a < clips.size(); ++a)
    for (size_t b = a + 1; b < clips.size(); ++b)
      EXPECT_NE(clips[a].second->Samples(), clips[b].second->Samples()) << clips[a].first << " " << clips[b].first;
}

TEST(GameSounds, TheManagerGetsTheWholeCatalogue) {
  Lumo::Audio::AudioManager manager;
  content::sounds::AssignGameSounds(manager);
  EXPECT_EQ(manager.sounds.size(), GameSounds().sounds.size());
  EXPECT_EQ(manager.groups.size(), GameSounds().groups.size());
  for (auto clip : {manager.tapButton, manager.actionNotPossible, manager.spentMoney, manager.spawnMoney,
                    manager.addCoin, manager.notEnoughMoney})
    EXPECT_NE(clip, nullptr);
}

}  // namespace
