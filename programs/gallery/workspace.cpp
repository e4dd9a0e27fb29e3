/*
 * Constructing a Workspace puts the process in a directory where the support files open by
 * relative path, and destroying it undoes that. The constructor stays put when both files are
 * already there; otherwise it finds a share directory, copies them into a fresh temporary one and
 * changes into it. An empty temporary_ tells the destructor that there is nothing to undo.
 */
#include "programs/gallery/workspace.h"

#include <stdlib.h>

#include <string>
#include <system_error>

#include "files/files.h"
#include "host/support_folder.h"
#include "machine/run.h"

namespace fs = std::filesystem;

namespace gallery {
namespace {

constexpr const char* kSupportFiles[] = {"SYSTEM/THEME.INI", "fonts/verdana.fon"};

bool HoldsSupportFiles(const fs::path& dir) {
  for (const char* file : kSupportFiles) {
    if (!fs::exists(dir / file)) return false;
  }
  return true;
}

// The source tree's share/ for a program run from the build, else the copy
// installed beside the programs.
fs::path ShareDirectory() {
  const std::string installed = host::SupportFolder();
  for (const std::string& dir : {std::string(NORVANE_SHARE_DIR), installed}) {
    if (!dir.empty() && HoldsSupportFiles(dir)) return dir;
  }
  machine::FatalError("File not found", installed + "/" + kSupportFiles[0]);
}

}  // namespace

Workspace::Workspace() {
  if (files::FileExists("SYSTEM\\THEME.INI") && files::FileExists("fonts\\verdana.fon")) {
    return;
  }
  const fs::path share = ShareDirectory();
  std::string pattern = (fs::temp_directory_path() / "norvane-gallery-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    machine::FatalError("Cannot create a working directory", pattern);
  }
  temporary_ = pattern;
  for (const char* file : kSupportFiles) {
    fs::create_directories((temporary_ / file).parent_path());
    fs::copy_file(share / file, temporary_ / file);
  }
  // Saved before the change, as the destructor steps back here before it deletes the temporary
  // directory.
  previous_ = fs::current_path();
  fs::current_path(temporary_);
}

Workspace::~Workspace() {
  if (temporary_.empty()) return;
  // With an error code these calls report failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  fs::remove_all(temporary_, ignored);
}

}  // namespace gallery
