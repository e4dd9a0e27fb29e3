#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "machine/machine_state.h"
#include "machine/mouse_driver.h"
#include "machine/screen_link.h"

extern char** environ;

namespace machine {

namespace {

constexpr const char* kDefaultPath = "/usr/local/bin:/usr/bin:/bin";
constexpr auto kCloseGrace = std::chrono::seconds(2);

// The directory of the running program, where the project's programs are.
std::string ProgramDirectory() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

bool NamesVariable(const char* entry, std::string_view name) {
  return std::strncmp(entry, name.data(), name.size()) == 0 && entry[name.size()] == '=';
}

// The command's environment: ours, with the programs' directory at the end of
// PATH, and on a headless run the request to run headless with its answer.
std::vector<std::string> CommandEnvironment() {
  std::vector<std::string> env;
  std::string path = kDefaultPath;
  for (char** e = environ; *e != nullptr; e++) {
    if (NamesVariable(*e, "PATH")) {
      path = *e + 5;
    } else if (!NamesVariable(*e, "NORVANE_HEADLESS") && !NamesVariable(*e, "NORVANE_SELECT") &&
               !NamesVariable(*e, "NORVANE_SCREEN_LINK")) {
      env.emplace_back(*e);
    }
  }
  if (std::string dir = ProgramDirectory(); !dir.empty()) path += (path.empty() ? "" : ":") + dir;
  env.push_back("PATH=" + path);
  if (std::string link = ScreenLinkEnvironment(); !link.empty()) env.push_back(link);
  if (Machine().options.headless) {
    env.emplace_back("NORVANE_HEADLESS=1");
    if (std::optional<std::string> answer = TakeSelectAnswer())
      env.push_back("NORVANE_SELECT=" + *answer);
  }
  return env;
}

}  // namespace

void RunShellCommand(std::string_view commandLine) {
  // The command draws on this program's screen: the display moves into the
  // link, and the command's pointer starts where this one is, hidden.
  ScreenLink* link = ProvideScreenLink();
  if (link != nullptr) {
    link->pointerX.store(MouseDriver().x);
    link->pointerY.store(MouseDriver().y);
    link->pointerShown.store(0);
  }
  std::vector<std::string> env = CommandEnvironment();
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string command(commandLine);
  char sh[] = "sh", dashC[] = "-c";
  char* argv[] = {sh, dashC, command.data(), nullptr};

  std::fflush(nullptr);
  pid_t child = 0;
  if (int error = posix_spawn(&child, "/bin/sh", nullptr, nullptr, argv, envp.data()); error != 0) {
    std::fprintf(stderr, "Cannot run the command \"%s\": %s\n", command.c_str(),
                 std::strerror(error));
    return;
  }
  const WindowBackend* window = Machine().window;
  std::chrono::steady_clock::time_point closedAt{};
  bool stopped = false;
  for (;;) {
    int status = 0;
    pid_t done = waitpid(child, &status, window != nullptr ? WNOHANG : 0);
    if (done == child || (done < 0 && errno != EINTR)) break;
    if (done != 0) continue;
    window->keepAlive(link);
    // The window was closed: a program of the machine ends by itself at its
    // next read; a command that is none is stopped after a while.
    if (link != nullptr && link->closed.load() != 0 && !stopped) {
      const auto now = std::chrono::steady_clock::now();
      if (closedAt == std::chrono::steady_clock::time_point{}) closedAt = now;
      if (now - closedAt > kCloseGrace) {
        ::kill(child, SIGTERM);
        stopped = true;
      }
    }
  }
  if (window != nullptr) window->commandEnded(link);
}

}  // namespace machine
