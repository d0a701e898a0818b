#include "engine/core/random.h"

#include <random>

namespace eng::Random {
namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 g(12345);
  return g;
}
}  // namespace

void Seed(uint64_t _seed) { Generator().seed(_seed); }

int Range(int _min, int _maxExclusive) {
  if (_maxExclusive <= _min) return _min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(_maxExclusive) - _min);
  // In 64 bits: the offset can exceed INT_MAX when the range spans most of int.
  return static_cast<int>(static_cast<int64_t>(_min) + static_cast<int64_t>(Generator()() % span));
}

float Range(float _min, float _max) { return _min + (_max - _min) * Value(); }

float Value() { return static_cast<float>(Generator()() >> 40) / static_cast<float>((1ull << 24) - 1); }

}  // namespace eng::Random
