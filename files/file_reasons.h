// The reasons the file layer gives, and the checks behind them, shared by its
// reading and its writing.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

namespace files {

// What a failed system call's error means for a file ("permission denied").
std::string ErrorReason(int error);

// Why a file of this type is neither read nor replaced; empty for a regular
// file.
std::string_view NotRegularReason(mode_t mode);

// Whether the file is this process's own and not read-only, so that it may
// write it in place.
bool OwnWritable(const struct stat& st);

}  // namespace files
