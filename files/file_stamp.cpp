#include "files/file_stamp.h"

#include <sys/stat.h>

#include <ctime>
#include <string>

#include "files/files.h"

namespace files {

namespace {

// File times come from a coarse clock (a few milliseconds a tick); a file
// younger than this may still change without its times showing it.
constexpr int64_t kSettledAfterNs = 100'000'000;

int64_t Nanoseconds(const timespec& t) {
  return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

FileStamp StampOfFile(std::string_view name) {
  FileStamp stamp;
  // The name as it stands first: one look, where the mapping of names that
  // differ in case (files.h) would take a look of its own before it.
  std::string path(name);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 && ::stat(HostPath(name).c_str(), &st) != 0) return stamp;
  if (!S_ISREG(st.st_mode)) return stamp;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  stamp.exists = true;
  stamp.device = static_cast<uint64_t>(st.st_dev);
  stamp.inode = static_cast<uint64_t>(st.st_ino);
  stamp.size = static_cast<int64_t>(st.st_size);
  stamp.modifiedNs = Nanoseconds(st.st_mtim);
  stamp.changedNs = Nanoseconds(st.st_ctim);
  const int64_t newest = stamp.modifiedNs > stamp.changedNs ? stamp.modifiedNs : stamp.changedNs;
  stamp.settled = Nanoseconds(now) - newest >= kSettledAfterNs;
  return stamp;
}

bool UnchangedSince(const FileStamp& before, const FileStamp& now) {
  return before.exists && before.settled && now.exists && before.device == now.device &&
         before.inode == now.inode && before.size == now.size &&
         before.modifiedNs == now.modifiedNs && before.changedNs == now.changedNs;
}

}  // namespace files
