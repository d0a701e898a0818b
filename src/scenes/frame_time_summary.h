#pragma once
// The figures the benchmarks print for a run of frame times: mean, median, 95th percentile by
// nearest rank (the smallest value with at least 95 % of the frames at or below it), and worst.
#include <algorithm>
#include <numeric>
#include <vector>

namespace scenes {

struct FrameTimeSummary {
  double mean = 0.0, median = 0.0, p95 = 0.0, max = 0.0;
};

inline FrameTimeSummary SummariseFrameTimes(std::vector<double> _times) {
  FrameTimeSummary s;
  if (_times.empty()) return s;
  s.mean = std::accumulate(_times.begin(), _times.end(), 0.0) / static_cast<double>(_times.size());
  std::sort(_times.begin(), _times.end());
  const size_t n = _times.size();
  s.median = n % 2 ? _times[n / 2] : 0.5 * (_times[n / 2 - 1] + _times[n / 2]);
  const size_t rank = (n * 95 + 99) / 100;
  s.p95 = _times[std::max<size_t>(rank, 1) - 1];
  s.max = _times.back();
  return s;
}

}  // namespace scenes
