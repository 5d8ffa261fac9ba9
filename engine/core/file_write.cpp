#include "engine/core/file_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string Reason(const std::filesystem::path& inputFile, int inputErrno) {
  return "cannot write '" + inputFile.string() + "': " + std::strerror(inputErrno);
}

}  // namespace

bool WriteFileWhole(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  // A name of its own per process and call, in the same folder so the rename stays on one
  // file system; created new, with the permissions a new file gets.
  static std::atomic<unsigned> counter{0};
  std::filesystem::path partial = file;
  partial += ".partial-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = Reason(file, errno);
    return false;
  }
  auto fail = [&](int inputErrno) {
    ::close(fd);
    ::unlink(partial.c_str());
    error = Reason(file, inputErrno);
    return false;
  };
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(errno);
    written += size_t(n);
  }
  // A full disk may show itself only here, when the data must really be placed.
  if (::fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) {
    const int closeErrno = errno;
    ::unlink(partial.c_str());
    error = Reason(file, closeErrno);
    return false;
  }
  if (::rename(partial.c_str(), file.c_str()) != 0) {
    const int renameErrno = errno;
    ::unlink(partial.c_str());
    error = Reason(file, renameErrno);
    return false;
  }
  return true;
}

}  // namespace engine
