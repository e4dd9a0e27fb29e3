// The processes a program of the machine starts: none outlives the process
// that started it, and the starter can end everything its child started.
#pragma once

#include <sys/types.h>

#include <string>

namespace machine {

// Starts the program at `path` (an absolute path: no search) with `argv` and
// `envp`. The child is sent SIGTERM when its parent ends, however it ends;
// with `ownGroup` it leads a process group of its own, which its children
// join, so that EndProcessGroup reaches them all, and this process takes in
// the ones whose parent ends first. Returns the child's id, or
// -1 with errno set.
pid_t StartChild(const char* path, char* const argv[], char* const envp[], bool ownGroup);

// Waits for the child to end without reaping it (so its id, and its group's,
// cannot be given to another process meanwhile). `block` false only looks.
// True when it has ended.
bool ChildEnded(pid_t child, bool block);

// Ends every process left in the group the ended child led (SIGKILL), reaps
// the child and, for a little while, what else of the group comes back. Returns the child's
// exit status, 128 + the signal for a child killed by one.
int EndProcessGroup(pid_t child);

// Reaps an ended child started without a group of its own. Returns its exit
// status as EndProcessGroup does.
int ReapChild(pid_t child);

// For a program run as someone's child: it is sent SIGTERM when its parent
// ends (PR_SET_PDEATHSIG). DieWithParent leaves the signal's default, the
// end of the process; EndWithParent makes it only mark the run to end (see
// ParentHasEnded), so that the run can clean up after itself.
void DieWithParent();
void EndWithParent();
bool ParentHasEnded();

// The folder a child's screen saves go to, made by its parent for the child's
// run and removed by the parent when the child has ended (the child may be
// killed). The environment entry that names it, "NAME=VALUE".
std::string ChildFolderEnvironment(const std::string& folder);
// The folder the parent named for this run, empty when it named none.
std::string FolderFromParent();

}  // namespace machine
