#pragma once
// Reads the pictures of one video file in order (FFmpeg, loaded on first use: av_library.h),
// converted to RGBA. Engine-internal: the decoder thread and the clip probe use it; one thread
// at a time.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/video/video_frame.h"

namespace eng {

class VideoReader {
 public:
  // Largest picture side accepted; a file claiming more is refused (a hostile or damaged header
  // must not make the game allocate without end).
  static constexpr int MAX_SIDE = 4096;
  // Largest clip file opened, in bytes (the promotion clips are tens of kilobytes).
  static constexpr uint64_t MAX_FILE_BYTES = 64ull << 20;

  // Opens the file's first video stream; on failure nullptr and the reason in `_why`.
  static std::unique_ptr<VideoReader> Open(const std::string& _path, std::string& _why);
  ~VideoReader();
  VideoReader(const VideoReader&) = delete;
  VideoReader& operator=(const VideoReader&) = delete;

  int Width() const;
  int Height() const;
  // Frames per second as the stream declares it (30 when it declares none).
  double FrameRate() const;

  // Reads the whole file's packets without decoding them (cheap: no pictures are made) and
  // rewinds: the frames it holds and the end of the last one, in seconds. False on a read error.
  bool Scan(long long& _frames, double& _endSeconds);

  // The next picture, its `time` the stream's timestamp in seconds. False at the end of the file
  // or on damage (then `_why` says what, empty at a clean end).
  bool Next(VideoFrame& _out, std::string& _why);
  // Back to the first picture; false when the file cannot seek.
  bool Rewind();

 private:
  VideoReader();
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace eng
