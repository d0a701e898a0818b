#pragma once
// Writes RGBA pictures into a compact video file: VP9 in WebM (FFmpeg's libvpx encoder), for the
// clips the game records of itself. One thread; pictures must all have the opened size.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct VideoEncoderSettings {
  int width = 320;     // pixels, even (4:2:0 chroma halves both sides)
  int height = 180;
  int frameRate = 30;  // pictures per second
  int bitRate = 400000;  // bits per second, the target of the constant-quality mode's ceiling
  int quality = 36;      // VP9 constant quality, 0 (best) .. 63
};

class VideoEncoder {
 public:
  // Creates the file; nullptr with the reason in `_why` (odd or absurd size, no VP9 encoder,
  // unwritable path).
  static std::unique_ptr<VideoEncoder> Create(const std::string& _path, const VideoEncoderSettings& _settings,
                                              std::string& _why);
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // One picture, straight RGBA8 with row 0 at the top, width x height x 4 bytes.
  bool AddFrame(const std::vector<uint8_t>& _rgba, std::string& _why);
  // Flushes the encoder and closes the file; the file is complete only after this.
  bool Finish(std::string& _why);
  long long FramesWritten() const;

 private:
  VideoEncoder();
  bool Drain(bool _flush, std::string& _why);
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace eng
