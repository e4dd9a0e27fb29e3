#include "files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/file_reasons.h"
#include "files/files.h"

namespace files {

namespace {

// The id is written at a fixed width, so that every holder rewrites the same
// bytes in place and the file never needs more room than it took once.
constexpr size_t kHolderBytes = 20;

// A new empty file of this process takes the name of whatever stood there.
std::string ReplaceWithOwnFile(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string temp =
      (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + ".lock.XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return ErrorReason(errno);
  ::close(fd);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return ErrorReason(error);
  }
  return {};
}

long HolderOf(int fd) {
  char text[kHolderBytes + 1] = {};
  const ssize_t n = ::pread(fd, text, kHolderBytes, 0);
  if (n <= 0) return 0;
  return std::strtol(text, nullptr, 10);
}

}  // namespace

std::string LockFile(std::string_view name, FileLock& lock) {
  lock.holder = 0;
  const std::string path = HostPath(name);
  // A replaced file, or one another process replaced meanwhile, is opened
  // again: the lock counts only on the file that has the name.
  for (int attempt = 0; attempt < 4; ++attempt) {
    const int fd = ::open(path.c_str(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
    struct stat st;
    if (fd < 0) {
      const int error = errno;
      if (error != ELOOP && error != EACCES) return ErrorReason(error);
      if (::lstat(path.c_str(), &st) != 0) return ErrorReason(error);
      if (!S_ISLNK(st.st_mode) && !S_ISREG(st.st_mode)) {
        return std::string(NotRegularReason(st.st_mode));
      }
      if (std::string problem = ReplaceWithOwnFile(path); !problem.empty()) return problem;
      continue;
    }
    if (::fstat(fd, &st) != 0) {
      const int error = errno;
      ::close(fd);
      return ErrorReason(error);
    }
    if (const std::string_view kind = NotRegularReason(st.st_mode); !kind.empty()) {
      ::close(fd);
      return std::string(kind);
    }
    if (!OwnWritable(st)) {
      ::close(fd);
      if (std::string problem = ReplaceWithOwnFile(path); !problem.empty()) return problem;
      continue;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      if (error == EWOULDBLOCK) lock.holder = HolderOf(fd);
      ::close(fd);
      return error == EWOULDBLOCK ? std::string(kLockHeld) : ErrorReason(error);
    }
    struct stat named;
    if (::lstat(path.c_str(), &named) != 0 || named.st_ino != st.st_ino ||
        named.st_dev != st.st_dev) {
      ::close(fd);
      continue;
    }
    char text[kHolderBytes + 1];
    std::snprintf(text, sizeof text, "%-19ld\n", static_cast<long>(::getpid()));
    // The id only helps the one kept out name the holder: a file that cannot
    // take it (a full disk) still holds the lock.
    if (::pwrite(fd, text, kHolderBytes, 0) == static_cast<ssize_t>(kHolderBytes)) {
      if (st.st_size > static_cast<off_t>(kHolderBytes)) {
        [[maybe_unused]] const int cut = ::ftruncate(fd, static_cast<off_t>(kHolderBytes));
      }
    }
    lock.fd = fd;
    return {};
  }
  return "it is replaced again and again";
}

void UnlockFile(FileLock& lock) {
  if (lock.fd >= 0) ::close(lock.fd);
  lock.fd = -1;
  lock.holder = 0;
}

}  // namespace files
