#pragma once
// Decodes one clip on its own thread into a small frame queue, rewinding at the end when it
// loops (the frames' times keep growing by the clip's length). Damage or a missing file ends
// the stream with a "VIDEO:" warning; the frames already queued still show.
#include <atomic>
#include <memory>
#include <thread>

#include "engine/video/video_clip.h"
#include "engine/video/video_frame_queue.h"

namespace eng {

class VideoDecoder {
 public:
  VideoDecoder(std::shared_ptr<const VideoClip> _clip, bool _loop, size_t _queueFrames = 4);
  // Stops the thread: it wakes from a full queue at once, or ends the picture it is decoding.
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  VideoFrameQueue& Queue() { return queue; }
  // Frames decoded so far (any thread).
  long long FramesDecoded() const { return decoded.load(); }

 private:
  void Run();
  std::shared_ptr<const VideoClip> clip;
  bool loop;
  VideoFrameQueue queue;
  std::atomic<bool> stop{false};
  std::atomic<long long> decoded{0};
  std::thread thread;
};

}  // namespace eng
