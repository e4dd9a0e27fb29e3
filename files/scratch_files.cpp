// Scratch files (the screen saves): each write writes the file's bytes whole
// over the old ones, without waiting for the disk.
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
  off_t oldSize = 0;
  if (::stat(path.c_str(), &st) == 0) {
    if (const std::string_view kind = NotRegularReason(st.st_mode); !kind.empty()) {
      return std::string(kind);
    }
    oldSize = st.st_size;
  }
  // Not blocking, in case a FIFO took the name since. The old bytes are
  // written over in place and only what lies beyond the new end is cut off:
  // a file emptied first has the file system give back its blocks, find new
  // ones and start writing them out at every save of the same size.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return ErrorReason(errno);
  int error = 0;
  for (std::string_view left = bytes; !left.empty();) {
    const ssize_t n = ::write(fd, left.data(), left.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    left.remove_prefix(static_cast<size_t>(n));
  }
  if (error == 0 && oldSize > static_cast<off_t>(bytes.size()) &&
      ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
    error = errno;
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  return error == 0 ? std::string() : ErrorReason(error);
}

}  // namespace files
