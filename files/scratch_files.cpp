// Scratch files (the screen saves): each write writes the file's bytes whole
// over the old ones, without waiting for the disk, when the file is this
// process's own; anything else at the name is replaced.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "files/file_reasons.h"
#include "files/files.h"

namespace files {

namespace {

// Whether the file is one this process may write over in place: a regular
// file of its own that is not read-only.
bool OwnWritableFile(const struct stat& st) {
  return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 0200) != 0;
}

}  // namespace

std::string WriteScratchFile(std::string_view name, std::string_view bytes) {
  const std::string path = HostPath(name);
  struct stat st;
  off_t oldSize = 0;
  if (::lstat(path.c_str(), &st) == 0) {
    // A link, another owner's file or a read-only file is never written
    // through: a new file of this process takes its name.
    if (S_ISLNK(st.st_mode) || (S_ISREG(st.st_mode) && !OwnWritableFile(st))) {
      return WriteOwnFile(name, bytes);
    }
    if (const std::string_view kind = NotRegularReason(st.st_mode); !kind.empty()) {
      return std::string(kind);
    }
    oldSize = st.st_size;
  }
  // Not blocking, in case a FIFO took the name since. The old bytes are
  // written over in place and only what lies beyond the new end is cut off:
  // a file emptied first has the file system give back its blocks, find new
  // ones and start writing them out at every save of the same size.
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0666);
  if (fd < 0 && errno == ELOOP) return WriteOwnFile(name, bytes);  // a link took the name
  if (fd < 0) return ErrorReason(errno);
  if (::fstat(fd, &st) != 0 || !OwnWritableFile(st)) {
    ::close(fd);
    return WriteOwnFile(name, bytes);
  }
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
