#pragma once
// A video clip asset: a file and what its header says (size, rate, length). Opening never fails:
// a missing or damaged file gives a clip that is not Readable(), of length 0, with the reason
// logged once as a "VIDEO:" warning. Immutable once made; shared by the players that show it.
#include <memory>
#include <string>

namespace eng {

class VideoClip {
 public:
  static std::shared_ptr<VideoClip> Open(const std::string& _path);
  // "Videos/arena" -> <assets>/Resources/Videos/arena.webm
  static std::shared_ptr<VideoClip> LoadResource(const std::string& _resourcePath);

  // The asset's name: its file name without folder or extension ("arena").
  const std::string& Name() const { return name; }
  const std::string& Path() const { return path; }
  bool Readable() const { return readable; }
  const std::string& Error() const { return error; }
  int Width() const { return width; }
  int Height() const { return height; }
  double FrameRate() const { return frameRate; }
  // Seconds, to the end of the last picture; 0 for a clip that cannot be read.
  double Length() const { return length; }
  // Pictures in the file, counted when it is opened.
  long long FrameCount() const { return frameCount; }

 private:
  VideoClip() = default;
  std::string name, path, error;
  bool readable = false;
  int width = 0, height = 0;
  double frameRate = 0.0, length = 0.0;
  long long frameCount = 0;
};

}  // namespace eng
