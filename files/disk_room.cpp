/*
 * Reserves blocks with fallocate, handing back errno when it fails.
 */
#include "files/disk_room.h"

#include <fcntl.h>

#include <cerrno>

namespace files {

int KeepRoomBeyondEnd(int fd, off_t bytes) {
  return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, bytes) == 0 ? 0 : errno;
}

}  // namespace files
