// A lock that keeps a second process out of a folder for as long as the first
// runs: an exclusive lock (flock) on a small file in the folder, which the
// kernel lets go when the process ends, however it ends. The file holds the
// id of the process that has the lock, so the one kept out can name it.
#pragma once

#include <string>
#include <string_view>

namespace files {

struct FileLock {
  int fd = -1;      // the locked file while the lock is held; never handed to a child
  long holder = 0;  // when another process holds it: its id (0 when it has not said)
};

// Takes the lock on the file, made when it is missing. Only a regular file of
// the user's own that the user may write is used; a link, another owner's
// file or a read-only one at the name is replaced by a new file, never
// followed. Returns an empty string when the lock is taken, kLockHeld (and
// the holder's id) when another process has it, else the reason.
std::string LockFile(std::string_view name, FileLock& lock);
inline constexpr std::string_view kLockHeld = "another process holds it";

// Lets the lock go (the file stays, for the next one).
void UnlockFile(FileLock& lock);

}  // namespace files
