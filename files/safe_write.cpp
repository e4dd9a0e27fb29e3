// The one safe way the system replaces a file: every save (presentations,
// screenshots, pictures, the recovery copy) goes through a SafeWrite, and so
// does a scratch file that is not the process's own to write over in place.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <random>
#include <string>

#include "files/file_reasons.h"
#include "files/files.h"

namespace files {

namespace {

FileFaults gFaults;
bool gCounted = false;  // whether the save running is one the faults are for

// Counts a run of the step; true when the test's fault is due now (errno is
// then set as the system would have).
bool Injected(SaveStep step) {
  if (!gCounted) return false;
  const int runs = ++gFaults.runs[static_cast<int>(step)];
  if (gFaults.failing != step || runs != gFaults.occurrence) return false;
  errno = gFaults.error;
  return true;
}

// The file a write to `path` means: a link's target, so that the new file
// replaces the target and the link stays.
std::string WrittenPath(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* target = ::realpath(path.c_str(), nullptr);
  if (target == nullptr) return path;
  std::string resolved = target;
  std::free(target);
  return resolved;
}

// The mode a newly made file gets from the process's mask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Why the target may not be replaced; empty when it may. A file or a folder
// that nobody may write, or that this process may not write, is one its owner
// does not want changed: the rename of a new file would replace it all the
// same (and permissions do not hold back the superuser), so the mode bits
// themselves decide too.
std::string Refusal(SafeWrite& t) {
  const bool ownFile = t.ownFile;
  struct stat folder;
  if (::stat(t.folder.c_str(), &folder) != 0) {
    return errno == ENOENT ? "the folder does not exist" : ErrorReason(errno);
  }
  if (!S_ISDIR(folder.st_mode)) return "a part of its path is not a folder";
  if ((folder.st_mode & 0222) == 0) return std::string(kReadOnlyFolder);
  if ((ownFile ? ::lstat(t.path.c_str(), &t.old) : ::stat(t.path.c_str(), &t.old)) != 0) {
    if (errno != ENOENT) return ErrorReason(errno);
    return {};
  }
  // A program's own file is replaced by a new one of its own whatever stands
  // at its name: a link, another owner's file, a read-only file.
  if (ownFile) {
    if (S_ISLNK(t.old.st_mode)) return {};
    t.exists = OwnWritable(t.old);
    const std::string_view kind = NotRegularReason(t.old.st_mode);
    return S_ISREG(t.old.st_mode) || S_ISFIFO(t.old.st_mode) ? std::string() : std::string(kind);
  }
  t.exists = true;
  if (const std::string_view kind = NotRegularReason(t.old.st_mode); !kind.empty()) {
    return std::string(kind);
  }
  if ((t.old.st_mode & 0222) == 0 || ::access(t.path.c_str(), W_OK) != 0) {
    return std::string(kReadOnlyFile);
  }
  return {};
}

// A temporary name of this process for the target: ".NAME.<process>-<n>.new",
// n counting up from a random start, so that concurrent saves of one file
// never share a name.
std::string TemporaryName(const SafeWrite& t, unsigned& n) {
  return t.stem + std::to_string(::getpid()) + "-" + std::to_string(n++) + ".new";
}

unsigned RandomStart() {
  return static_cast<unsigned>(std::random_device{}());
}

// Clears the temporary names of the target that saves left when they were
// killed: those of processes that have ended.
void ClearKilledSaves(const SafeWrite& t) {
  const size_t slash = t.stem.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : t.stem.substr(0, slash);
  const std::string prefix = slash == std::string::npos ? t.stem : t.stem.substr(slash + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(prefix) || !name.ends_with(".new")) continue;
    std::string_view rest = name.substr(prefix.size());
    const size_t dash = rest.find('-');
    int pid = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
    if (dash == std::string_view::npos || error != std::errc() || end != rest.data() + dash ||
        pid <= 0) {
      continue;
    }
    if (::kill(pid, 0) != 0 && errno == ESRCH) ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

// The new file, open for writing: a file without a name in the target's
// folder where the file system has those, else a new file at a temporary name
// of this save.
int CreateNewFile(SafeWrite& t, bool& named) {
  named = false;
  const int fd = Injected(SaveStep::Create)
                     ? -1
                     : ::open(t.folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  named = true;
  for (unsigned n = RandomStart();;) {
    t.temp = TemporaryName(t, n);
    const int made =
        ::open(t.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (made >= 0 || errno != EEXIST) return made;
  }
}

// The old file's owner, group and permission bits; a new file's mode from the
// process's mask. An owner the process may not give is left as it is.
bool SetOwnerAndMode(int fd, const SafeWrite& t) {
  if (t.exists && ::fchown(fd, t.old.st_uid, t.old.st_gid) != 0 && errno != EPERM) return false;
  if (Injected(SaveStep::Mode)) return false;
  return ::fchmod(fd, t.exists ? (t.old.st_mode & 07777) : NewFileMode()) == 0;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    if (Injected(SaveStep::Write)) return false;
    const ssize_t n = ::write(fd, bytes.data(), std::min(bytes.size(), kSaveWriteBytes));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Gives the complete file without a name a temporary name of this save.
bool LinkNewFile(int fd, SafeWrite& t) {
  if (Injected(SaveStep::Link)) return false;
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (unsigned n = RandomStart();;) {
    t.temp = TemporaryName(t, n);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, t.temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return true;
    }
    if (errno != EEXIST) return false;
  }
}

// Whether the temporary name still holds the file this save wrote (same
// device, same inode), so that the rename puts this save's contents in place.
bool StillOurs(const SafeWrite& t, const struct stat& written) {
  struct stat now;
  if (::lstat(t.temp.c_str(), &now) != 0) return false;
  if (now.st_dev == written.st_dev && now.st_ino == written.st_ino) return true;
  errno = ESTALE;
  return false;
}

void SyncFolder(const std::string& folder) {
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
}

std::string Failed(SaveStep step, int error) {
  return ErrorReason(error) + " (while " + std::string(SaveStepName(step)) + ")";
}

}  // namespace

FileFaults& InjectedFileFaults() {
  return gFaults;
}

std::string_view SaveStepName(SaveStep step) {
  switch (step) {
    case SaveStep::Create:
      return "creating the new file";
    case SaveStep::Mode:
      return "setting the new file's permissions";
    case SaveStep::Write:
      return "writing the new file";
    case SaveStep::Sync:
      return "flushing the new file to disk";
    case SaveStep::Link:
      return "naming the new file";
    case SaveStep::Close:
      return "closing the new file";
    case SaveStep::Rename:
      return "putting the new file in place";
    case SaveStep::None:
      break;
  }
  return {};
}

std::string WriteFileSafely(std::string_view name, std::string_view bytes) {
  SafeWrite w;
  BeginSafeWrite(name, w);
  AddToSafeWrite(w, bytes);
  return FinishSafeWrite(w);
}

namespace {

// BeginSafeWrite, for a file of the user's (`ownFile` false) or one the
// program keeps for itself (see WriteOwnFile).
void Begin(std::string_view name, SafeWrite& t, bool ownFile) {
  t = SafeWrite{};
  t.ownFile = ownFile;
  t.counted = gFaults.target.empty() || gFaults.target == name;
  gCounted = t.counted;
  t.path = ownFile ? HostPath(name) : WrittenPath(HostPath(name));
  const size_t slash = t.path.rfind('/');
  t.folder = slash == std::string::npos ? "." : t.path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? t.path : t.path.substr(slash + 1);
  t.stem = (slash == std::string::npos ? "" : t.folder) + "." + base + ".";
  t.refusal = Refusal(t);
  if (!t.refusal.empty()) return;
  ClearKilledSaves(t);
  t.fd = CreateNewFile(t, t.named);
  if (t.fd < 0) {
    t.failed = SaveStep::Create;
    t.error = errno;
  } else if (!SetOwnerAndMode(t.fd, t)) {
    t.failed = SaveStep::Mode;
    t.error = errno;
  }
}

}  // namespace

void BeginSafeWrite(std::string_view name, SafeWrite& t) {
  Begin(name, t, false);
}

void AddToSafeWrite(SafeWrite& t, std::string_view bytes) {
  if (t.fd < 0 || t.failed != SaveStep::None) return;
  gCounted = t.counted;
  if (!WriteAll(t.fd, bytes)) {
    t.failed = SaveStep::Write;
    t.error = errno;
  }
}

void AbandonSafeWrite(SafeWrite& t) {
  if (t.fd < 0) return;
  ::close(t.fd);
  t.fd = -1;
  if (t.named) ::unlink(t.temp.c_str());
}

std::string FinishSafeWrite(SafeWrite& t) {
  if (!t.refusal.empty()) return t.refusal;
  if (t.fd < 0) return Failed(SaveStep::Create, t.error);
  gCounted = t.counted;
  const int fd = t.fd;
  t.fd = -1;
  SaveStep failed = t.failed;
  int error = t.error;
  if (failed == SaveStep::None) {
    if (t.flush && (Injected(SaveStep::Sync) || ::fsync(fd) != 0)) {
      failed = SaveStep::Sync;
      error = errno;
    } else if (!t.named && !LinkNewFile(fd, t)) {
      failed = SaveStep::Link;
      error = errno;
    }
  }
  struct stat written = {};
  if (failed == SaveStep::None && ::fstat(fd, &written) != 0) {
    failed = SaveStep::Rename;
    error = errno;
  }
  // Named from here on: a failure must take the name away again.
  const bool named = t.named || failed == SaveStep::None;
  const bool closeInjected = Injected(SaveStep::Close);
  const bool closed = ::close(fd) == 0;
  if ((closeInjected || !closed) && failed == SaveStep::None) {
    failed = SaveStep::Close;
    error = closeInjected ? gFaults.error : errno;
  }
  if (failed == SaveStep::None && (Injected(SaveStep::Rename) || !StillOurs(t, written) ||
                                   ::rename(t.temp.c_str(), t.path.c_str()) != 0)) {
    failed = SaveStep::Rename;
    error = errno;
  }
  if (failed != SaveStep::None) {
    if (named) ::unlink(t.temp.c_str());
    return Failed(failed, error);
  }
  // Makes the rename itself last; a failure here loses nothing already written.
  if (t.flush) SyncFolder(t.folder);
  return {};
}

std::string WriteFileAtOnce(std::string_view name, std::string_view bytes) {
  SafeWrite w;
  BeginSafeWrite(name, w);
  w.flush = false;
  AddToSafeWrite(w, bytes);
  return FinishSafeWrite(w);
}

std::string WriteOwnFile(std::string_view name, std::string_view bytes) {
  SafeWrite w;
  Begin(name, w, true);
  AddToSafeWrite(w, bytes);
  return FinishSafeWrite(w);
}

std::string FlushFile(std::string_view name) {
  const std::string path = WrittenPath(HostPath(name));
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return ErrorReason(errno);
  const int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  if (error != 0) return ErrorReason(error);
  const size_t slash = path.rfind('/');
  SyncFolder(slash == std::string::npos ? "." : path.substr(0, slash + 1));
  return {};
}

}  // namespace files
