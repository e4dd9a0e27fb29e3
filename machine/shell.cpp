#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "machine/child_process.h"
#include "machine/machine.h"
#include "machine/machine_state.h"
#include "machine/mouse_driver.h"
#include "machine/screen_link.h"
#include "machine/screen_save.h"

extern char** environ;

namespace machine {

namespace {

constexpr const char* kDefaultPath = "/usr/local/bin:/usr/bin:/bin";
constexpr auto kCloseGrace = std::chrono::seconds(2);

// The folder the programs are looked for in when it is not the running
// program's own (tests set it); empty for the program's own.
std::string programFolderSet;

bool NamesVariable(const char* entry, std::string_view name) {
  return std::strncmp(entry, name.data(), name.size()) == 0 && entry[name.size()] == '=';
}

// The command's environment: ours, with the programs' directory at the end of
// PATH, and on a headless run the request to run headless with its answer.
std::vector<std::string> CommandEnvironment(const std::string& folder) {
  std::vector<std::string> env;
  std::string path = kDefaultPath;
  for (char** e = environ; *e != nullptr; e++) {
    if (NamesVariable(*e, "PATH")) {
      path = *e + 5;
    } else if (!NamesVariable(*e, "NORVANE_HEADLESS") && !NamesVariable(*e, "NORVANE_SELECT") &&
               !NamesVariable(*e, "NORVANE_SCREEN_LINK") &&
               !NamesVariable(*e, "NORVANE_SCREEN_FOLDER")) {
      env.emplace_back(*e);
    }
  }
  if (std::string dir = ProgramFolder(); !dir.empty()) path += (path.empty() ? "" : ":") + dir;
  env.push_back("PATH=" + path);
  if (std::string link = ScreenLinkEnvironment(); !link.empty()) env.push_back(link);
  if (!folder.empty()) env.push_back(ChildFolderEnvironment(folder));
  if (Machine().options.headless) {
    env.emplace_back("NORVANE_HEADLESS=1");
    if (std::optional<std::string> answer = TakeSelectAnswer())
      env.push_back("NORVANE_SELECT=" + *answer);
  }
  return env;
}

// The command line with its first word, when that names a program in the
// programs' directory, replaced by the program's absolute path (quoted for
// the shell): the machine's programs are never looked for along PATH, where
// an empty entry or the working directory could hold another of that name.
// Nothing when the first word names none of them.
std::optional<std::string> ProgramCommand(std::string_view commandLine) {
  const size_t start = commandLine.find_first_not_of(" \t");
  if (start == std::string_view::npos) return std::nullopt;
  const size_t end = commandLine.find_first_of(" \t;&|<>()$`\\\"'\n", start);
  const std::string_view word =
      commandLine.substr(start, end == std::string_view::npos ? end : end - start);
  const std::string path = ProgramPath(word);
  if (path.empty()) return std::nullopt;
  std::string quoted = "'";
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
  return std::string(commandLine.substr(0, start)) + quoted +
         std::string(commandLine.substr(start + word.size()));
}

}  // namespace

std::string ProgramFolder() {
  if (!programFolderSet.empty()) return programFolderSet;
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

void SetProgramFolder(std::string_view folder) {
  programFolderSet = folder;
}

std::string ProgramPath(std::string_view name) {
  const std::string dir = ProgramFolder();
  if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == ".." ||
      dir.empty()) {
    return {};
  }
  const std::string path = dir + "/" + std::string(name);
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(path.c_str(), X_OK) != 0) {
    return {};
  }
  return path;
}

namespace {

void RunCommand(std::string command) {
  // The command draws on this program's screen: the display moves into the
  // link, and the command's pointer starts where this one is, hidden.
  ScreenLink* link = ProvideScreenLink();
  if (link != nullptr) {
    link->pointerX.store(MouseDriver().x);
    link->pointerY.store(MouseDriver().y);
    link->pointerShown.store(0);
  }
  // The command's screen saves go to a folder this program makes and
  // removes, so that nothing is left of them however the command ends.
  const std::string folder = link != nullptr ? MakeScreenSaveFolder() : std::string();
  std::vector<std::string> env = CommandEnvironment(folder);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char sh[] = "sh", dashC[] = "-c";
  char* argv[] = {sh, dashC, command.data(), nullptr};

  std::fflush(nullptr);
  // The command and everything it starts form one process group: when any
  // part of it ends, the rest is ended with it.
  const pid_t child = StartChild("/bin/sh", argv, envp.data(), true);
  if (child < 0) {
    std::fprintf(stderr, "Cannot run the command \"%s\": %s\n", command.c_str(),
                 std::strerror(errno));
  } else {
    const WindowBackend* window = Machine().window;
    std::chrono::steady_clock::time_point closedAt{};
    bool stopped = false;
    while (!ChildEnded(child, window == nullptr)) {
      window->keepAlive(link);
      // The window was closed: a program of the machine ends by itself at its
      // next read; a command that is none is stopped after a while.
      if (link != nullptr && link->closed.load() != 0 && !stopped) {
        const auto now = std::chrono::steady_clock::now();
        if (closedAt == std::chrono::steady_clock::time_point{}) closedAt = now;
        if (now - closedAt > kCloseGrace) {
          ::kill(-child, SIGTERM);
          stopped = true;
        }
      }
    }
    EndProcessGroup(child);
  }
  if (!folder.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  const WindowBackend* window = Machine().window;
  if (window != nullptr) window->commandEnded(link);
}

}  // namespace

void RunShellCommand(std::string_view commandLine) {
  std::optional<std::string> resolved = ProgramCommand(commandLine);
  RunCommand(resolved ? *resolved : std::string(commandLine));
}

void RunProgramCommand(std::string_view commandLine) {
  std::optional<std::string> resolved = ProgramCommand(commandLine);
  if (!resolved) {
    std::fprintf(stderr, "Cannot run the command \"%.*s\": no such program in %s\n",
                 static_cast<int>(commandLine.size()), commandLine.data(), ProgramFolder().c_str());
    return;
  }
  RunCommand(*resolved);
}

}  // namespace machine
