// A fresh workspace for a test: a temporary directory that holds the theme and
// the font from share/, made the current directory for the test's lifetime.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

class Workspace {
 public:
  explicit Workspace(bool withSupportFiles = true);
  ~Workspace();
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }
  // Writes a file (relative to the workspace) with the given bytes.
  void Write(const std::string& relative, const std::string& bytes) const;
  std::string Read(const std::string& relative) const;

 private:
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};

}  // namespace testing_support
