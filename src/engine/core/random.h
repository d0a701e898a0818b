#pragma once
// The one seedable generator every random draw of the game goes through, so a seed replays a run.
#include <cstdint>

namespace eng::Random {
void Seed(uint64_t _seed);
// Uniform in [_min, _maxExclusive); returns _min when the range is empty.
int Range(int _min, int _maxExclusive);
// Uniform in [_min, _max].
float Range(float _min, float _max);
// Uniform in [0, 1].
float Value();
}  // namespace eng::Random
