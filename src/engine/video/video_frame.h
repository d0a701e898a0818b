#pragma once
// One decoded picture of a clip: straight RGBA8, row 0 at the top, with the time it is due.
#include <cstdint>
#include <vector>

namespace eng {

struct VideoFrame {
  double time = 0.0;  // seconds since playback began, growing across loops
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width x height x 4
};

}  // namespace eng
