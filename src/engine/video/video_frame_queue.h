#pragma once
// The few decoded frames between the decoder thread and the frame loop. The producer waits while
// it is full, so a stalled consumer costs a fixed amount of memory; the consumer never waits
// (unless it asks to), it takes the newest frame that is due and drops the ones it slept through.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "engine/video/video_frame.h"

namespace eng {

class VideoFrameQueue {
 public:
  explicit VideoFrameQueue(size_t _capacity = 4) : capacity(_capacity < 1 ? 1 : _capacity) {}

  // Producer: waits for room; false once closed (the frame is dropped).
  bool Push(VideoFrame&& _frame);
  // Producer: no more frames will come (end of a clip that does not loop, or damage).
  void MarkEnded();
  // Either side: wakes and refuses everyone from now on.
  void Close();

  // Consumer, never waits: the newest frame due at `_time` (seconds), the older due ones counted
  // in `_dropped`; nullopt when none is due yet.
  std::optional<VideoFrame> TakeDue(double _time, int& _dropped);
  // Consumer: waits, at most `_timeout`, until the frame due at `_time` is known to be queued (a
  // later one is queued behind it, or the producer ended). Frame-exact runs only.
  bool WaitUntilKnown(double _time, std::chrono::milliseconds _timeout);

  size_t Size() const;
  size_t Capacity() const { return capacity; }
  bool Ended() const;

 private:
  const size_t capacity;
  mutable std::mutex mutex;
  std::condition_variable changed;
  std::deque<VideoFrame> frames;
  bool closed = false;
  bool ended = false;
};

}  // namespace eng
