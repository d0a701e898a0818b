#include "engine/app/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <string>

namespace eng {

std::string DataDirLock::LockPath(const std::string& _dataDir) {
  return (std::filesystem::path(_dataDir) / "ricochet.lock").string();
}

DataDirLock::~DataDirLock() { Release(); }

DataDirLock::Result DataDirLock::Acquire(const std::string& _dataDir, std::string& _why) {
  Release();
  const std::string path = LockPath(_dataDir);
  // O_CLOEXEC: a child the game starts (the URL opener) must not inherit the lock. O_NOFOLLOW and
  // the check below: a link or anything but a regular file there would let two games each lock a
  // different thing (or wait on a FIFO), so such a lock is refused rather than done without.
  int f = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (f < 0 && errno != ELOOP)  // flock works on any open file: a read-only one does too
    f = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (f < 0 && errno == ELOOP) {
    _why = fmt::format("{} is a symbolic link; remove it", path);
    return Result::UNSAFE;
  }
  if (f < 0) {
    _why = fmt::format("cannot open {}: {}", path, std::strerror(errno));
    return Result::UNAVAILABLE;
  }
  struct stat st {};
  if (::fstat(f, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(f);
    _why = fmt::format("{} is not a regular file; remove it", path);
    return Result::UNSAFE;
  }
  if (::flock(f, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(f);
    if (err == EWOULDBLOCK) {
      _why = fmt::format("{} is locked by another process", path);
      return Result::HELD;
    }
    _why = fmt::format("cannot lock {}: {}", path, std::strerror(err));
    return Result::UNAVAILABLE;
  }
  fd = f;
  // Who holds it, for a person looking at the directory; the lock itself is the flock.
  if (::ftruncate(fd, 0) == 0) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    [[maybe_unused]] ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  return Result::LOCKED;
}

void DataDirLock::Release() {
  if (fd < 0) return;
  ::close(fd);  // closing drops the flock
  fd = -1;
}

}  // namespace eng
