// Scratch files (the screen saves): written over in place, without waiting
// for the disk, and held open for the run. A scratch file is written again
// and again with much the same bytes (the screen under a window that opens
// once more), so a held file that nobody else has touched since it was last
// written gets only the pages that differ.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include "files/file_reasons.h"
#include "files/files.h"

namespace files {

namespace {

constexpr int kHeldScratchFiles = 16;
constexpr size_t kPage = 4096;

struct HeldScratchFile {
  std::string path;  // the host path it was opened by
  int fd = -1;
  struct stat written = {};  // the file as this run last left it
  std::string bytes;         // what it holds
  uint64_t used = 0;         // when it was last written, to give up the oldest
};

struct ScratchTable {
  std::array<HeldScratchFile, kHeldScratchFiles> files;
  uint64_t clock = 0;
};
ScratchTable g_scratch;

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether the file found now is the one this run last wrote, untouched:
// another writer, a new file under the name or a change of its mode would
// show in its identity, size or times. The times were read back after the
// last write, and the host stamps a change made after a read of the time
// with a newer one.
bool Untouched(const HeldScratchFile& held, const struct stat& now) {
  const struct stat& was = held.written;
  return now.st_dev == was.st_dev && now.st_ino == was.st_ino && now.st_size == was.st_size &&
         SameTime(now.st_mtim, was.st_mtim) && SameTime(now.st_ctim, was.st_ctim);
}

void Release(HeldScratchFile& held) {
  if (held.fd >= 0) ::close(held.fd);
  held.fd = -1;
  held.path.clear();
  held.bytes.clear();
}

HeldScratchFile* Find(const std::string& path) {
  for (HeldScratchFile& held : g_scratch.files) {
    if (held.fd >= 0 && held.path == path) return &held;
  }
  return nullptr;
}

bool PutAll(int fd, const char* bytes, size_t count, off_t at) {
  while (count > 0) {
    const ssize_t n = ::pwrite(fd, bytes, count, at);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += n;
    count -= static_cast<size_t>(n);
    at += n;
  }
  return true;
}

// The pages of `bytes` that differ from what `held` holds, each run of them
// in one write.
int WriteChangedPages(HeldScratchFile& held, std::string_view bytes) {
  const size_t size = bytes.size();
  bool wrote = false;
  for (size_t at = 0; at < size;) {
    const size_t page = std::min(kPage, size - at);
    if (std::memcmp(bytes.data() + at, held.bytes.data() + at, page) == 0) {
      at += page;
      continue;
    }
    size_t end = at + page;
    while (end < size) {
      const size_t next = std::min(kPage, size - end);
      if (std::memcmp(bytes.data() + end, held.bytes.data() + end, next) == 0) break;
      end += next;
    }
    if (!PutAll(held.fd, bytes.data() + at, end - at, static_cast<off_t>(at))) return errno;
    std::memcpy(held.bytes.data() + at, bytes.data() + at, end - at);
    wrote = true;
    at = end;
  }
  if (wrote && ::fstat(held.fd, &held.written) != 0) return errno;
  return 0;
}

// The whole file written over from its start, then held.
int WriteWhole(const std::string& path, off_t oldSize, std::string_view bytes) {
  // Not blocking, in case a FIFO took the name since. The old bytes are
  // written over in place and only what lies beyond the new end is cut off:
  // emptying the file first would have the file system give back its blocks
  // and find new ones at every save of the same size.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return errno;
  int error = PutAll(fd, bytes.data(), bytes.size(), 0) ? 0 : errno;
  if (error == 0 && oldSize > static_cast<off_t>(bytes.size()) &&
      ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
    error = errno;
  }
  struct stat written;
  if (error == 0 && ::fstat(fd, &written) != 0) error = errno;
  if (error != 0) {
    ::close(fd);
    return error;
  }
  HeldScratchFile* slot = &g_scratch.files[0];
  for (HeldScratchFile& held : g_scratch.files) {
    if (held.used < slot->used) slot = &held;
  }
  Release(*slot);
  slot->path = path;
  slot->fd = fd;
  slot->written = written;
  slot->bytes.assign(bytes);
  slot->used = ++g_scratch.clock;
  return 0;
}

}  // namespace

void ReleaseScratchFiles() {
  for (HeldScratchFile& held : g_scratch.files) Release(held);
}

std::string WriteScratchFile(std::string_view name, std::string_view bytes) {
  // The name as it stands first: a file already there needs no search for
  // its letter case.
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  struct stat st;
  bool exists = !path.empty() && ::stat(path.c_str(), &st) == 0;
  if (!exists) {
    path = HostPath(name);
    exists = ::stat(path.c_str(), &st) == 0;
  }
  if (exists) {
    if (const std::string_view kind = NotRegularReason(st.st_mode); !kind.empty()) {
      return std::string(kind);
    }
  }
  HeldScratchFile* held = Find(path);
  if (held != nullptr && exists && Untouched(*held, st) && held->bytes.size() == bytes.size()) {
    held->used = ++g_scratch.clock;
    const int error = WriteChangedPages(*held, bytes);
    if (error == 0) return {};
    Release(*held);
    return ErrorReason(error);
  }
  if (held != nullptr) Release(*held);
  const int error = WriteWhole(path, exists ? st.st_size : 0, bytes);
  return error == 0 ? std::string() : ErrorReason(error);
}

}  // namespace files
