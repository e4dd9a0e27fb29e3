/*
 * Makes a temporary directory, enters it, and on destruction returns and deletes it. The current
 * directory belongs to the whole process, so nested workspaces must end in reverse order of
 * creation.
 */
#include "tests/support/workspace.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testing_support {

Workspace::Workspace(bool withSupportFiles) {
  std::string pattern = (fs::temp_directory_path() / "norvane-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `pattern` holds the real name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  if (withSupportFiles) {
    const fs::path share = NORVANE_SHARE_DIR;
    for (const char* rel : {"SYSTEM/THEME.INI", "fonts/verdana.fon"}) {
      if (fs::exists(share / rel)) {
        fs::create_directories((dir_ / rel).parent_path());
        fs::copy_file(share / rel, dir_ / rel, fs::copy_options::overwrite_existing);
      }
    }
  }
  previous_ = fs::current_path();
  fs::current_path(dir_);
}

Workspace::~Workspace() {
  std::error_code ec;
  // Leaves the directory before deleting it; the error code keeps a failure from throwing out of
  // the destructor.
  fs::current_path(previous_, ec);
  if (std::getenv("NORVANE_KEEP_WORKSPACES") == nullptr) fs::remove_all(dir_, ec);
}

void Workspace::Write(const std::string& relative, const std::string& bytes) const {
  fs::path p = dir_ / relative;
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

std::string Workspace::Read(const std::string& relative) const {
  std::ifstream in(dir_ / relative, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace testing_support
