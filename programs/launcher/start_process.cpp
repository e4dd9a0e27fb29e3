// The launcher as a process: the program file is a process started from the
// launcher's own directory.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "machine/child_process.h"
#include "programs/launcher/launcher.h"

extern char** environ;

namespace launcher {

namespace {

std::filesystem::path OwnDirectory(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return self.parent_path();
}

}  // namespace

int StartProgram(const char* launcher, const char* file) {
  // No part of the chain outlives the one before it.
  machine::DieWithParent();
  std::string path = (OwnDirectory(launcher) / file).string();
  char* args[] = {path.data(), nullptr};
  const pid_t pid = machine::StartChild(path.c_str(), args, environ, false);
  if (pid < 0) {
    std::fprintf(stderr, "SHROOM: cannot start %s: %s\n", path.c_str(), std::strerror(errno));
    return 1;
  }
  return machine::ReapChild(pid);
}

}  // namespace launcher
