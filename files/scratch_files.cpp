// Scratch files (the screen saves): each write writes the file's bytes whole
// over the old ones, without waiting for the disk, when the file is this
// process's own; anything else at the name is replaced.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "files/disk_room.h"
#include "files/file_reasons.h"
#include "files/files.h"

namespace files {

namespace {

// Whether the file is one this process may write over in place: a regular
// file of its own that is not read-only.
bool OwnWritableFile(const struct stat& st) {
  return S_ISREG(st.st_mode) && OwnWritable(st);
}

// The room the file had on the disk (st: as it was before it was cut),
// kept beyond its end; a file system that cannot keep room beyond the end
// keeps none.
void KeepRoom(int fd, const struct stat& st) {
  const off_t room = static_cast<off_t>(st.st_blocks) * 512;
  if (room > 0) KeepRoomBeyondEnd(fd, room);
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
  if (error == 0 && oldSize > static_cast<off_t>(bytes.size())) {
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
    // Cutting the end off gives back the room the file had beyond it; it is
    // taken again at once, before anything else on the disk can have it.
    KeepRoom(fd, st);
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  return error == 0 ? std::string() : ErrorReason(error);
}

std::string ReserveScratchRoom(std::string_view name, size_t bytes) {
  const std::string path = HostPath(name);
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !OwnWritableFile(st)) {
    if (std::string problem = WriteScratchFile(name, {}); !problem.empty()) return problem;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return ErrorReason(errno);
  int error = 0;
  if (::fstat(fd, &st) != 0) {
    error = errno;
  } else if (!OwnWritableFile(st)) {
    error = EPERM;
  } else if (const int kept = KeepRoomBeyondEnd(fd, static_cast<off_t>(bytes));
             kept != 0 && kept != EOPNOTSUPP) {
    error = kept;
  }
  ::close(fd);
  return error == 0 ? std::string() : ErrorReason(error);
}

}  // namespace files
