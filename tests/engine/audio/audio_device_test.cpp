// The mixer with a real SDL driver: "disk" writes the mixed stream (44100 Hz, stereo, float) to
// a file, which these tests measure. Each case opens its own device and file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  // Only the pointer to the name is kept, for use in the destructor, so pass a literal or
  // something that outlives the object.
  ScopedEnv(const char* _name, const std::string& _value) : name(_name) {
    if (const char* old = std::getenv(_name)) previous = old;
    setenv(_name, _value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (previous.empty())
      unsetenv(name);
    else
      setenv(name, previous.c_str(), 1);
  }

 private:
  const char* name;
  std::string previous;
};

std::vector<float> ReadFloats(const std::string& _path) {
  std::ifstream in(_path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The division drops a trailing partial sample. The bytes are copied rather than cast in place,
  // so alignment does not matter.
  std::vector<float> out(bytes.size() / sizeof(float));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
  return out;
}

// The expected peak is the tone's amplitude of 0.8 times the source volume times the global
// volume, or 0 when muted: 0.8 * 0.5 * 1.0 gives 0.4.
struct MixCase {
  const char* label;
  float volume;
  float global;
  bool mute;
  float expectedPeak;
};

class DiskMixTest : public ::testing::TestWithParam<MixCase> {};

TEST_P(DiskMixTest, LevelsReachTheDevice) {
  const MixCase& c = GetParam();
  // Label and pid make the name unique, so neither another case nor a parallel run writes into the
  // same file.
  std::string file = (std::filesystem::temp_directory_path() /
                      ("ricochet_mix_" + std::string(c.label) + "_" + std::to_string(getpid()) + ".raw"))
                         .string();
  std::vector<float> written;
  {
    // Both variables must be set before the AudioSystem is built, because SDL reads them when it
    // opens the driver. Declared before the world, they are also restored only after the world has
    // closed the device.
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv out("SDL_DISKAUDIOFILE", file);
    eng::World world;
    auto* system = world.AddSystem(std::make_unique<eng::AudioSystem>(false), eng::AudioSystem::ORDER);
    // An assertion rather than an expectation: with any other output there would be no file to
    // measure.
    ASSERT_EQ(system->Output(), eng::AudioOutput::DEVICE);
    ASSERT_EQ(system->DriverName(), "disk");

    auto* source = eng::GameObject::Create("Speaker")->AddComponent<eng::AudioSource>();
    source->SetClip(eng::AudioClip::FromMono("a", eng::synth::Tone(eng::synth::Waveform::SINE, 441.0f, 0.5f, 0.8f)));
    source->loop = true;
    source->volume = c.volume;
    source->mute = c.mute;
    // The listener volume is static and outlives this world, which is why it is set back to 1 once
    // the block has closed.
    eng::AudioListener::SetVolume(c.global);
    source->Play();
    // The disk driver consumes the stream in real time; give it a few buffers.
    for (int i = 0; i < 20; ++i) {
      // Each step moves the game clock by 1/60 s while the sleep gives the driver's own thread
      // real time to write, about 300 ms over the 20 rounds. Without the sleep the loop would end
      // before enough was written.
      world.Step(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    EXPECT_TRUE(source->IsPlaying());
  }  // the world closes the device and the file
  eng::AudioListener::SetVolume(1.0f);
  written = ReadFloats(file);
  std::filesystem::remove(file);
  // The vector counts floats, two to a stereo frame, so this asks for more than one full device
  // buffer. It keeps the muted cases from passing on an empty file.
  ASSERT_GT(written.size(), 2u * eng::AudioSystem::DEVICE_BUFFER_FRAMES);
  EXPECT_NEAR(eng::synth::Peak(written), c.expectedPeak, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, DiskMixTest,
                         ::testing::Values(MixCase{"full", 1.0f, 1.0f, false, 0.8f},
                                           MixCase{"source_half", 0.5f, 1.0f, false, 0.4f},
                                           MixCase{"global_half", 1.0f, 0.5f, false, 0.4f},
                                           MixCase{"muted", 1.0f, 1.0f, true, 0.0f},
                                           MixCase{"global_zero", 1.0f, 0.0f, false, 0.0f}),
                         [](const auto& _info) { return std::string(_info.param.label); });

// Sounds that overlap add up past full scale in the mixer; the device must never receive that.
TEST(AudioDevice, OverlappingLoudSoundsReachTheDeviceLimitedNotClipped) {
  std::string file =
      (std::filesystem::temp_directory_path() / ("ricochet_limit_" + std::to_string(getpid()) + ".raw")).string();
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv out("SDL_DISKAUDIOFILE", file);
    eng::World world;
    auto* system = world.AddSystem(std::make_unique<eng::AudioSystem>(false), eng::AudioSystem::ORDER);
    ASSERT_EQ(system->Output(), eng::AudioOutput::DEVICE);
    // Four square waves at 0.7 each can add up to 2.8, far past full scale. Their different
    // pitches make the sum vary instead of staying one louder square.
    for (float hz : {220.0f, 330.0f, 440.0f, 550.0f}) {
      auto* source = eng::GameObject::Create("Speaker")->AddComponent<eng::AudioSource>();
      source->SetClip(eng::AudioClip::FromMono("a", eng::synth::Tone(eng::synth::Waveform::SQUARE, hz, 0.4f, 0.7f)));
      source->loop = true;
      source->Play();
    }
    for (int i = 0; i < 20; ++i) {
      world.Step(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
  }
  std::vector<float> written = ReadFloats(file);
  std::filesystem::remove(file);
  ASSERT_GT(written.size(), 2u * eng::AudioSystem::DEVICE_BUFFER_FRAMES);
  float peak = eng::synth::Peak(written);
  // Strictly below 1: a mix that was merely clipped would peak at exactly 1.0 and fail here.
  EXPECT_LT(peak, 1.0f);
  EXPECT_GT(peak, 0.8f);  // limited to just under full scale, not turned down wholesale
}

// Whatever silences a source must silence the device too, not only the source's own clock. A
// loop switched off finishes its pass (0.2 s), then falls silent.
struct SilenceCase {
  const char* label;
  // A plain function pointer is enough because the lambdas in the cases capture nothing.
  void (*silence)(eng::AudioSource&);
};

class DiskSilenceTest : public ::testing::TestWithParam<SilenceCase> {};

TEST_P(DiskSilenceTest, TheDeviceGoesQuiet) {
  std::string file = (std::filesystem::temp_directory_path() /
                      ("ricochet_cut_" + std::string(GetParam().label) + "_" + std::to_string(getpid()) + ".raw"))
                         .string();
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv out("SDL_DISKAUDIOFILE", file);
    eng::World world;
    world.AddSystem(std::make_unique<eng::AudioSystem>(false), eng::AudioSystem::ORDER);
    auto* source = eng::GameObject::Create("Speaker")->AddComponent<eng::AudioSource>();
    source->SetClip(eng::AudioClip::FromMono("a", eng::synth::Tone(eng::synth::Waveform::SINE, 441.0f, 0.2f, 0.5f)));
    source->loop = true;
    source->Play();
    // Steps game time and real time side by side, as in the tests above, so that both the source's
    // clock and the driver's output move on.
    auto run = [&](int _frames) {
      for (int i = 0; i < _frames; ++i) {
        world.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
      }
    };
    // Ten frames put the clip at about 0.167 s of its 0.2 s. With the loop switched off it
    // therefore has some two frames left to sound, and the 15 frames that follow leave ample time
    // for silence to fill the last buffer.
    run(10);
    GetParam().silence(*source);
    run(15);
  }
  std::vector<float> written = ReadFloats(file);
  std::filesystem::remove(file);
  // One device buffer in floats. The file must hold more than two of them, so that a real stretch
  // remains in front of the tail.
  const size_t tail = 2 * eng::AudioSystem::DEVICE_BUFFER_FRAMES;
  ASSERT_GT(written.size(), 2 * tail);
  // The part before the tail must have carried the 0.5 tone; otherwise a device that never played
  // at all would pass the silence check.
  EXPECT_GT(eng::synth::Peak(written.data(), written.size() - tail), 0.4f);
  // Exactly zero, with no tolerance: even a faint remainder of the source in the last buffer
  // counts as a failure.
  EXPECT_EQ(eng::synth::Peak(written.data() + written.size() - tail, tail), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiskSilenceTest,
    ::testing::Values(SilenceCase{"stop", [](eng::AudioSource& s) { s.Stop(); }},
                      SilenceCase{"pause", [](eng::AudioSource& s) { s.Pause(); }},
                      SilenceCase{"destroy", [](eng::AudioSource& s) { eng::Destroy(s.gameObject); }},
                      SilenceCase{"deactivate", [](eng::AudioSource& s) { s.gameObject->SetActive(false); }},
                      SilenceCase{"loop_off", [](eng::AudioSource& s) { s.loop = false; }}),
    [](const auto& _info) { return std::string(_info.param.label); });

// A driver that SDL does not know must not leave the game without audio timing: the system reports
// the dummy driver, logs one line, and sources still run out on the game clock.
TEST(AudioDevice, UnknownDriverFallsBackToDummy) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  eng::LogCapture log;
  eng::World world;
  auto* system = world.AddSystem(std::make_unique<eng::AudioSystem>(false), eng::AudioSystem::ORDER);
  EXPECT_EQ(system->Output(), eng::AudioOutput::DUMMY);
  EXPECT_EQ(system->DriverName(), "dummy");
  EXPECT_TRUE(log.Contains("AUDIO: no sound device"));

  // Same timing as headless.
  auto* source = eng::GameObject::Create("Speaker")->AddComponent<eng::AudioSource>();
  // 0.25 s is 15 frames of 1/60 s. After 14 steps the clock stands at about 0.233 s and the source
  // still plays; the fifteenth step ends it.
  source->SetClip(eng::AudioClip::FromMono("a", eng::synth::Silence(0.25f)));
  source->Play();
  for (int i = 0; i < 14; ++i) world.Step(1.0f / 60.0f);
  EXPECT_TRUE(source->IsPlaying());
  world.Step(1.0f / 60.0f);
  EXPECT_FALSE(source->IsPlaying());
}

// Only one world at a time gets the device. The second one is built while the first is alive, must
// report SILENT, and is gone before the first is torn down.
TEST(AudioDevice, SecondWorldStaysSilentWhileTheFirstHoldsTheDevice) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  eng::World first;
  auto* a = first.AddSystem(std::make_unique<eng::AudioSystem>(false), eng::AudioSystem::ORDER);
  {
    eng::World second;
    auto* b = second.AddSystem(std::make_unique<eng::AudioSystem>(false), eng::AudioSystem::ORDER);
    // Only "not silent" is asked of the first world, as the test is about who holds the output and
    // not about which kind it is.
    EXPECT_NE(a->Output(), eng::AudioOutput::SILENT);
    EXPECT_EQ(b->Output(), eng::AudioOutput::SILENT);
  }
}

}  // namespace

namespace {

// A device opened only when the second frame begins: sounds started on the first frame keep their
// clock meanwhile and reach the device then; a paused one still waits for its unpause.
TEST(AudioDevice, OpenedAfterTheFirstFrameSoundsStartedBeforeItPlayOn) {
  std::string file =
      (std::filesystem::temp_directory_path() / ("ricochet_late_" + std::to_string(getpid()) + ".raw")).string();
  std::vector<float> written;
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv out("SDL_DISKAUDIOFILE", file);
    eng::World world;
    // The device opens at the start of the second Step, so the first Step must still report SILENT
    // and the second must report DEVICE. The environment variables have to stay set until then,
    // not just during construction.
    auto* system = world.AddSystem(
        std::make_unique<eng::AudioSystem>(false, eng::AudioSystem::DeviceOpening::AFTER_FIRST_FRAME),
        eng::AudioSystem::ORDER);
    EXPECT_EQ(system->Output(), eng::AudioOutput::SILENT) << "nothing opened before the first frame";
    auto tone = eng::AudioClip::FromMono("a", eng::synth::Tone(eng::synth::Waveform::SINE, 441.0f, 0.5f, 0.8f));
    auto* playing = eng::GameObject::Create("Playing")->AddComponent<eng::AudioSource>();
    playing->SetClip(tone);
    playing->loop = true;
    playing->Play();
    auto* paused = eng::GameObject::Create("Paused")->AddComponent<eng::AudioSource>();
    // Shares the clip with the playing source, so that its sound would add to the same signal if
    // it leaked out.
    paused->SetClip(tone);
    paused->Play();
    paused->Pause();
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(system->Output(), eng::AudioOutput::SILENT);
    world.Step(1.0f / 60.0f);
    ASSERT_EQ(system->Output(), eng::AudioOutput::DEVICE);
    EXPECT_EQ(system->DriverName(), "disk");
    EXPECT_EQ(system->PlayingCount(), 1u) << "the paused source stays paused";
    // Two steps make 2/60 s, about 0.033. A clock that only began with the device would show one
    // step less.
    EXPECT_NEAR(playing->GetTime(), 2.0f / 60.0f, 1e-4f) << "the clock ran while there was no device";
    for (int i = 0; i < 20; ++i) {
      world.Step(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    EXPECT_TRUE(playing->IsPlaying());
  }
  written = ReadFloats(file);
  std::filesystem::remove(file);
  ASSERT_GT(written.size(), 2u * eng::AudioSystem::DEVICE_BUFFER_FRAMES);
  // The upper side of the tolerance matters as much as the lower: the paused tone added to the
  // playing one would push the peak above 0.81.
  EXPECT_NEAR(eng::synth::Peak(written), 0.8f, 0.01f) << "the early sound reached the device, and only it";
}

}  // namespace
