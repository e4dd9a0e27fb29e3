#include "machine/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace machine {

namespace {

constexpr const char* kFolderVariable = "NORVANE_SCREEN_FOLDER";
// How long the end of a group may take before the parent goes on.
constexpr auto kGroupEndLimit = std::chrono::seconds(1);
constexpr auto kGroupEndStep = std::chrono::milliseconds(5);

volatile sig_atomic_t parentEnded = 0;

void MarkParentEnded(int) {
  parentEnded = 1;
}

int ExitStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

}  // namespace

pid_t StartChild(const char* path, char* const argv[], char* const envp[], bool ownGroup) {
  // The child writes why the program did not start into the pipe; a start
  // closes it unwritten.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return -1;
  // What the child starts comes back to this process when the child ends
  // before its own children, so that the group can be reaped to the last.
  if (ownGroup) ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child == 0) {
    // Only calls that are safe after fork, then the program.
    ::close(report[0]);
    if (ownGroup) ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The parent may have ended before the request above took effect.
    if (::getppid() != parent) ::_exit(127);
    ::execve(path, argv, envp);
    const int why = errno;
    [[maybe_unused]] const ssize_t ignored = ::write(report[1], &why, sizeof why);
    ::_exit(127);
  }
  ::close(report[1]);
  if (child < 0) {
    const int why = errno;
    ::close(report[0]);
    errno = why;
    return -1;
  }
  // Set by the parent too, so that the group stands before anyone signals it.
  if (ownGroup) ::setpgid(child, child);
  int why = 0;
  ssize_t got = 0;
  do {
    got = ::read(report[0], &why, sizeof why);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof why)) {
    ReapChild(child);
    errno = why;
    return -1;
  }
  return child;
}

bool ChildEnded(pid_t child, bool block) {
  for (;;) {
    siginfo_t info{};
    const int options = WEXITED | WNOWAIT | (block ? 0 : WNOHANG);
    if (::waitid(P_PID, static_cast<id_t>(child), &info, options) == 0) return info.si_pid == child;
    if (errno != EINTR) return true;  // not ours to wait for, or gone already
  }
}

int ReapChild(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return 1;
  }
  return ExitStatus(status);
}

int EndProcessGroup(pid_t child) {
  ::kill(-child, SIGKILL);
  const int status = ReapChild(child);
  // Members whose own parent ended were handed to this process (it takes in
  // orphans, see StartChild): they are reaped here as they end.
  const auto until = std::chrono::steady_clock::now() + kGroupEndLimit;
  while (::kill(-child, 0) == 0 && std::chrono::steady_clock::now() < until) {
    int ignored = 0;
    if (::waitpid(-child, &ignored, WNOHANG) <= 0) std::this_thread::sleep_for(kGroupEndStep);
  }
  return status;
}

void DieWithParent() {
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  // Started by a parent that ended already: adopted by another process.
  if (::getppid() == 1) ::_exit(128 + SIGTERM);
}

void EndWithParent() {
  struct sigaction action {};
  action.sa_handler = MarkParentEnded;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  // Started by a parent that ended already: adopted by another process.
  if (::getppid() == 1) parentEnded = 1;
}

bool ParentHasEnded() {
  return parentEnded != 0;
}

std::string ChildFolderEnvironment(const std::string& folder) {
  return std::string(kFolderVariable) + "=" + folder;
}

std::string FolderFromParent() {
  const char* named = std::getenv(kFolderVariable);
  if (named == nullptr || named[0] != '/') return {};
  struct stat st;
  if (::lstat(named, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return {};
  return named;
}

}  // namespace machine
