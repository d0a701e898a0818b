#pragma once
// A file the game reads from outside (prefs, caches, assets, fonts), opened so that whatever lies
// at the path cannot hang or flood the game: it is opened without blocking (a FIFO waits for no
// writer), must be a regular file (not a device, a directory or a socket) and no larger than the
// reader's limit, and is read at most up to that limit even if it grows meanwhile.
// Any thread; the object owns its descriptor.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class ReadableFile {
 public:
  enum class Problem {
    NONE,
    MISSING,      // nothing at the path (callers with a "not made yet" case say nothing)
    NOT_REGULAR,  // a FIFO, a device, a directory, a socket
    TOO_BIG,      // larger than the reader's limit
    UNREADABLE,   // permissions, I/O errors, a dangling link
  };

  // Opens `_path` (links are followed) and checks it. On failure returns nullopt with `_problem`
  // and a short reason in `_why` ("not a regular file", "3221225472 bytes, more than 1048576").
  static std::optional<ReadableFile> Open(const std::string& _path, uint64_t _maxBytes, Problem& _problem,
                                          std::string& _why);
  // The whole file as Open checks it; a file that grows past the limit while being read fails
  // with TOO_BIG rather than being cut short.
  static std::optional<std::string> ReadAll(const std::string& _path, uint64_t _maxBytes, Problem& _problem,
                                            std::string& _why);

  ReadableFile(ReadableFile&& _other) noexcept;
  ReadableFile& operator=(ReadableFile&& _other) noexcept;
  ReadableFile(const ReadableFile&) = delete;
  ReadableFile& operator=(const ReadableFile&) = delete;
  ~ReadableFile();

  // Size in bytes when opened.
  uint64_t Size() const { return size; }
  // Reads exactly `_n` bytes; false at the end of the file or on an error.
  bool Read(void* _to, size_t _n);
  // Skips `_n` bytes forward.
  bool Skip(uint64_t _n);
  int Descriptor() const { return fd; }

 private:
  ReadableFile(int _fd, uint64_t _size) : fd(_fd), size(_size) {}
  static constexpr size_t BUFFER_BYTES = 64 * 1024;
  int fd = -1;
  uint64_t size = 0;
  std::vector<char> buffer;  // what Read fetched ahead of the caller
  size_t bufferAt = 0, bufferEnd = 0;
};

}  // namespace eng
