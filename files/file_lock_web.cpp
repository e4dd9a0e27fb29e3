// The page's edition: its workspace lives in one browser tab's store, and the
// page keeps a second tab out itself, so the lock is always taken and makes
// no file in the workspace.
#include "files/file_lock.h"

namespace files {

std::string LockFile(std::string_view, FileLock& lock) {
  lock.holder = 0;
  return {};
}

void UnlockFile(FileLock& lock) {
  lock.fd = -1;
  lock.holder = 0;
}

}  // namespace files
