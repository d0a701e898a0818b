// The audio manager: clip lookup, one-shots and their clean-up, loops by key, the two switches.
#include <gtest/gtest.h>

#include <set>

#include "core/audio_manager.h"
#include "core/save_manager.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/time/time.h"

namespace {

using Lumo::Audio::AudioManager;
using Clip = AudioManager::Clip;

// A clip of zeros whose length is all that matters: 0.5 s becomes 22050 samples. Tests of timing
// rely on these lengths.
Clip Silent(const std::string& _name, float _seconds) {
  return eng::AudioClip::FromMono(_name, std::vector<float>(static_cast<size_t>(_seconds * 44100), 0.0f));
}

// Gives each test an in-memory preference store, a reset clock and an empty scene. The manager is
// built by the test itself, because some tests must store a switch value before it exists.
class Audio : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Time::Reset();
    // The store is set before the save manager's state is reset, so whatever is read afterwards
    // comes from this test's store and not from the one before.
    eng::Prefs::SetStore(&store);
    Lumo::Save::SaveManager::ResetRuntimeState();
    world.CreateScene("Test");
  }
  // The store is a member of the fixture, so the static pointer to it is cleared before it is
  // destroyed.
  void TearDown() override { eng::Prefs::SetStore(nullptr); }

  // The scene's manager: "start" and "human" named, group "hit" with three members.
  AudioManager* Build() {
    // The tests reach this manager through AudioManager's static calls, and use the returned
    // object only to look at or change its lists.
    eng::BuildScope scope;
    manager = eng::GameObject::Create("Audio")->AddComponent<AudioManager>();
    manager->sounds = {{"start", start}, {"human", human}};
    manager->groups = {{"hit", {hit[0], hit[1], hit[2]}}};
    manager->tapButton = tap;
    return manager;
  }
  void Step(int _frames = 1) {
    for (int i = 0; i < _frames; ++i) world.Step(1.0f / 60);
  }

  eng::MemoryPrefsStore store;
  eng::World world;
  AudioManager* manager = nullptr;
  Clip start = Silent("start", 0.5f);
  Clip human = Silent("human", 1.0f);
  Clip hit[3] = {Silent("hit0", 0.1f), Silent("hit1", 0.1f), Silent("hit2", 0.1f)};
  Clip tap = Silent("tap", 0.05f);
};

TEST_F(Audio, AFreshInstallHasBothSwitchesOn) {
  Build();
  EXPECT_TRUE(AudioManager::GetStateSound());
  EXPECT_TRUE(AudioManager::GetStateMusic());
}

TEST_F(Audio, TheSwitchesAreStoredAsOneOrZero) {
  Build();
  AudioManager::ActivateSound(false);
  AudioManager::ActivateMusic(false);
  // The fallback of -1 tells a stored 0 apart from a value that was never written.
  EXPECT_EQ(store.GetInt("Sound", -1), 0);
  EXPECT_EQ(store.GetInt("Music", -1), 0);
  AudioManager::ActivateSound(true);
  EXPECT_EQ(store.GetInt("Sound", -1), 1);
}

TEST_F(Audio, AMutedOneShotStillCallsBackAtItsLengthPlusATailOfRealTime) {
  store.SetInt("Sound", 0);
  Build();
  int calls = 0;
  // Held by Ref rather than by a plain pointer, because the source is destroyed during the test
  // and a Ref then compares equal to null.
  eng::Ref<eng::AudioSource> source = AudioManager::Play("start", [&] { ++calls; });
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->mute);
  EXPECT_TRUE(source->IsPlaying());

  eng::Time::timeScale = 0.0f;  // a paused game clock does not hold the clean-up back
  // 15 frames are 0.25 s, half of the clip, so the source is still playing when the sound is
  // switched on.
  Step(15);
  AudioManager::ActivateSound(true);  // unmutes what is still playing
  EXPECT_FALSE(source->mute);
  Step(17);  // 0.533 s: the clip is over, the tail is not
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(manager->soundEffects.size(), 1u);
  // 34 frames in all make 0.567 s, past the 0.5 s clip and its tail of 0.05 s.
  Step(2);  // past 0.55 s
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(source, nullptr);
  EXPECT_TRUE(manager->soundEffects.empty());
  // Another second shows that the callback does not fire again.
  Step(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(Audio, EveryPlayMakesItsOwnSource) {
  Build();
  eng::AudioSource* a = AudioManager::Play("start");
  eng::AudioSource* b = AudioManager::Play(tap);
  // A group member is picked by an index from zero, so 2 is the last of the three.
  eng::AudioSource* c = AudioManager::Play("hit", 2, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(b->GetClip(), tap);
  EXPECT_EQ(c->GetClip(), hit[2]);
  EXPECT_EQ(manager->soundEffects.size(), 3u);
  EXPECT_EQ(a->gameObject, manager->gameObject);  // the manager owns its sources
}

TEST_F(Audio, AKeyWithoutAClipPlaysNothingAndNeverCallsBack) {
  Build();
  int calls = 0;
  EXPECT_EQ(AudioManager::Play("missing", [&] { ++calls; }), nullptr);
  EXPECT_EQ(AudioManager::Play(Clip{}, [&] { ++calls; }), nullptr);
  // Index 3 is one past the end of the group and must give null, like an unknown key or an empty
  // clip.
  EXPECT_EQ(AudioManager::Play("hit", 3, [&] { ++calls; }), nullptr);
  // Two seconds, longer than any clip here, so a callback that was merely late would show up.
  Step(120);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(manager->soundEffects.empty());
}

TEST_F(Audio, ANamedSoundShadowsTheGroupMemberOfTheSameKey) {
  Build();
  Clip named = Silent("named hit1", 0.1f);
  manager->sounds.push_back({"hit1", named});
  // A member's key is the group's key followed by its index, and named sounds are searched first,
  // so "hit1" finds the new clip before the group's second member.
  EXPECT_EQ(AudioManager::Play("hit1")->GetClip(), named);

  std::set<eng::AudioClip*> played;
  // Fixed seeds make the run repeatable, and 40 of them bring up all three members. The random
  // pick goes through the same lookup, so the named clip takes the place of hit[1].
  for (uint64_t seed = 0; seed < 40; ++seed) {
    eng::Random::Seed(seed);
    played.insert(AudioManager::PlayRandom("hit")->GetClip().get());
  }
  EXPECT_EQ(played, (std::set<eng::AudioClip*>{hit[0].get(), named.get(), hit[2].get()}));
}

TEST_F(Audio, WithoutGroupsARandomPlayFallsBackToMemberZero) {
  Build();
  manager->groups.clear();
  EXPECT_EQ(AudioManager::GetSizeSoundsGroup("hit"), 0);
  // With no group the pick falls to index 0, which means the key "hit0". That finds nothing until
  // a sound of that name is added below.
  EXPECT_EQ(AudioManager::PlayRandom("hit"), nullptr);
  Clip zero = Silent("hit0 named", 0.1f);
  manager->sounds.push_back({"hit0", zero});
  EXPECT_EQ(AudioManager::PlayRandom("hit")->GetClip(), zero);
}

TEST_F(Audio, GroupSizesCountTheFirstGroupOfAKey) {
  Build();
  manager->groups.push_back({"hit", {tap}});
  manager->groups.push_back({"touch", {tap, tap}});
  // The second group under "hit" is neither added nor preferred: the size is 3, not 4 or 1. Keys
  // also match by case, so "Hit" has no members.
  EXPECT_EQ(AudioManager::GetSizeSoundsGroup("hit"), 3);
  EXPECT_EQ(AudioManager::GetSizeSoundsGroup("touch"), 2);
  EXPECT_EQ(AudioManager::GetSizeSoundsGroup("Hit"), 0);
}

TEST_F(Audio, WithMusicOffALoopWaitsPausedUntilTheSwitchStartsIt) {
  store.SetInt("Music", 0);
  Build();
  eng::Ref<eng::AudioSource> loop = AudioManager::PlayLoop("human");
  ASSERT_NE(loop, nullptr);
  EXPECT_TRUE(loop->loop);
  // The source is created and registered even with music off. If it were skipped, switching music
  // on would have nothing to start.
  EXPECT_TRUE(loop->IsPaused());
  EXPECT_EQ(manager->musicEffects.at("human"), loop);
  AudioManager::ActivateMusic(true);
  EXPECT_TRUE(loop->IsPlaying());
  Step(120);  // loops run on past their clip's length
  EXPECT_TRUE(loop->IsPlaying());
  AudioManager::ActivateMusic(false);
  EXPECT_TRUE(loop->IsPaused());
}

TEST_F(Audio, ALoopKeyHoldsOneLoop) {
  Build();
  eng::Ref<eng::AudioSource> first = AudioManager::PlayLoop("human");
  eng::Ref<eng::AudioSource> second = AudioManager::PlayLoop("human");
  // The replaced source is checked after a step, which gives its destruction time to take effect.
  Step();
  EXPECT_EQ(first, nullptr);
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(manager->musicEffects.size(), 1u);
  EXPECT_EQ(manager->gameObject->GetComponents<eng::AudioSource>().size(), 1u);

  AudioManager::DeleteMusic("human");
  AudioManager::DeleteMusic("human");  // twice: the second finds nothing
  Step();
  EXPECT_EQ(second, nullptr);
  EXPECT_TRUE(manager->musicEffects.empty());
}

TEST_F(Audio, ARandomLoopIsKeyedByItsMemberSoTheGroupKeyDoesNotDeleteIt) {
  Build();
  eng::Random::Seed(3);
  eng::Ref<eng::AudioSource> loop = AudioManager::PlayLoopRandom("hit");
  ASSERT_NE(loop, nullptr);
  ASSERT_EQ(manager->musicEffects.size(), 1u);
  // The key holds the member that was drawn, such as "hit1". Whoever wants to stop a random loop
  // needs this full key, as deletion matches the whole key and not its start.
  const std::string memberKey = manager->musicEffects.begin()->first;
  EXPECT_EQ(memberKey.substr(0, 3), "hit");
  EXPECT_EQ(manager->musicEffects.count("hit"), 0u);

  AudioManager::DeleteMusic("hit");
  Step();
  EXPECT_NE(loop, nullptr);
  EXPECT_TRUE(loop->IsPlaying());
  AudioManager::DeleteMusic(memberKey);
  Step();
  EXPECT_EQ(loop, nullptr);
}

TEST_F(Audio, ALoopWithoutAClipStillDeletesTheOldOne) {
  Build();
  eng::Ref<eng::AudioSource> old = AudioManager::PlayLoop("human");
  manager->sounds.clear();
  // The old loop goes even though no new one can start, so a missing clip leaves silence and not
  // the previous music.
  EXPECT_EQ(AudioManager::PlayLoop("human"), nullptr);
  Step();
  EXPECT_EQ(old, nullptr);
  EXPECT_TRUE(manager->musicEffects.empty());
}

TEST_F(Audio, SwapMusicReplacesOneLoopWithAnother) {
  Build();
  AudioManager::PlayLoop("human");
  // SPECIFIC plays the second key as it stands, and the first key's loop is gone as soon as the
  // call returns.
  eng::AudioSource* specific = AudioManager::SwapMusic("human", "start", AudioManager::EnTypePlay::SPECIFIC);
  EXPECT_EQ(specific->GetClip(), start);
  EXPECT_EQ(manager->musicEffects.count("human"), 0u);
  // The cast value 5 ends in the random pick, as the member key starting with "hit" shows below.
  eng::AudioSource* random = AudioManager::SwapMusic("start", "hit", static_cast<AudioManager::EnTypePlay>(5));
  ASSERT_NE(random, nullptr);
  EXPECT_EQ(manager->musicEffects.size(), 1u);
  EXPECT_EQ(manager->musicEffects.begin()->first.substr(0, 3), "hit");
}

}  // namespace
