// Scratch files (the screen saves): each write replaces the file's bytes
// whole, without waiting for the disk.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "files/file_reasons.h"
#include "files/files.h"

namespace files {

std::string WriteScratchFile(std::string_view name, std::string_view bytes) {
  const std::string path = HostPath(name);
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (const std::string_view kind = NotRegularReason(st.st_mode); !kind.empty()) {
      return std::string(kind);
    }
  }
  // Not blocking, in case a FIFO took the name since.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return ErrorReason(errno);
  int error = 0;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  return error == 0 ? std::string() : ErrorReason(error);
}

}  // namespace files
