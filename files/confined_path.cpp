// Names a presentation gives for its fonts and pictures, kept to its folder.
#include <cstdlib>
#include <string>

#include "files/files.h"

namespace files {

namespace {

// The real path of an existing file or folder; empty when it has none.
std::string RealPath(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return {};
  std::string resolved = real;
  std::free(real);
  return resolved;
}

// Whether the name, read as written, climbs above the folder it starts in.
bool ClimbsOut(std::string_view name) {
  int depth = 0;
  size_t at = 0;
  while (at <= name.size()) {
    size_t end = name.find_first_of("/\\", at);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(at, end - at);
    if (part == "..") {
      if (--depth < 0) return true;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
    at = end + 1;
  }
  return false;
}

}  // namespace

std::string ConfinedPath(std::string_view folder, std::string_view name, std::string& path) {
  path.clear();
  const bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\');
  const bool drive = name.size() >= 2 && name[1] == ':' &&
                     ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
  if (absolute || drive || ClimbsOut(name)) return std::string(kOutsideFolder);
  path =
      HostPath(folder.empty() ? std::string(name) : std::string(folder) + "/" + std::string(name));
  // Links are resolved: what the name reaches must lie in the folder too. A
  // name that reaches nothing is simply missing.
  const std::string real = RealPath(path);
  if (real.empty()) return {};
  const std::string inside = RealPath(folder.empty() ? std::string(".") : std::string(folder));
  if (inside.empty() || !(real.starts_with(inside + "/") || (inside == "/" && real != "/"))) {
    path.clear();
    return std::string(kOutsideFolder);
  }
  return {};
}

}  // namespace files
