#pragma once
// FFmpeg's decoding functions, looked up in its shared libraries when the first clip is read
// instead of linked into the game: linked, they and the hundred libraries they pull in cost every
// start-up ~20 MB and much of its dynamic linking, and a machine without them could not start the
// game at all. Without them the game plays on and clips show their stills. Engine-internal: only
// the video reader calls through the table.
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace eng::av {

// Every function the reader calls, each found in whichever of the libraries exports it.
#define RICOCHET_AV_FUNCTIONS(X)                                                                                   \
  X(av_strerror) X(av_get_pix_fmt_name) X(av_frame_alloc) X(av_frame_free) X(av_frame_unref)                     \
  X(av_packet_alloc) X(av_packet_free) X(av_packet_unref) X(avformat_open_input) X(avformat_find_stream_info)    \
  X(avformat_close_input) X(av_find_best_stream) X(av_read_frame) X(av_seek_frame) X(avcodec_alloc_context3)     \
  X(avcodec_free_context) X(avcodec_parameters_to_context) X(avcodec_open2) X(avcodec_send_packet)               \
  X(avcodec_receive_frame) X(avcodec_flush_buffers) X(sws_getCachedContext) X(sws_scale) X(sws_freeContext)

struct Api {
#define RICOCHET_AV_FIELD(name) decltype(&::name) name = nullptr;
  RICOCHET_AV_FUNCTIONS(RICOCHET_AV_FIELD)
#undef RICOCHET_AV_FIELD
};

// The libraries of the major versions the headers describe (their structures must match), by
// soname: libavutil.so.57, libswscale.so.6, ...
std::vector<std::string> DefaultLibraries();

// Opens `_libraries` (sonames or paths) and finds every function in them; nullptr with the reason
// in `_why` when a library cannot be opened or none exports a function. The libraries opened stay
// loaded for the life of the process.
std::unique_ptr<const Api> Load(const std::vector<std::string>& _libraries, std::string& _why);

// The process's table from DefaultLibraries, loaded on the first call from any thread; nullptr
// when they are missing, said once in a "VIDEO:" warning. `_why` gets the reason on every failure.
const Api* Shared(std::string& _why);

}  // namespace eng::av
