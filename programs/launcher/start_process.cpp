// The launcher as a process: the program file is a process started from the
// launcher's own directory.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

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
  std::string path = (OwnDirectory(launcher) / file).string();
  char* args[] = {path.data(), nullptr};
  pid_t pid = 0;
  int err = posix_spawn(&pid, path.c_str(), nullptr, nullptr, args, environ);
  if (err != 0) {
    std::fprintf(stderr, "SHROOM: cannot start %s: %s\n", path.c_str(), std::strerror(err));
    return 1;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      std::fprintf(stderr, "SHROOM: lost %s: %s\n", path.c_str(), std::strerror(errno));
      return 1;
    }
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

}  // namespace launcher
