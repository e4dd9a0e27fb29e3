// One designer per workspace. At start-up the designer locks DESIGNER.LCK in
// the workspace (the kernel lets the lock go when the designer ends, however
// it ends). A second designer on the same workspace asks whether to open it
// read-only or to exit; read-only, it views, shows, exports and saves under
// a name in another folder, and writes nothing of its own in the workspace:
// no recovery copy, no selector exchange, no screen saves (those go to a
// folder of its own outside the workspace, removed at the end).
#pragma once

#include <string>

#include "files/file_lock.h"

namespace designer {

constexpr const char* kWorkspaceLockFile = "DESIGNER.LCK";
constexpr int kOpenReadOnlyButton = 31;
constexpr int kExitReadOnlyButton = 32;

struct WorkspaceAccess {
  files::FileLock lock;
  bool readOnly = false;
  std::string workspace;  // the workspace's folder, resolved, while read-only
  std::string ownFolder;  // a read-only run's screen saves and selector exchange
};
WorkspaceAccess& Workspace();

// Before the designer writes anything: takes the workspace's lock. When
// another designer holds it, the run turns read-only and the answer is
// true. A lock that cannot be made at all (a read-only folder) is said on
// standard error and keeps nobody out.
bool TakeWorkspace();
// With the main window shown, for a workspace another designer holds:
// "This workspace is open in another designer (process N)" with "Open
// read-only" and "Exit"; Exit (and closing the question) ends the run.
void AskOpenReadOnly();
// At the end of the run: the lock goes, and a read-only run's own folder.
void LeaveWorkspace();

bool ReadOnlyWorkspace();
// Why the file may not be saved: in a read-only run, a file in the workspace
// or a folder below it; empty when it may.
std::string SaveRefusal(const std::string& name);

}  // namespace designer
