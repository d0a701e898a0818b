#pragma once
// What may lie where the game expects one of its files: the file itself, or something that must
// neither hang nor flood a reader (a FIFO nobody writes, a link to an endless device, a directory,
// a file of gigabytes, an empty file). Tests place each kind and run a reader against it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace outside_files {

enum class Kind { REGULAR, FIFO, DEVICE_LINK, DIRECTORY, HUGE, EMPTY };

struct KindInfo {
  Kind kind;
  const char* name;
};
inline const std::vector<KindInfo>& Kinds() {
  static const std::vector<KindInfo> kinds = {
      {Kind::REGULAR, "a regular file"}, {Kind::FIFO, "a FIFO"},       {Kind::DEVICE_LINK, "a link to /dev/zero"},
      {Kind::DIRECTORY, "a directory"},  {Kind::HUGE, "a 3 GiB file"}, {Kind::EMPTY, "an empty file"},
  };
  return kinds;
}

// Puts `_kind` at `_path`; REGULAR writes `_good` (the reader's own sound content). The huge file
// is sparse: it takes no disk space, only a reader that reads it would notice.
inline void Place(Kind _kind, const std::filesystem::path& _path, const std::string& _good) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::remove_all(_path, ec);
  fs::create_directories(_path.parent_path(), ec);
  switch (_kind) {
    case Kind::REGULAR: std::ofstream(_path, std::ios::binary) << _good; break;
    case Kind::FIFO: ASSERT_EQ(::mkfifo(_path.c_str(), 0600), 0); break;
    case Kind::DEVICE_LINK: fs::create_symlink("/dev/zero", _path); break;
    case Kind::DIRECTORY: fs::create_directory(_path); break;
    case Kind::HUGE: {
      std::ofstream(_path, std::ios::binary) << _good;
      fs::resize_file(_path, 3ull << 30);
      break;
    }
    case Kind::EMPTY: std::ofstream(_path, std::ios::binary); break;
  }
}

// Runs `_read` on this thread and fails the test if it does not return within a generous bound:
// a reader or a writer blocked in open() on a FIFO would never return, so a watchdog then keeps
// opening the FIFO's other end until it does. (The reader stays on the calling thread: the
// libraries it calls keep per-thread state.)
inline void ReturnsPromptly(const std::function<void()>& _read, const std::filesystem::path& _path) {
  std::promise<void> finished;
  std::future<void> done = finished.get_future();
  bool hung = false;
  std::thread watchdog([&] {
    if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready) return;
    hung = true;
    while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
      for (int mode : {O_WRONLY, O_RDONLY}) {  // a blocked reader needs a writer, and a writer a reader
        int fd = ::open(_path.c_str(), mode | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
      }
  });
  _read();
  finished.set_value();
  watchdog.join();
  if (hung) ADD_FAILURE() << "hung on " << _path;
}

}  // namespace outside_files
