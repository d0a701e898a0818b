/*
 * Encodes RGBA pictures to VP9 and muxes them into a WebM file. Create prepares codec, file,
 * header and conversion buffers in that order. AddFrame converts a picture to YUV, sends it and
 * lets Drain write whatever packets are ready; Finish drains the rest and writes the trailer. Impl
 * holds the FFmpeg objects they share, and its destructor also cleans up after a Create that
 * failed halfway.
 */
#include "engine/video_encoder/video_encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "engine/video/video_reader.h"

namespace eng {
namespace {
std::string AvError(int _code) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(_code, buf, sizeof buf);
  return buf;
}
}  // namespace

struct VideoEncoder::Impl {
  VideoEncoderSettings settings;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  long long frames = 0;
  bool headerWritten = false;
  bool finished = false;

  ~Impl() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    if (format) {
      // The output handle hangs off the format context, so it is closed before the context is
      // freed. This is where the file opened by Create is closed; Finish leaves the handle open.
      if (format->pb) avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }
};

VideoEncoder::VideoEncoder() : impl(std::make_unique<Impl>()) {}
VideoEncoder::~VideoEncoder() = default;

std::unique_ptr<VideoEncoder> VideoEncoder::Create(const std::string& _path, const VideoEncoderSettings& _s,
                                                   std::string& _why) {
  if (_s.width <= 0 || _s.height <= 0 || _s.width % 2 || _s.height % 2 || _s.width > VideoReader::MAX_SIDE ||
      _s.height > VideoReader::MAX_SIDE) {
    _why = "picture size " + std::to_string(_s.width) + "x" + std::to_string(_s.height) + " refused: even sides up to " +
           std::to_string(VideoReader::MAX_SIDE);
    return nullptr;
  }
  if (_s.frameRate <= 0 || _s.frameRate > 120) {
    _why = "frame rate " + std::to_string(_s.frameRate) + " refused";
    return nullptr;
  }
  auto e = std::unique_ptr<VideoEncoder>(new VideoEncoder());
  Impl& m = *e->impl;
  m.settings = _s;
  const AVCodec* vp9 = avcodec_find_encoder_by_name("libvpx-vp9");
  if (!vp9) {
    _why = "this FFmpeg has no VP9 encoder (libvpx-vp9)";
    return nullptr;
  }
  if (int r = avformat_alloc_output_context2(&m.format, nullptr, "webm", _path.c_str()); r < 0 || !m.format) {
    _why = "no WebM muxer: " + AvError(r);
    return nullptr;
  }
  m.stream = avformat_new_stream(m.format, nullptr);
  m.codec = avcodec_alloc_context3(vp9);
  if (!m.stream || !m.codec) {
    _why = "out of memory";
    return nullptr;
  }
  m.codec->width = _s.width;
  m.codec->height = _s.height;
  m.codec->pix_fmt = AV_PIX_FMT_YUV420P;
  // One tick per picture, so a timestamp is simply the picture's index: at 30 per second, picture
  // 45 is shown at 1.5 seconds.
  m.codec->time_base = AVRational{1, _s.frameRate};
  m.codec->framerate = AVRational{_s.frameRate, 1};
  m.codec->bit_rate = _s.bitRate;
  // At most two seconds between key frames, 60 pictures at a rate of 30, which limits how far a
  // seek has to decode.
  m.codec->gop_size = _s.frameRate * 2;
  m.codec->thread_count = 2;
  // Some containers keep the codec's header data in the file header instead of in the packets. The
  // flag must be set before avcodec_open2, as must the private options below.
  if (m.format->oformat->flags & AVFMT_GLOBALHEADER) m.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  av_opt_set_int(m.codec->priv_data, "crf", _s.quality, 0);
  av_opt_set(m.codec->priv_data, "deadline", "good", 0);
  av_opt_set_int(m.codec->priv_data, "cpu-used", 4, 0);
  av_opt_set_int(m.codec->priv_data, "row-mt", 1, 0);
  if (int r = avcodec_open2(m.codec, vp9, nullptr); r < 0) {
    _why = "cannot open the VP9 encoder: " + AvError(r);
    return nullptr;
  }
  // Copied after opening, since the encoder may fill in header data only then.
  avcodec_parameters_from_context(m.stream->codecpar, m.codec);
  m.stream->time_base = m.codec->time_base;
  // The file is created only after the encoder has opened, so refused settings leave no file
  // behind.
  if (int r = avio_open(&m.format->pb, _path.c_str(), AVIO_FLAG_WRITE); r < 0) {
    _why = "cannot write " + _path + ": " + AvError(r);
    return nullptr;
  }
  if (int r = avformat_write_header(m.format, nullptr); r < 0) {
    _why = "cannot write the header: " + AvError(r);
    return nullptr;
  }
  m.headerWritten = true;
  m.frame = av_frame_alloc();
  m.packet = av_packet_alloc();
  if (!m.frame || !m.packet) {
    _why = "out of memory";
    return nullptr;
  }
  // av_frame_get_buffer works out the plane sizes from these three fields, so they come first.
  m.frame->format = AV_PIX_FMT_YUV420P;
  m.frame->width = _s.width;
  m.frame->height = _s.height;
  if (av_frame_get_buffer(m.frame, 0) < 0) {
    _why = "out of memory";
    return nullptr;
  }
  m.scaler = sws_getContext(_s.width, _s.height, AV_PIX_FMT_RGBA, _s.width, _s.height, AV_PIX_FMT_YUV420P, SWS_BICUBIC,
                            nullptr, nullptr, nullptr);
  if (!m.scaler) {
    _why = "cannot convert RGBA to YUV";
    return nullptr;
  }
  return e;
}

bool VideoEncoder::AddFrame(const std::vector<uint8_t>& _rgba, std::string& _why) {
  Impl& m = *impl;
  const size_t expected = static_cast<size_t>(m.settings.width) * m.settings.height * 4;
  // sws_scale reads height rows of width x 4 bytes without knowing the vector's length, so a short
  // one would be read past its end. At 320x180 exactly 230400 bytes are required.
  if (m.finished || _rgba.size() != expected) {
    _why = m.finished ? "the file is already finished" : "picture of the wrong size";
    return false;
  }
  // The encoder may still hold a reference to the previous picture's buffer. This gives the frame
  // a buffer of its own in that case, so the conversion below does not overwrite a picture still
  // being encoded.
  if (av_frame_make_writable(m.frame) < 0) {
    _why = "out of memory";
    return false;
  }
  const uint8_t* src[4] = {_rgba.data(), nullptr, nullptr, nullptr};
  const int srcStride[4] = {m.settings.width * 4, 0, 0, 0};
  sws_scale(m.scaler, src, srcStride, 0, m.settings.height, m.frame->data, m.frame->linesize);
  m.frame->pts = m.frames++;
  if (int r = avcodec_send_frame(m.codec, m.frame); r < 0) {
    _why = "encoder refused a picture: " + AvError(r);
    return false;
  }
  return Drain(false, _why);
}

bool VideoEncoder::Drain(bool _flush, std::string& _why) {
  Impl& m = *impl;
  // A null frame starts the flush; the encoder then returns its delayed packets and finally
  // AVERROR_EOF.
  if (_flush) avcodec_send_frame(m.codec, nullptr);
  for (;;) {
    int r = avcodec_receive_packet(m.codec, m.packet);
    // EAGAIN is the usual end after AddFrame: the encoder wants more pictures before it gives
    // another packet. One picture can therefore produce no packet at once.
    if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
    if (r < 0) {
      _why = "encoding failed: " + AvError(r);
      return false;
    }
    // avformat_write_header may replace the stream's time base with one the container uses. If it
    // is 1/1000, picture 3 at 30 per second moves from timestamp 3 to 100.
    av_packet_rescale_ts(m.packet, m.codec->time_base, m.stream->time_base);
    m.packet->stream_index = m.stream->index;
    // Takes over the packet's reference and leaves it blank, so no unref is needed before the next
    // round.
    r = av_interleaved_write_frame(m.format, m.packet);
    if (r < 0) {
      _why = "cannot write: " + AvError(r);
      return false;
    }
  }
}

bool VideoEncoder::Finish(std::string& _why) {
  Impl& m = *impl;
  if (m.finished) return true;
  // Set before draining, so AddFrame refuses pictures from here on, even if the flush fails.
  m.finished = true;
  if (!Drain(true, _why)) return false;
  // Must follow the flush, because no packet can be added after the trailer.
  if (int r = av_write_trailer(m.format); r < 0) {
    _why = "cannot finish the file: " + AvError(r);
    return false;
  }
  return true;
}

// Counts pictures handed to the encoder; before Finish, some of them may not have reached the
// file.
long long VideoEncoder::FramesWritten() const { return impl->frames; }

}  // namespace eng
