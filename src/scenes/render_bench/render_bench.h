#pragma once
// `ricochet --bench render [--window WxH]`: what drawing one frame of a game arena costs. A fixed
// scene of the game's own look (the first environment, a walled arena, ten idle skittles and the
// default ball skin rolling a fixed path under the game's camera and sun) is drawn into a hidden
// window, frame after frame, after a warm-up; one JSON line is the result.
//
// The frame timed is World::Step for one 1/60 s step (the animators, the ball's move, the draw)
// and the wait until the GPU has drawn it, in CPU time of the whole process: with Mesa's software
// rasteriser on one thread (LP_NUM_THREADS=0) that is the CPU a frame costs, whatever the load.
#include <string>
#include <vector>

#include "engine/render/draw_stats.h"

namespace scenes::render_bench {

struct RenderBenchResult {
  std::vector<double> frameMicros;  // CPU time of every timed frame
  eng::DrawStats stats;             // of the last frame
  int width = 0, height = 0;        // the drawable's pixels
};

// Draws `_warmup` frames untimed, then `_frames` timed ones at `_width` x `_height`. Empty
// frameMicros when no GL context could be had (logged). `_gles`: through OpenGL ES 3.0.
// `_screenshot`: a PNG of the last frame there, when not empty.
RenderBenchResult RunRenderBench(int _width, int _height, int _frames = 120, int _warmup = 20, bool _gles = false,
                                 const std::string& _screenshot = "");

// {"bench":"render","frames":..,"mean_us":..,"median_us":..,"p95_us":..,"triangles":..,
//  "draw_calls":..,"width":..,"height":..}
std::string ToJson(const RenderBenchResult& _result);

// The command: prints the line and returns 0, or one line on stderr and 1 without GL.
int RunRenderBenchCommand(int _width, int _height, bool _gles, const std::string& _screenshot);

}  // namespace scenes::render_bench
