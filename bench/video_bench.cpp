// Cost of the cross-promotion clips: decoding one picture of a committed clip (VP9 to RGBA, on
// the decoder thread in the game), and the main thread's share, taking the due picture from the
// queue into the panel's texture.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/world.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_player.h"
#include "engine/video/video_reader.h"

namespace {

std::string Clip() { return std::string(RICOCHET_SOURCE_ASSETS) + "/Resources/Videos/ricochet_strike.webm"; }

void BM_VideoDecodeFrame(benchmark::State& _state) {
  std::string why;
  auto reader = eng::VideoReader::Open(Clip(), why);
  if (!reader) {
    _state.SkipWithError(why.c_str());
    return;
  }
  eng::VideoFrame frame;
  for (auto _ : _state) {
    if (!reader->Next(frame, why)) {
      _state.PauseTiming();
      reader->Rewind();
      _state.ResumeTiming();
      reader->Next(frame, why);
    }
    benchmark::DoNotOptimize(frame.rgba.data());
  }
}
BENCHMARK(BM_VideoDecodeFrame)->Unit(benchmark::kMicrosecond);

// A game frame of the panel (60 a second): the player's Update with a picture due every other one.
void BM_VideoPlayerFrame(benchmark::State& _state) {
  eng::World world;
  eng::VideoPlayer::SetFrameExact(true);  // measure the main thread's work, not the wait
  {
    eng::BuildScope scope;
    eng::GameObject* go = eng::GameObject::Create("Panel");
    go->AddComponent<eng::Image>();
    go->AddComponent<eng::VideoPlayer>()->SetClip(eng::VideoClip::Open(Clip()));
  }
  for (auto _ : _state) world.Step(1.0f / 60.0f);
  eng::VideoPlayer::SetFrameExact(false);
}
BENCHMARK(BM_VideoPlayerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
