#include "files/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include "files/file_reasons.h"

namespace files {

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The entry of `dir` whose name matches `component` without regard to case;
// of several, the first in byte order, so the choice does not depend on the
// order the directory lists them in. Empty when there is none.
std::string MatchInDirectory(const std::string& dir, std::string_view component) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return {};
  std::string best;
  while (const dirent* entry = ::readdir(d)) {
    const std::string_view name = entry->d_name;
    if (SameIgnoringCase(name, component) && (best.empty() || name < best)) best = name;
  }
  ::closedir(d);
  return best;
}

}  // namespace

std::string HostPath(std::string_view name) {
  std::string path(name);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (path.empty() || Exists(path)) return path;

  // Walk the components, keeping each that exists as it is and matching the
  // others without regard to case; once one has no match, the rest are kept
  // as given.
  std::string result = path.front() == '/' ? "/" : "";
  bool matching = true;
  size_t start = result.size();
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string component = path.substr(start, end - start);
    const std::string dir = result;
    std::string chosen = component;
    if (matching && !component.empty() && component != "." && component != "..") {
      if (!Exists(dir + component)) {
        chosen = MatchInDirectory(dir, component);
        if (chosen.empty()) {
          chosen = component;
          matching = false;
        }
      }
    }
    result += chosen;
    if (end < path.size()) result += '/';
    start = end + 1;
  }
  return result;
}

std::string ErrorReason(int error) {
  switch (error) {
    case ENOENT:
      return std::string(kMissing);
    case EISDIR:
      return std::string(kFolder);
    case EACCES:
    case EPERM:
      return std::string(kDenied);
    case ENOSPC:
    case EDQUOT:
      return std::string(kDiskFull);
    case ENOTDIR:
      return "a part of its path is not a folder";
    case EROFS:
      return "the file system is read-only";
    case EIO:
      return "an input/output error";
    case ENOMEM:
      return "there is not enough memory";
    default:
      break;
  }
  std::string text = std::strerror(error);
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] + 32);
  return text;
}

std::string_view NotRegularReason(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return kFolder;
  if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
  if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
  return "it is not a regular file";
}

bool OwnWritable(const struct stat& st) {
  return st.st_uid == ::geteuid() && (st.st_mode & S_IWUSR) != 0;
}

namespace {

std::string SizeText(uintmax_t bytes) {
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

std::string TooLarge(uintmax_t size, size_t limit) {
  return "it is too large (" + std::to_string(size) + " bytes; the limit is " + SizeText(limit) +
         ")";
}

// Reads what the open regular file holds, growing `bytes` only by what has
// been read; one byte beyond the limit is enough to refuse it.
std::string ReadOpenFile(int fd, size_t limit, std::string& bytes) {
  constexpr size_t kPiece = 64 * kKiB;
  size_t held = 0;
  for (;;) {
    const size_t want = std::min(kPiece, limit + 1 - held);
    if (bytes.size() < held + want) bytes.resize(held + want);
    const ssize_t n = ::read(fd, bytes.data() + held, want);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return "a read error (" + ErrorReason(errno) + ")";
    }
    held += static_cast<size_t>(n);
    if (held > limit) return TooLarge(held, limit);
  }
  bytes.resize(held);
  return {};
}

// Why a program may not take the file for its own (see ReadOwnFile); empty
// when it may.
std::string_view NotOwnReason(const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return kLink;
  if (st.st_uid != ::geteuid()) return kOtherOwner;
  return {};
}

// The read of ReadFile and ReadOwnFile.
std::string Read(std::string_view name, size_t limit, std::string& bytes, bool ownFile) {
  bytes.clear();
  const std::string path = HostPath(name);
  // The type is known before the file is opened: opening a FIFO would wait for
  // a writer, and a device may do something on open.
  struct stat st;
  if ((ownFile ? ::lstat(path.c_str(), &st) : ::stat(path.c_str(), &st)) != 0) {
    return ErrorReason(errno);
  }
  if (const std::string_view why = ownFile ? NotOwnReason(st) : std::string_view(); !why.empty()) {
    return std::string(why);
  }
  if (const std::string_view kind = NotRegularReason(st.st_mode); !kind.empty()) {
    return std::string(kind);
  }
  if (static_cast<uintmax_t>(st.st_size) > limit) return TooLarge(st.st_size, limit);
  // Not blocking, in case something else took the name since.
  const int fd = ::open(path.c_str(),
                        O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (ownFile ? O_NOFOLLOW : 0));
  if (fd < 0) return errno == ELOOP && ownFile ? std::string(kLink) : ErrorReason(errno);
  std::string problem;
  if (::fstat(fd, &st) != 0) {
    problem = ErrorReason(errno);
  } else if (ownFile && st.st_uid != ::geteuid()) {
    problem = kOtherOwner;
  } else if (const std::string_view kind = NotRegularReason(st.st_mode); !kind.empty()) {
    problem = kind;
  } else {
    try {
      problem = ReadOpenFile(fd, limit, bytes);
    } catch (const std::bad_alloc&) {
      problem = "there is not enough memory to read it";
    }
  }
  ::close(fd);
  if (!problem.empty()) std::string().swap(bytes);
  return problem;
}

}  // namespace

std::string ReadFile(std::string_view name, size_t limit, std::string& bytes) {
  return Read(name, limit, bytes, false);
}

std::string ReadOwnFile(std::string_view name, size_t limit, std::string& bytes) {
  return Read(name, limit, bytes, true);
}

std::optional<std::string> ReadWholeFile(std::string_view name, size_t limit) {
  std::string bytes;
  if (!ReadFile(name, limit, bytes).empty()) return std::nullopt;
  return bytes;
}

bool FileExists(std::string_view name) {
  struct stat st;
  return ::stat(HostPath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace files
