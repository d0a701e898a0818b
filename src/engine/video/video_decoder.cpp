/*
 * Runs one worker thread that reads pictures, shifts their times and pushes them into the queue
 * until the clip ends, reading fails or the destructor stops it.
 */
#include "engine/video/video_decoder.h"

#include "engine/core/log.h"
#include "engine/video/video_reader.h"

namespace eng {

VideoDecoder::VideoDecoder(std::shared_ptr<const VideoClip> _clip, bool _loop, size_t _queueFrames)
    : clip(std::move(_clip)), loop(_loop), queue(_queueFrames) {
  thread = std::thread([this] { Run(); });
}

VideoDecoder::~VideoDecoder() {
  stop = true;
  // Setting the flag alone would not wake a worker waiting in Push, and the join below would hang.
  queue.Close();
  if (thread.joinable()) thread.join();
}

void VideoDecoder::Run() {
  std::string why;
  auto reader = clip && clip->Readable() ? VideoReader::Open(clip->Path(), why) : nullptr;
  if (!reader) {
    queue.MarkEnded();
    return;
  }
  // A clip without a length would rewind without end; it plays once.
  const double length = clip->Length();
  const bool looping = loop && length > 0.0;
  double offset = 0.0;
  long long inThisPass = 0;
  VideoFrame frame;
  while (!stop) {
    if (reader->Next(frame, why)) {
      frame.time += offset;
      ++inThisPass;
      ++decoded;
      if (!queue.Push(std::move(frame))) break;
      frame = VideoFrame();
      continue;
    }
    if (!why.empty()) Log::Warning("VIDEO", "clip {} stops: {}", clip->Name(), why);
    // A pass without a single picture ends playback, since rewinding would spin forever.
    if (!why.empty() || !looping || inThisPass == 0 || !reader->Rewind()) break;
    // For a 2-second clip, the picture at 0.5 comes out at 2.5 in the second pass.
    offset += length;
    inThisPass = 0;
  }
  queue.MarkEnded();
}

}  // namespace eng
