// Room on the disk kept for a file beyond its end, so that later writes up to
// there need no free space.
#pragma once

#include <sys/types.h>

namespace files {

// Keeps `bytes` of room from the file's start (its size stays as it is).
// Zero, or the error; a file system that cannot keep room answers EOPNOTSUPP.
int KeepRoomBeyondEnd(int fd, off_t bytes);

}  // namespace files
