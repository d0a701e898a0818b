#pragma once
// What the scene renderer sent for one frame: for benchmarks and the frame-time overlay, never
// for game logic (the null renderer sends nothing).
namespace eng {

struct DrawStats {
  long long drawCalls = 0;  // every draw the 3D scene issued, the shadow pass included
  long long triangles = 0;  // summed over those draws
};

}  // namespace eng
