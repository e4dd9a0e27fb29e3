/*
 * Derives the support path from Linux's /proc link to the running executable.
 */
#include "host/support_folder.h"

#include <filesystem>
#include <system_error>

namespace host {

// /usr/bin/x gives /usr/share/norvane; nothing checks that this folder exists.
std::string SupportFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || program.empty()) return {};
  return (program.parent_path().parent_path() / "share" / "norvane").string();
}

}  // namespace host
