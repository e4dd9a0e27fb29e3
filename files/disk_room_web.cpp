// The page's edition keeps its files in memory: there is no disk to fill.
#include <cerrno>

#include "files/disk_room.h"

namespace files {

int KeepRoomBeyondEnd(int, off_t) {
  return EOPNOTSUPP;
}

}  // namespace files
