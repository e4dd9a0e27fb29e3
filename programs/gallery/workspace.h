// Where the gallery runs: the current directory when it holds the desktop's
// support files (the theme and the font), else a fresh temporary directory
// with copies of them, removed again when the run ends.
#pragma once

#include <filesystem>

namespace gallery {

class Workspace {
 public:
  Workspace();
  ~Workspace();
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

 private:
  std::filesystem::path temporary_;  // empty when running in the current directory
  std::filesystem::path previous_;
};

}  // namespace gallery
