#pragma once
// Held / pressed-this-frame / released-this-frame flags for a fixed set of buttons (keys, mouse).
#include <bitset>
#include <cassert>
#include <cstddef>

namespace eng {

template <size_t N>
class ButtonStates {
 public:
  // A new frame: last frame's presses and releases are forgotten, held buttons stay held.
  void BeginFrame() {
    down.reset();
    up.reset();
  }
  void Press(size_t _i) {
    assert(_i < N);
    if (held[_i]) return;  // auto-repeat and duplicate presses are not new presses
    held[_i] = true;
    down[_i] = true;
  }
  void Release(size_t _i) {
    assert(_i < N);
    if (!held[_i]) return;
    held[_i] = false;
    up[_i] = true;
  }
  void ReleaseAll() {
    for (size_t i = 0; i < N; ++i) Release(i);
  }

  bool Held(size_t _i) const { return _i < N && held[_i]; }
  bool Down(size_t _i) const { return _i < N && down[_i]; }
  bool Up(size_t _i) const { return _i < N && up[_i]; }

 private:
  std::bitset<N> held, down, up;
};

}  // namespace eng
