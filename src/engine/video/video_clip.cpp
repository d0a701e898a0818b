/*
 * Fills in a clip's facts from the cheapest source that has them. Open asks the facts cache first
 * and starts the reader only on a miss; a scan of all packets then settles length and picture
 * count, and the result goes back to the cache. Every path returns a clip, with `readable` set
 * only once its facts are complete.
 */
#include "engine/video/video_clip.h"

#include <cmath>
#include <filesystem>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/video/clip_facts_cache.h"
#include "engine/video/video_reader.h"

namespace eng {

std::shared_ptr<VideoClip> VideoClip::Open(const std::string& _path) {
  auto clip = std::shared_ptr<VideoClip>(new VideoClip());
  clip->path = _path;
  clip->name = std::filesystem::path(_path).stem().string();
  std::error_code ec;
  if (!std::filesystem::exists(_path, ec)) {  // anything else there is refused by the reader's checks
    clip->error = "no such file";
  } else if (auto facts = ClipFacts::Find(_path)) {
    clip->width = facts->width;
    clip->height = facts->height;
    clip->frameRate = facts->frameRate;
    clip->length = facts->length;
    clip->frameCount = facts->frameCount;
    clip->readable = true;
  } else if (auto reader = VideoReader::Open(_path, clip->error)) {
    clip->width = reader->Width();
    clip->height = reader->Height();
    clip->frameRate = reader->FrameRate();
    // The packets tell the truth where a header may not (a file cut short keeps its old duration).
    long long frames = 0;
    double end = 0.0;
    if (reader->Scan(frames, end) && frames > 0) {
      clip->frameCount = frames;
      // Without usable timestamps the scanned end is not positive, so the count decides: 60
      // pictures at 30 per second give 2 seconds.
      clip->length = end > 0.0 ? end : static_cast<double>(frames) / clip->frameRate;
      clip->readable = true;
      // Reached only after a complete scan, so facts of a damaged file are not kept.
      ClipFacts::Keep(_path, {clip->width, clip->height, clip->frameRate, clip->length, clip->frameCount});
    } else {
      clip->error = frames > 0 ? "damaged data" : "no pictures";
    }
  }
  if (!clip->readable) Log::Warning("VIDEO", "cannot read clip {}: {}; the panel shows its still", _path, clip->error);
  return clip;
}

std::shared_ptr<VideoClip> VideoClip::LoadResource(const std::string& _resourcePath) {
  return Open(Resources::PathOf(_resourcePath, ".webm"));
}

}  // namespace eng
