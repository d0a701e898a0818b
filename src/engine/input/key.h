#pragma once
// Keyboard keys the game can ask about. Escape doubles as the phone's back button (so do
// Android's back key and a gamepad's B).
#include <cstddef>

namespace eng {

enum class Key {
  NONE,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  DIGIT0, DIGIT1, DIGIT2, DIGIT3, DIGIT4, DIGIT5, DIGIT6, DIGIT7, DIGIT8, DIGIT9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  SPACE, ESCAPE, RETURN, BACKSPACE, TAB, DELETE,
  LEFT, RIGHT, UP, DOWN,
  LEFT_SHIFT, RIGHT_SHIFT, LEFT_CONTROL, RIGHT_CONTROL, LEFT_ALT, RIGHT_ALT,
  COUNT_  // number of keys, not a key
};

inline constexpr size_t KEY_COUNT = static_cast<size_t>(Key::COUNT_);

}  // namespace eng
