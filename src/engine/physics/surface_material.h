#pragma once
// How a collider's surface behaves in contacts: friction and bounciness, and how two surfaces'
// values combine. A plain value that each collider holds (copy it to share a look).
namespace eng {

// When two colliders meet, the mode of higher priority wins: MAXIMUM > MULTIPLY > MINIMUM > AVERAGE.
enum class CombineMode { AVERAGE, MINIMUM, MULTIPLY, MAXIMUM };

struct SurfaceMaterial {
  float friction = 0.6f;    // Coulomb coefficient, 0 = ice; usually 0..1
  float bounciness = 0.0f;  // 0 = no bounce, 1 = keeps all of its speed
  CombineMode frictionCombine = CombineMode::AVERAGE;
  CombineMode bounceCombine = CombineMode::AVERAGE;

  bool operator==(const SurfaceMaterial&) const = default;

  // The value two surfaces use together.
  static float Combine(float _a, CombineMode _modeA, float _b, CombineMode _modeB) {
    CombineMode mode = static_cast<int>(_modeA) > static_cast<int>(_modeB) ? _modeA : _modeB;
    switch (mode) {
      case CombineMode::MINIMUM: return _a < _b ? _a : _b;
      case CombineMode::MULTIPLY: return _a * _b;
      case CombineMode::MAXIMUM: return _a > _b ? _a : _b;
      case CombineMode::AVERAGE: break;
    }
    return 0.5f * (_a + _b);
  }
};

}  // namespace eng
