// The synthesised catalogue: every key the game plays exists, and every clip is clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/sounds/game_sounds.h"
#include "content/sounds/sound_recipes.h"
#include "core/audio_manager.h"
#include "engine/audio/audio_clip.h"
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

// Played again and again, the music loop must not tick at its seam: across it the wave goes on as
// it does just before and after (its step and its bend no larger than nearby), and the level
// does not jump between the end and the start.
TEST(GameSounds, TheHumanLoopJoinsSmoothly) {
  auto it = std::find_if(GameSounds().sounds.begin(), GameSounds().sounds.end(),
                         [](const auto& s) { return s.key == "human"; });
  ASSERT_NE(it, GameSounds().sounds.end());
  const auto& s = it->clip->Samples();
  ASSERT_EQ(it->clip->Channels(), 1);
  const size_t near = eng::AudioClip::SAMPLE_RATE / 100;  // 10 ms either side
  ASSERT_GT(s.size(), 10 * near);
  // The loop played twice over, around the seam: the end's last samples, then the start's first.
  std::vector<float> seam(s.end() - static_cast<std::ptrdiff_t>(near), s.end());
  seam.insert(seam.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(near));
  auto step = [&](size_t _i) { return std::fabs(seam[_i] - seam[_i - 1]); };
  auto bend = [&](size_t _i) { return std::fabs(seam[_i + 1] - 2.0f * seam[_i] + seam[_i - 1]); };
  float largestStep = 0.0f, largestBend = 0.0f;
  for (size_t i = 1; i + 1 < seam.size(); ++i) {
    if (i == near || i == near - 1) continue;  // the seam itself
    largestStep = std::max(largestStep, step(i));
    largestBend = std::max(largestBend, bend(i));
  }
  EXPECT_LE(step(near), largestStep) << "a jump across the seam";
  EXPECT_LE(bend(near - 1), largestBend * 1.5f) << "a kink at the seam";
  EXPECT_LE(bend(near), largestBend * 1.5f) << "a kink at the seam";
  const size_t window = 5 * near;  // 50 ms
  const std::vector<float> end(s.end() - static_cast<std::ptrdiff_t>(window), s.end());
  const std::vector<float> start(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(window));
  EXPECT_NEAR(eng::synth::AmplitudeToDb(eng::synth::Rms(end)), eng::synth::AmplitudeToDb(eng::synth::Rms(start)), 3.0f)
      << "the level jumps at the seam";
}

// Two clips sound the same when one is nearly the other: the difference of their waves (the
// shorter one padded with silence) must carry a good part of the louder one's energy, not one
// sample's worth.
TEST(GameSounds, NoTwoClipsSoundTheSame) {
  auto clips = EveryClip();
  for (size_t a = 0; a < clips.size(); ++a)
    for (size_t b = a + 1; b < clips.size(); ++b) {
      const auto& x = clips[a].second->Samples();
      const auto& y = clips[b].second->Samples();
      std::vector<float> difference(std::max(x.size(), y.size()), 0.0f);
      for (size_t i = 0; i < difference.size(); ++i)
        difference[i] = (i < x.size() ? x[i] : 0.0f) - (i < y.size() ? y[i] : 0.0f);
      const float louder = std::max(eng::synth::Rms(x), eng::synth::Rms(y));
      EXPECT_GT(eng::synth::Rms(difference), 0.3f * louder) << clips[a].first << " and " << clips[b].first;
    }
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
