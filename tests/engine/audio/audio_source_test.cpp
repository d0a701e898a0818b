/*
 * Plays clips through an audio source in a headless world and reads the source's state between
 * world steps. Playback advances by the frame length handed to each step, so ends and positions
 * fall on countable frames and no test waits for a wall clock. Most tests share a fixture that
 * builds the world, the audio system and one source, then set a clip, play it, step some frames
 * and check IsPlaying and GetTime. The remaining ones cover a world built without an audio system,
 * the listener's global volume and the sample layout of clips.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/time/routine.h"
#include "engine/time/time.h"

namespace {
constexpr float DT = 1.0f / 60.0f;

// The tone itself does not matter to the tests; only its length in seconds does.
std::shared_ptr<eng::AudioClip> ClipOf(float _seconds) {
  return eng::AudioClip::FromMono("tone", eng::synth::Tone(eng::synth::Waveform::SINE, 440.0f, _seconds));
}

// Headless: the same clock as with a device, and nothing touches SDL.
struct AudioSourceTest : ::testing::Test {
  // Members initialise in declaration order, so the world must stay first: AddSystem is called on
  // it, and GameObject::Create takes no world argument and needs one to exist already. The
  // pointers below do not own what they point to.
  eng::World world;
  eng::AudioSystem* system = world.AddSystem(std::make_unique<eng::AudioSystem>(true), eng::AudioSystem::ORDER);
  eng::GameObject* object = eng::GameObject::Create("Speaker");
  eng::AudioSource* source = object->AddComponent<eng::AudioSource>();

  void Steps(int _frames, float _dt = DT) {
    for (int i = 0; i < _frames; ++i) world.Step(_dt);
  }
};

TEST_F(AudioSourceTest, HeadlessSystemIsSilent) {
  EXPECT_EQ(system->Output(), eng::AudioOutput::SILENT);
  EXPECT_EQ(system->DriverName(), "");
}

struct LengthCase {
  const char* label;
  float clipSeconds;
  float dt;
  int framesToEnd;  // first frame count after which the sound is over
};

class ClipLengthTest : public AudioSourceTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(ClipLengthTest, OneShotEndsAtTheClipLength) {
  const LengthCase& c = GetParam();
  source->SetClip(ClipOf(c.clipSeconds));
  // A clip holds a whole number of samples, so its length may miss the requested seconds by up to
  // one sample.
  EXPECT_NEAR(source->ClipLength(), c.clipSeconds, 1.0f / eng::AudioClip::SAMPLE_RATE);
  source->Play();
  // Stops one frame short of the end. For 0.5 s at 60 fps that is 29 steps, or 0.483 s, and the
  // sound still plays; the 30th step reaches 0.5 s and ends it. The uneven case needs 7.5 frames
  // of 1/30 s, so it ends on the 8th. The shortest case takes no steps here and ends on its first.
  Steps(c.framesToEnd - 1, c.dt);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->GetTime(), (c.framesToEnd - 1) * c.dt, 1e-4f);
  Steps(1, c.dt);
  EXPECT_FALSE(source->IsPlaying());
  // A sound that runs out rewinds to 0 by itself, just as Stop does, and leaves the system's
  // playing count.
  EXPECT_FLOAT_EQ(source->GetTime(), 0.0f);
  EXPECT_EQ(system->PlayingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClipLengthTest,
                         ::testing::Values(LengthCase{"half_second_60fps", 0.5f, 1.0f / 60, 30},
                                           LengthCase{"one_second_60fps", 1.0f, 1.0f / 60, 60},
                                           LengthCase{"uneven_30fps", 0.25f, 1.0f / 30, 8},
                                           LengthCase{"shorter_than_a_frame", 0.005f, 1.0f / 60, 1}),
                         [](const auto& _info) { return std::string(_info.param.label); });

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWraps) {
  source->SetClip(ClipOf(0.5f));
  source->loop = true;
  source->Play();
  Steps(75);  // 1.25 s
  EXPECT_TRUE(source->IsPlaying());
  // 1.25 s is two full passes of 0.5 s plus 0.25 s into the third.
  EXPECT_NEAR(source->GetTime(), 0.25f, 1e-4f);
  source->loop = false;  // the current pass finishes, then it stops
  // From 0.25 s, 14 steps reach 0.483 s; the 15th reaches the clip's end, where the cleared loop
  // flag takes effect.
  Steps(14);
  EXPECT_TRUE(source->IsPlaying());
  Steps(1);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PauseKeepsThePosition) {
  source->SetClip(ClipOf(1.0f));
  source->Play();
  Steps(12);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->IsPaused());
  Steps(120);  // far past the clip's end
  // The 12 steps before the pause give 0.2 s; the 120 paused ones add nothing.
  EXPECT_NEAR(source->GetTime(), 0.2f, 1e-4f);
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  Steps(6);
  EXPECT_NEAR(source->GetTime(), 0.3f, 1e-4f);
  // 18 frames have played so far, so 41 more make 59 and the next one completes the 60 frames of
  // the 1 s clip.
  Steps(41);
  EXPECT_TRUE(source->IsPlaying());
  Steps(1);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PausingAStoppedSourceHoldsItForUnPause) {
  source->SetClip(ClipOf(1.0f));
  source->loop = true;
  source->Pause();  // music registered while the music switch is off
  EXPECT_TRUE(source->IsPaused());
  EXPECT_FALSE(source->IsPlaying());
  Steps(10);
  EXPECT_FLOAT_EQ(source->GetTime(), 0.0f);
  source->UnPause();
  // Only the 6 steps after UnPause count, giving 0.1 s; the 10 steps spent on hold do not.
  Steps(6);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->GetTime(), 0.1f, 1e-4f);
}

TEST_F(AudioSourceTest, PlayRestartsAndStopRewinds) {
  source->SetClip(ClipOf(1.0f));
  source->Play();
  Steps(30);
  source->Play();
  EXPECT_FLOAT_EQ(source->GetTime(), 0.0f);
  Steps(6);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->GetTime(), 0.0f);
  source->SetTime(0.9f);
  source->Play();
  EXPECT_FLOAT_EQ(source->GetTime(), 0.0f) << "Play always starts from the beginning";
}

TEST_F(AudioSourceTest, MutedSourceKeepsTime) {
  source->SetClip(ClipOf(0.5f));
  source->mute = true;
  source->Play();
  // Muting silences the output but not the clock: 15 muted and 15 audible steps together use up
  // the 0.5 s clip.
  Steps(15);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->GetTime(), 0.25f, 1e-4f);
  source->mute = false;
  Steps(15);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, RealTimeDrivesPlaybackNotGameTime) {
  source->SetClip(ClipOf(0.5f));
  source->Play();
  eng::Time::timeScale = 0.0f;  // an interstitial advert pauses the game, not its sounds
  // 30 steps of real time cover the 0.5 s clip even though scaled game time stands still.
  Steps(30);
  EXPECT_FALSE(source->IsPlaying());
}

// A caller that waits the clip's length (plus a margin) in real time finds the sound over: the
// audio manager destroys its one-shot sources this way.
struct Waiter : eng::Component {
  eng::AudioSource* source = nullptr;
  bool sawEnd = false;
  eng::Routine Wait(float _seconds) {
    // RealSeconds ignores the time scale, which the test sets to 0; a wait in game time would not
    // finish there.
    co_await eng::RealSeconds(_seconds);
    sawEnd = !source->IsPlaying();
  }
};

TEST_F(AudioSourceTest, WaitingTheClipLengthInRealTimeSeesItEnd) {
  auto* waiter = object->AddComponent<Waiter>();
  waiter->source = source;
  source->SetClip(ClipOf(0.3f));
  eng::Time::timeScale = 0.0f;
  source->Play();
  waiter->StartCoroutine(waiter->Wait(source->ClipLength() + 0.05f));
  // The clip ends after 18 frames and the 0.35 s wait after about 21, so 30 steps leave room for
  // both.
  Steps(30);
  EXPECT_TRUE(waiter->sawEnd);
}

TEST_F(AudioSourceTest, DestroyAndDeactivationStopAtOnce) {
  source->SetClip(ClipOf(1.0f));
  source->loop = true;
  source->Play();
  Steps(2);
  object->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  object->SetActive(true);
  // Played again by hand, so that the Destroy below acts on a sounding source.
  source->Play();
  Steps(2);
  eng::Destroy(object);
  EXPECT_FALSE(source->IsPlaying()) << "silent from the Destroy call, not from the frame's end";
  Steps(1);
  EXPECT_EQ(system->PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenBuilt) {
  eng::AudioSource* built = nullptr;
  {
    // The scope holds back waking until it closes, so the clip and playOnAwake are set by the time
    // the source wakes. No world step is needed before the check.
    eng::BuildScope scope;
    built = eng::GameObject::Create("Music")->AddComponent<eng::AudioSource>();
    built->SetClip(ClipOf(1.0f));
    built->playOnAwake = true;
  }
  EXPECT_TRUE(built->IsPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStops) {
  source->SetClip(ClipOf(1.0f));
  source->Play();
  source->SetClip(ClipOf(2.0f));
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->ClipLength(), 2.0f);
}

TEST(AudioSourceWithoutSystem, FirstPlayAddsASilentSystem) {
  eng::World world;
  auto* source = eng::GameObject::Create("Speaker")->AddComponent<eng::AudioSource>();
  source->SetClip(ClipOf(0.1f));
  // No system was added to this world, so Play itself has to create one. The 6 steps below then
  // cover the 0.1 s clip.
  source->Play();
  ASSERT_NE(world.GetSystem<eng::AudioSystem>(), nullptr);
  EXPECT_EQ(world.GetSystem<eng::AudioSystem>()->Output(), eng::AudioOutput::SILENT);
  for (int i = 0; i < 6; ++i) world.Step(DT);
  EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioListener, ClampsAndRefusesNonFiniteVolumes) {
  struct Case {
    float set;
    float expected;
  };
  eng::LogCapture log;
  // The order matters: nan is refused and the earlier volume stays, which is the 0 left by the -1
  // case. The 0.25 after it shows that valid values are still accepted.
  for (Case c : {Case{0.5f, 0.5f}, Case{0.0f, 0.0f}, Case{2.0f, 1.0f}, Case{-1.0f, 0.0f},
                 Case{std::nanf(""), 0.0f}, Case{0.25f, 0.25f}}) {
    eng::AudioListener::SetVolume(c.set);
    EXPECT_FLOAT_EQ(eng::AudioListener::GetVolume(), c.expected) << "after SetVolume(" << c.set << ")";
  }
  EXPECT_TRUE(log.Contains("AUDIO: global volume nan refused"));
  // The volume is global to the process, so full volume is put back for later tests.
  eng::AudioListener::SetVolume(1.0f);
}

TEST(AudioClip, MonoAndStereoLayouts) {
  eng::LogCapture log;
  // The nan sample is replaced by 0 and counted in the log, not dropped, so the clip keeps 3
  // frames. StereoSamples repeats each mono sample for left and right.
  auto mono = eng::AudioClip::FromMono("m", {0.1f, 0.2f, std::nanf("")});
  EXPECT_EQ(mono->Channels(), 1);
  EXPECT_EQ(mono->Frames(), 3u);
  EXPECT_EQ(mono->StereoSamples(), (std::vector<float>{0.1f, 0.1f, 0.2f, 0.2f, 0.0f, 0.0f}));
  EXPECT_TRUE(log.Contains("1 samples were not finite"));

  // Interleaved stereo needs two values per frame; the third value has no partner and is left out.
  auto odd = eng::AudioClip::FromStereo("s", std::vector<float>{0.1f, 0.2f, 0.3f});
  EXPECT_EQ(odd->Frames(), 1u);
  // Separate channels are interleaved left first, and the shorter right one is filled up with 0.
  auto split = eng::AudioClip::FromStereo("lr", {1.0f, 2.0f}, {3.0f});
  EXPECT_EQ(split->Samples(), (std::vector<float>{1.0f, 3.0f, 2.0f, 0.0f}));
  EXPECT_FLOAT_EQ(eng::AudioClip::FromMono("second", std::vector<float>(44100))->Length(), 1.0f);
}

}  // namespace
