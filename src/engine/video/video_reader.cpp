/*
 * Reads one video stream through FFmpeg and hands out its pictures as RGBA, timed in seconds from
 * the stream's start. Open sets up the demuxer and the decoder; Next then takes pictures from the
 * decoder and feeds it packets whenever it runs dry. Scan and Next share one demuxer position and
 * one packet, so Scan finishes by rewinding before pictures can be read.
 */
#include "engine/video/video_reader.h"

#include <algorithm>
#include <cstring>

#include "engine/core/readable_file.h"
#include "engine/video/av_library.h"

namespace eng {
namespace {
std::string AvError(const av::Api& _av, int _code) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = {};
  _av.av_strerror(_code, buf, sizeof buf);
  return buf;
}
}  // namespace

// Owns every FFmpeg object of one reader. Open fills it step by step, and a failure halfway leaves
// the rest null, which the free functions accept.
struct VideoReader::Impl {
  const av::Api* api = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  SwsContext* scaler = nullptr;
  int stream = -1;
  AVRational timeBase{1, 1};
  bool draining = false;  // the file is read to its end; the codec gives what it still holds

  ~Impl() {
    // Without the table there is nothing to call, and nothing was allocated either.
    if (!api) return;
    api->sws_freeContext(scaler);
    api->av_frame_free(&frame);
    api->av_packet_free(&packet);
    api->avcodec_free_context(&codec);
    api->avformat_close_input(&format);
  }

  // A decoded picture into RGBA; false when its format or size cannot be converted.
  bool Convert(VideoFrame& _out, std::string& _why) {
    // The picture's own size is checked, not the codec's from Open, because a stream can change
    // size midway.
    const int w = frame->width, h = frame->height;
    if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE) {
      _why = "picture of " + std::to_string(w) + "x" + std::to_string(h) + " refused";
      return false;
    }
    // Returns the same scaler while size and format stay as they were; otherwise it frees the old
    // one and makes a new one, so the result must replace `scaler`.
    scaler = api->sws_getCachedContext(scaler, w, h, static_cast<AVPixelFormat>(frame->format), w, h, AV_PIX_FMT_RGBA,
                                  SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler) {
      const char* name = api->av_get_pix_fmt_name(static_cast<AVPixelFormat>(frame->format));
      _why = std::string("pixel format ") + (name ? name : "?") + " cannot be converted";
      return false;
    }
    _out.width = w;
    _out.height = h;
    _out.rgba.resize(static_cast<size_t>(w) * h * 4);
    // RGBA is packed into a single plane, so only the first pointer and stride count: a width of
    // 320 gives rows of 1280 bytes.
    uint8_t* dst[4] = {_out.rgba.data(), nullptr, nullptr, nullptr};
    int dstStride[4] = {w * 4, 0, 0, 0};
    api->sws_scale(scaler, frame->data, frame->linesize, 0, h, dst, dstStride);
    const int64_t pts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
    // With a time base of 1/1000 and a start of 200, a timestamp of 700 becomes 0.5 seconds.
    _out.time = pts == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(pts - StartPts()) * av_q2d(timeBase);
    return true;
  }
  int64_t StartPts() const {
    const int64_t s = format->streams[stream]->start_time;
    return s == AV_NOPTS_VALUE ? 0 : s;
  }
};

VideoReader::VideoReader() : impl(std::make_unique<Impl>()) {}
VideoReader::~VideoReader() = default;

std::unique_ptr<VideoReader> VideoReader::Open(const std::string& _path, std::string& _why) {
  // The demuxer would wait on a FIFO and read a device for ever: it gets only checked files.
  ReadableFile::Problem problem;
  if (!ReadableFile::Open(_path, MAX_FILE_BYTES, problem, _why)) return nullptr;
  const av::Api* api = av::Shared(_why);
  if (!api) return nullptr;
  auto r = std::unique_ptr<VideoReader>(new VideoReader());
  Impl& m = *r->impl;
  // Set before anything is allocated, since the destructor releases nothing without it; every
  // early return below relies on that.
  m.api = api;
  if (int e = api->avformat_open_input(&m.format, _path.c_str(), nullptr, nullptr); e < 0) {
    _why = AvError(*api, e);
    return nullptr;
  }
  if (int e = api->avformat_find_stream_info(m.format, nullptr); e < 0) {
    _why = "no stream information: " + AvError(*api, e);
    return nullptr;
  }
  const AVCodec* decoder = nullptr;
  m.stream = api->av_find_best_stream(m.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (m.stream < 0 || !decoder) {
    _why = "no video stream that can be decoded";
    return nullptr;
  }
  AVStream* st = m.format->streams[m.stream];
  m.timeBase = st->time_base;
  m.codec = api->avcodec_alloc_context3(decoder);
  if (!m.codec || api->avcodec_parameters_to_context(m.codec, st->codecpar) < 0) {
    _why = "cannot set up the decoder";
    return nullptr;
  }
  if (m.codec->width <= 0 || m.codec->height <= 0 || m.codec->width > MAX_SIDE || m.codec->height > MAX_SIDE) {
    _why = "picture size " + std::to_string(m.codec->width) + "x" + std::to_string(m.codec->height) + " refused";
    return nullptr;
  }
  // Has to be set before avcodec_open2, which reads it.
  m.codec->thread_count = 1;  // one decoder thread per clip is plenty for a small panel
  if (int e = api->avcodec_open2(m.codec, decoder, nullptr); e < 0) {
    _why = "cannot open the decoder: " + AvError(*api, e);
    return nullptr;
  }
  m.packet = api->av_packet_alloc();
  m.frame = api->av_frame_alloc();
  if (!m.packet || !m.frame) {
    _why = "out of memory";
    return nullptr;
  }
  return r;
}

int VideoReader::Width() const { return impl->codec->width; }
int VideoReader::Height() const { return impl->codec->height; }

// Prefers the average rate, then the stream's base rate, then 30, so the result is always positive
// and callers can divide by it.
double VideoReader::FrameRate() const {
  AVStream* st = impl->format->streams[impl->stream];
  AVRational r = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
  return r.num > 0 && r.den > 0 ? av_q2d(r) : 30.0;
}

// Gives the next picture. False with an empty `_why` is the normal end of the stream; false with a
// reason is a failure.
bool VideoReader::Next(VideoFrame& _out, std::string& _why) {
  Impl& m = *impl;
  const av::Api* api = m.api;
  _why.clear();
  for (;;) {
    int e = api->avcodec_receive_frame(m.codec, m.frame);
    if (e == 0) {
      const bool ok = m.Convert(_out, _why);
      // Convert has copied the pixels into `_out`, so the decoder can have its buffers back.
      api->av_frame_unref(m.frame);
      return ok;
    }
    if (e == AVERROR_EOF) return false;
    if (e != AVERROR(EAGAIN)) {
      _why = "damaged picture: " + AvError(*api, e);
      return false;
    }
    if (m.draining) return false;
    // The codec wants more data: the next packet of our stream, or the end of the file.
    for (;;) {
      e = api->av_read_frame(m.format, m.packet);
      if (e < 0) {
        if (e != AVERROR_EOF) _why = "read error: " + AvError(*api, e);
        m.draining = true;
        // A null packet tells the codec that no more data comes, so it releases the pictures it
        // was holding back for reordering.
        api->avcodec_send_packet(m.codec, nullptr);
        if (!_why.empty()) return false;
        break;
      }
      // Packets of other streams, such as sound, are dropped here; each must be unreferenced
      // before the packet is reused.
      if (m.packet->stream_index != m.stream) {
        api->av_packet_unref(m.packet);
        continue;
      }
      e = api->avcodec_send_packet(m.codec, m.packet);
      api->av_packet_unref(m.packet);
      if (e < 0 && e != AVERROR(EAGAIN)) {
        _why = "damaged data: " + AvError(*api, e);
        return false;
      }
      break;
    }
  }
}

// Counts packets without decoding them. True only when the file was read to its proper end and the
// reader is back at the start.
bool VideoReader::Scan(long long& _frames, double& _endSeconds) {
  Impl& m = *impl;
  const av::Api* api = m.api;
  _frames = 0;
  int64_t end = 0;
  int e = 0;
  while ((e = api->av_read_frame(m.format, m.packet)) >= 0) {
    if (m.packet->stream_index == m.stream) {
      ++_frames;
      // Packets come in decoding order, so the last one need not end last: starts of 0, 80, 40
      // with a duration of 40 end at 120.
      if (m.packet->pts != AV_NOPTS_VALUE) end = std::max<int64_t>(end, m.packet->pts + std::max<int64_t>(m.packet->duration, 0));
    }
    api->av_packet_unref(m.packet);
  }
  _endSeconds = static_cast<double>(end - m.StartPts()) * av_q2d(m.timeBase);
  return e == AVERROR_EOF && Rewind();
}

bool VideoReader::Rewind() {
  Impl& m = *impl;
  const av::Api* api = m.api;
  // Lands on a keyframe at or before the start, as decoding cannot begin between keyframes.
  if (api->av_seek_frame(m.format, m.stream, m.StartPts(), AVSEEK_FLAG_BACKWARD) < 0) return false;
  // Drops pictures left from before the seek and ends draining, after which the codec accepts
  // packets again.
  api->avcodec_flush_buffers(m.codec);
  m.draining = false;
  return true;
}

}  // namespace eng
