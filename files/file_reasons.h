// The reasons the file layer gives, shared by its reading and its writing.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace files {

// What a failed system call's error means for a file ("permission denied").
std::string ErrorReason(int error);

// Why a file of this type is neither read nor replaced; empty for a regular
// file.
std::string_view NotRegularReason(mode_t mode);

}  // namespace files
