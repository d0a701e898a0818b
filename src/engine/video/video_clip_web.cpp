// The browser build links no video decoder: every clip is shown as its still, as on a desktop
// without FFmpeg, but said once in the log instead of as a warning for each clip.
#include <filesystem>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/video/video_clip.h"

namespace eng {

std::shared_ptr<VideoClip> VideoClip::Open(const std::string& _path) {
  auto clip = std::shared_ptr<VideoClip>(new VideoClip());
  clip->path = _path;
  clip->name = std::filesystem::path(_path).stem().string();
  clip->error = "no video decoder in the browser build";
  static bool said = false;
  if (!said) Log::Info("VIDEO", "promotion clips show their stills in the browser");
  said = true;
  return clip;
}

std::shared_ptr<VideoClip> VideoClip::LoadResource(const std::string& _resourcePath) {
  return Open(Resources::PathOf(_resourcePath, ".webm"));
}

}  // namespace eng
