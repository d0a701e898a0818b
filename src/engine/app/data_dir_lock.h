#pragma once
// One running game per data directory: an advisory lock (flock) on <dir>/ricochet.lock, held for
// the life of this object. The kernel drops it when the process ends in any way, a kill -9
// included, so a crashed game never leaves a stale lock behind.
#include <string>

namespace eng {

class DataDirLock {
 public:
  enum class Result {
    LOCKED,       // this process holds the directory
    HELD,         // another process holds it
    UNAVAILABLE,  // no lock file can be made or opened (a read-only directory): nothing to guard
    UNSAFE,       // something else is in the lock file's place (a link, a FIFO): no safe lock
  };

  DataDirLock() = default;
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  // Tries once, without waiting. `_why` says what went wrong for HELD and UNAVAILABLE.
  Result Acquire(const std::string& _dataDir, std::string& _why);
  void Release();
  bool Held() const { return fd >= 0; }

  static std::string LockPath(const std::string& _dataDir);

 private:
  int fd = -1;
};

}  // namespace eng
