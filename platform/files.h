// Files as the system names them: relative DOS-style paths with backslashes
// ("SYSTEM\THEME.INI"), mapped to host paths. Host paths work as they are.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Backslashes become slashes; each component that does not exist under its
// exact name is matched without regard to case. A name with no match maps to
// the name as given (so new files are created under the name as given).
std::string HostPath(std::string_view name);

// The whole file in one read; nullopt when it cannot be opened.
std::optional<std::string> ReadWholeFile(std::string_view name);

// Writes to a temporary file in the same directory, then renames it over the
// target, so a failure never leaves a half-written file. Returns an empty
// string on success, else the reason ("Permission denied", ...). A read-only
// target is refused with kReadOnlyFile, even where the rename could replace it.
std::string WriteFileSafely(std::string_view name, std::string_view bytes);
inline constexpr std::string_view kReadOnlyFile = "the file is read-only";

bool FileExists(std::string_view name);

// A scratch file, one whose contents matter only while the run lasts (the
// screen saves): written straight over the old one, without waiting for the
// disk. Returns an empty string on success, else the reason.
std::string WriteScratchFile(std::string_view name, std::string_view bytes);

}  // namespace platform
