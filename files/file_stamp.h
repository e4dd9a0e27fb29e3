// What a file looked like when it was last read: enough to tell at a later
// look whether it may have changed since, without reading it again.
#pragma once

#include <cstdint>
#include <string_view>

namespace files {

struct FileStamp {
  bool exists = false;
  uint64_t device = 0, inode = 0;
  int64_t size = 0;
  int64_t modifiedNs = 0, changedNs = 0;
  // False when the file was changed so shortly before the look that a second
  // change within the same tick of the file system's clock would leave the
  // same stamp: such a stamp never vouches for the file.
  bool settled = false;
};

// The stamp of the file a name maps to (files.h), now; not existing when there
// is no regular file of that name.
FileStamp StampOfFile(std::string_view name);

// True when `now` is the same file, unchanged, as `before` (taken before the
// file was last read), and `before` can vouch for it.
bool UnchangedSince(const FileStamp& before, const FileStamp& now);

}  // namespace files
