#pragma once
// Clips for the video tests: the committed ones, and damaged or foreign files made on the fly in
// a temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/video/video_clip.h"

namespace videotest {

inline std::string AssetsDir() {
  const char* env = std::getenv("RICOCHET_ASSETS");
  return env && *env ? env : RICOCHET_SOURCE_ASSETS;
}
inline std::string CommittedClip(const std::string& _name = "ricochet_strike") {
  return AssetsDir() + "/Resources/Videos/" + _name + ".webm";
}

class VideoFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("ricochet-video-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The first `_fraction` of a committed clip's bytes, as a download cut short leaves it.
  std::string Truncated(double _fraction) const {
    std::ifstream in(CommittedClip(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string path = (dir / "truncated.webm").string();
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() * _fraction));
    return path;
  }
  std::string TextFile() const {
    const std::string path = (dir / "notes.webm").string();
    std::ofstream(path) << "This is not a video, only a text file with a video's name.\n";
    return path;
  }
  std::filesystem::path dir;
};

}  // namespace videotest
