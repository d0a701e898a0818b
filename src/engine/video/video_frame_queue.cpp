/*
 * Bounds how far the producer can run ahead of the frame loop. One mutex guards the deque and both
 * flags, and one condition variable serves the producer waiting for room and the consumer waiting
 * for news, so changes are announced with notify_all. Close releases both waits but leaves queued
 * frames in place.
 */
#include "engine/video/video_frame_queue.h"

namespace eng {

bool VideoFrameQueue::Push(VideoFrame&& _frame) {
  std::unique_lock lock(mutex);
  changed.wait(lock, [this] { return closed || frames.size() < capacity; });
  if (closed) return false;
  frames.push_back(std::move(_frame));
  changed.notify_all();
  return true;
}

void VideoFrameQueue::MarkEnded() {
  std::lock_guard lock(mutex);
  ended = true;
  changed.notify_all();
}

void VideoFrameQueue::Close() {
  std::lock_guard lock(mutex);
  closed = true;
  changed.notify_all();
}

std::optional<VideoFrame> VideoFrameQueue::TakeDue(double _time, int& _dropped) {
  std::lock_guard lock(mutex);
  std::optional<VideoFrame> due;
  // Relies on frames being queued in rising time order. With frames at 0.00, 0.04 and 0.08 and
  // _time 0.05, the 0.04 frame is returned, 0.00 adds one to _dropped and 0.08 stays.
  while (!frames.empty() && frames.front().time <= _time) {
    if (due) ++_dropped;
    due = std::move(frames.front());
    frames.pop_front();
  }
  if (due) changed.notify_all();
  return due;
}

bool VideoFrameQueue::WaitUntilKnown(double _time, std::chrono::milliseconds _timeout) {
  std::unique_lock lock(mutex);
  // A full queue of due frames is known as well: the producer cannot add more until we take.
  return changed.wait_for(lock, _timeout, [this, _time] {
    return closed || ended || frames.size() >= capacity || (!frames.empty() && frames.back().time > _time);
  });
}

size_t VideoFrameQueue::Size() const {
  std::lock_guard lock(mutex);
  return frames.size();
}

bool VideoFrameQueue::Ended() const {
  std::lock_guard lock(mutex);
  return ended;
}

}  // namespace eng
