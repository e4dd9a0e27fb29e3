/*
 * Runs shell commands through a pipe, gathering output and exit status, and quotes program paths
 * for such commands.
 */
#include "tests/support/command.h"

#include <sys/wait.h>

#include <cstdio>

namespace testing_support {

int RunCommand(const std::string& commandLine, std::string* output) {
  std::FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[4096];
  size_t n = 0;
  // Reads to the end even without `output`, so the child cannot block on a full pipe.
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    if (output != nullptr) output->append(buffer, n);
  }
  int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ProgramPath(const std::string& name) {
  return "'" + std::string(NORVANE_BIN_DIR) + "/" + name + "'";
}

}  // namespace testing_support
