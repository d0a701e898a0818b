#include "engine/core/readable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fmt/format.h>
#include <utility>

namespace eng {

std::optional<ReadableFile> ReadableFile::Open(const std::string& _path, uint64_t _maxBytes, Problem& _problem,
                                               std::string& _why) {
  _problem = Problem::NONE;
  _why.clear();
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer that never comes.
  const int fd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // ENOTDIR: a file where a folder of the path should be; nothing is at the path either.
    const bool missing = errno == ENOENT || errno == ENOTDIR;
    _problem = missing ? Problem::MISSING : Problem::UNREADABLE;
    _why = missing ? "missing" : fmt::format("cannot open: {}", std::strerror(errno));
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    _problem = Problem::UNREADABLE;
    _why = fmt::format("cannot read: {}", std::strerror(errno));
  } else if (!S_ISREG(st.st_mode)) {
    _problem = Problem::NOT_REGULAR;
    _why = S_ISDIR(st.st_mode) ? "a directory, not a regular file" : "not a regular file";
  } else if (static_cast<uint64_t>(st.st_size) > _maxBytes) {
    _problem = Problem::TOO_BIG;
    _why = fmt::format("{} bytes, more than the {} it may have", st.st_size, _maxBytes);
  } else {
    // Regular files never block; reads go back to the usual blocking kind.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return ReadableFile(fd, static_cast<uint64_t>(st.st_size));
  }
  ::close(fd);
  return std::nullopt;
}

std::optional<std::string> ReadableFile::ReadAll(const std::string& _path, uint64_t _maxBytes, Problem& _problem,
                                                 std::string& _why) {
  auto file = Open(_path, _maxBytes, _problem, _why);
  if (!file) return std::nullopt;
  // Room for the file as it stands plus one byte to notice growth, more only if it grows, and
  // never past the limit: a buffer of the limit itself would hold megabytes for a small file.
  const uint64_t limit = _maxBytes + 1;
  std::string text(static_cast<size_t>(std::min(limit, file->size + 1)), '\0');
  size_t got = 0;
  for (;;) {
    if (got == text.size()) {
      if (text.size() >= limit) break;
      text.resize(static_cast<size_t>(std::min<uint64_t>(limit, text.size() * 2)));
    }
    const ssize_t n = ::read(file->fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      _problem = Problem::UNREADABLE;
      _why = fmt::format("cannot read: {}", std::strerror(errno));
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  if (got > _maxBytes) {
    _problem = Problem::TOO_BIG;
    _why = fmt::format("grew past the {} bytes it may have", _maxBytes);
    return std::nullopt;
  }
  text.resize(got);
  return text;
}

ReadableFile::ReadableFile(ReadableFile&& _other) noexcept
    : fd(std::exchange(_other.fd, -1)),
      size(_other.size),
      buffer(std::move(_other.buffer)),
      bufferAt(std::exchange(_other.bufferAt, 0)),
      bufferEnd(std::exchange(_other.bufferEnd, 0)) {}

ReadableFile& ReadableFile::operator=(ReadableFile&& _other) noexcept {
  if (this != &_other) {
    if (fd >= 0) ::close(fd);
    fd = std::exchange(_other.fd, -1);
    size = _other.size;
    buffer = std::move(_other.buffer);
    bufferAt = std::exchange(_other.bufferAt, 0);
    bufferEnd = std::exchange(_other.bufferEnd, 0);
  }
  return *this;
}

ReadableFile::~ReadableFile() {
  if (fd >= 0) ::close(fd);
}

bool ReadableFile::Read(void* _to, size_t _n) {
  auto* to = static_cast<char*>(_to);
  const size_t buffered = std::min(_n, bufferEnd - bufferAt);
  if (buffered > 0) std::memcpy(to, buffer.data() + bufferAt, buffered);
  bufferAt += buffered;
  to += buffered;
  _n -= buffered;
  while (_n > 0) {
    // Small reads (a length, a name) come from the buffer; large ones go straight to the caller.
    const bool refill = _n < BUFFER_BYTES;
    if (refill && buffer.empty()) buffer.resize(BUFFER_BYTES);
    const ssize_t n = refill ? ::read(fd, buffer.data(), buffer.size()) : ::read(fd, to, _n);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    if (!refill) {
      to += n;
      _n -= static_cast<size_t>(n);
      continue;
    }
    bufferAt = std::min(_n, static_cast<size_t>(n));
    bufferEnd = static_cast<size_t>(n);
    std::memcpy(to, buffer.data(), bufferAt);
    to += bufferAt;
    _n -= bufferAt;
  }
  return true;
}

bool ReadableFile::Skip(uint64_t _n) {
  const size_t buffered = static_cast<size_t>(std::min<uint64_t>(_n, bufferEnd - bufferAt));
  bufferAt += buffered;
  _n -= buffered;
  return _n == 0 || ::lseek(fd, static_cast<off_t>(_n), SEEK_CUR) != static_cast<off_t>(-1);
}

}  // namespace eng
