// Records the game's own cross-promotion clips: the real game, played by the autoplayer in an
// offscreen window, captured frame by frame, cropped to the arena and encoded as VP9 in WebM.
//
//   clip_recorder --out assets/Resources/Videos            three clips of three seconds each
//   clip_recorder --out DIR --icon packaging/ricochet.png   and the desktop icon, from a frame
//   clip_recorder --check assets/Resources/Videos         decodes every clip there (CI)
//
// Runs at a fixed dt, so the same seed gives the same pictures; it needs no display.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/autoplayer.h"
#include "engine/app/app.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/render_system.h"
#include "engine/video/video_clip.h"
#include "engine/video_encoder/video_encoder.h"
#include "engine/video/video_reader.h"
#include "scenes/scenes.h"
#include "sdk/mediation/ad_network_options.h"

namespace {

// One clip: the game seconds it starts at, how long it runs, and the seed of its run.
struct ClipPlan {
  std::string name;
  uint64_t seed;
  double startSeconds;
  double seconds;
};

const std::vector<ClipPlan> CLIPS = {
    {"ricochet_first_shot", 3, 1.5, 3.0},
    {"ricochet_strike", 5, 6.0, 3.0},
    {"ricochet_next_arena", 9, 11.0, 3.0},
};

constexpr int SIM_FPS = 60;   // the game steps at 1/60 s
constexpr int CLIP_FPS = 30;  // every second game frame goes into the clip
constexpr int OUT_W = 240;    // the clip, 3:4 like the panel
constexpr int OUT_H = 320;

// The picture (rows bottom-up) cropped to a centred 3:4 window at `_centreY` (0 bottom, 1 top)
// and shrunk by box filtering to OUT_W x OUT_H, rows top-down as the encoder wants them.
std::vector<uint8_t> CropAndShrink(const eng::PixelBuffer& _p, float _centreY, int _outW, int _outH) {
  const int cropW = std::min(_p.width, _p.height * _outW / _outH);
  const int cropH = cropW * _outH / _outW;
  const int x0 = (_p.width - cropW) / 2;
  const int y0 = std::clamp(static_cast<int>(_p.height * _centreY) - cropH / 2, 0, _p.height - cropH);
  std::vector<uint8_t> out(static_cast<size_t>(_outW) * _outH * 4);
  for (int oy = 0; oy < _outH; ++oy)
    for (int ox = 0; ox < _outW; ++ox) {
      const int sx0 = x0 + ox * cropW / _outW, sx1 = std::max(sx0 + 1, x0 + (ox + 1) * cropW / _outW);
      // Output row 0 is the top: the highest rows of the buffer.
      const int top = y0 + cropH - 1 - oy * cropH / _outH;
      const int bottom = std::min(top, y0 + cropH - 1 - ((oy + 1) * cropH / _outH - 1));
      unsigned sum[4] = {0, 0, 0, 0}, n = 0;
      for (int sy = bottom; sy <= top; ++sy)
        for (int sx = sx0; sx < sx1; ++sx) {
          eng::Pixel px = _p.At(sx, sy);
          sum[0] += px.r, sum[1] += px.g, sum[2] += px.b, sum[3] += 255, ++n;
        }
      uint8_t* o = &out[(static_cast<size_t>(oy) * _outW + ox) * 4];
      for (int c = 0; c < 4; ++c) o[c] = static_cast<uint8_t>(sum[c] / std::max(1u, n));
    }
  return out;
}

eng::AppOptions GameOptions(const std::filesystem::path& _dataDir, uint64_t _seed, long long _frames) {
  eng::AppOptions o;
  o.dataDir = _dataDir.string();
  o.seed = _seed;
  o.seedGiven = true;
  o.frames = _frames;
  o.autoplay = 3;
  o.ads = "off";
  return o;
}

bool RecordClip(const ClipPlan& _plan, const std::filesystem::path& _outDir, const std::string& _iconPath) {
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("ricochet-clip-" + std::to_string(::getpid()) + "-" + _plan.name);
  std::filesystem::remove_all(dataDir);
  const long long first = static_cast<long long>(_plan.startSeconds * SIM_FPS);
  const long long last = first + static_cast<long long>(_plan.seconds * SIM_FPS);
  bool ok = true;
  const eng::AppOptions options = GameOptions(dataDir, _plan.seed, last + 1);
  sdk::mediation::ApplyCommandLine(options);  // no test adverts over the pictures
  {
    eng::App app(options);
    scenes::RegisterAll(app);
    autoplay::Autoplayer::Install(app, 3);
    auto* render = app.GetWorld().GetSystem<eng::RenderSystem>();
    if (!render || render->IsNull()) {
      std::fprintf(stderr, "clip_recorder: no OpenGL here; nothing recorded\n");
      return false;
    }
    eng::VideoEncoderSettings settings;
    settings.width = OUT_W;
    settings.height = OUT_H;
    settings.frameRate = CLIP_FPS;
    std::string why;
    const std::filesystem::path file = _outDir / (_plan.name + ".webm");
    auto encoder = eng::VideoEncoder::Create(file.string(), settings, why);
    if (!encoder) {
      std::fprintf(stderr, "clip_recorder: %s: %s\n", file.c_str(), why.c_str());
      return false;
    }
    eng::PixelBuffer picture;
    for (long long f = 0; f <= last && !app.QuitRequested(); ++f) {
      app.Step(1.0f / SIM_FPS);
      if (f < first || (f - first) % (SIM_FPS / CLIP_FPS) != 0) continue;
      if (!render->Capture(1, picture)) {
        std::fprintf(stderr, "clip_recorder: capture failed\n");
        ok = false;
        break;
      }
      if (!encoder->AddFrame(CropAndShrink(picture, 0.52f, OUT_W, OUT_H), why)) {
        std::fprintf(stderr, "clip_recorder: %s\n", why.c_str());
        ok = false;
        break;
      }
      if (!_iconPath.empty() && f == first) {
        // The icon: a square of the arena with its skittles, from the clip's first picture.
        eng::PixelBuffer icon;
        icon.width = icon.height = 256;
        std::vector<uint8_t> top = CropAndShrink(picture, 0.58f, 256, 256);
        icon.rgba.resize(top.size());
        for (int y = 0; y < 256; ++y)  // back to rows bottom-up for the PNG writer
          std::copy_n(&top[static_cast<size_t>(255 - y) * 256 * 4], 256 * 4, &icon.rgba[static_cast<size_t>(y) * 256 * 4]);
        ok = icon.SavePng(_iconPath) && ok;
      }
    }
    ok = encoder->Finish(why) && ok;
    if (!why.empty()) std::fprintf(stderr, "clip_recorder: %s\n", why.c_str());
    std::printf("%s: %lld frames, %ju bytes\n", file.c_str(), encoder->FramesWritten(),
                static_cast<uintmax_t>(std::filesystem::file_size(file)));
  }
  std::filesystem::remove_all(dataDir);
  return ok;
}

constexpr uintmax_t MAX_CLIP_BYTES = 1u << 20;

// Decodes every clip of the folder to its end; one line per clip, false when one fails.
bool CheckClips(const std::filesystem::path& _dir) {
  int clips = 0;
  bool ok = true;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(_dir, ec)) {
    if (entry.path().extension() != ".webm") continue;
    ++clips;
    const std::string path = entry.path().string();
    const uintmax_t bytes = entry.file_size();
    std::string why;
    long long frames = 0;
    auto reader = eng::VideoReader::Open(path, why);
    eng::VideoFrame frame;
    while (reader && reader->Next(frame, why)) ++frames;
    auto clip = eng::VideoClip::Open(path);
    const bool good = reader && why.empty() && frames > 0 && frames == clip->FrameCount() && bytes < MAX_CLIP_BYTES;
    std::printf("%s %s: %lld frames, %.2f s, %ju bytes%s%s\n", good ? "ok" : "FAILED", path.c_str(), frames,
                clip->Length(), bytes, why.empty() ? "" : ": ", why.c_str());
    ok = ok && good;
  }
  if (ec || clips == 0) {
    std::fprintf(stderr, "clip_recorder: no clips in %s\n", _dir.c_str());
    return false;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Records the game's cross-promotion clips (VP9 in WebM) with the autoplayer, offscreen."};
  std::string out = "assets/Resources/Videos";
  std::string icon;
  cli.add_option("--out", out, "Folder for the clips");
  cli.add_option("--icon", icon, "Also write the desktop icon (256x256 PNG) here");
  std::string check;
  cli.add_option("--check", check, "Only decode every clip of this folder and report");
  CLI11_PARSE(cli, argc, argv);
  if (!check.empty()) return CheckClips(check) ? 0 : 1;
  std::filesystem::create_directories(out);
  bool ok = true;
  for (size_t i = 0; i < CLIPS.size(); ++i) ok = RecordClip(CLIPS[i], out, i == 0 ? icon : "") && ok;
  return ok ? 0 : 1;
}
