/*
 * Tries the workspace's lock and keeps the outcome in one shared record, which the later calls
 * read. TakeWorkspace has to run first: AskOpenReadOnly names the holder it recorded, and
 * SaveRefusal compares folders with the path it resolved. LeaveWorkspace undoes its work and
 * empties the record.
 */
#include "designer/workspace_lock.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "designer/document_status.h"
#include "files/exchange.h"
#include "files/files.h"
#include "machine/machine.h"
#include "machine/run.h"
#include "machine/screen_save.h"
#include "toolkit/question.h"

namespace designer {

namespace {

WorkspaceAccess g_workspace;

// Whether the path is the folder or lies below it (both resolved).
bool Inside(const std::filesystem::path& path, const std::string& folder) {
  const std::string text = path.string();
  // The added slash keeps out neighbours that share a prefix: for the folder /work, /work/a is
  // inside but /work2 is not.
  return text == folder || text.rfind(folder + "/", 0) == 0;
}

}  // namespace

WorkspaceAccess& Workspace() {
  return g_workspace;
}

bool TakeWorkspace() {
  WorkspaceAccess& w = g_workspace;
  const std::string problem = files::LockFile(kWorkspaceLockFile, w.lock);
  if (problem.empty()) return false;
  if (problem != files::kLockHeld) {
    std::fprintf(stderr, "%s cannot be locked: %s\n", kWorkspaceLockFile, problem.c_str());
    return false;
  }
  w.readOnly = true;
  std::error_code ignored;
  w.workspace = std::filesystem::canonical(".", ignored).string();
  w.ownFolder = machine::MakeScreenSaveFolder();
  // Without a folder of its own the saves and the exchange go nowhere: the
  // other designer's files are never touched.
  machine::SetScreenSaveFolder(w.ownFolder.empty() ? "/nonexistent" : w.ownFolder);
  // Set in the environment so that ExchangeFileName finds it and programs started later inherit
  // it; the 1 replaces a value already there.
  if (!w.ownFolder.empty()) setenv(files::kExchangeVariable, w.ownFolder.c_str(), 1);
  return true;
}

void AskOpenReadOnly() {
  const std::string text = "This workspace is open in another designer (process " +
                           std::to_string(g_workspace.lock.holder) + ")";
  static constexpr toolkit::QuestionButton kButtons[] = {
      {"Open read-only", 15, kOpenReadOnlyButton}, {"Exit", 200, kExitReadOnlyButton}};
  const int answer = toolkit::AskQuestion({20, 180, 620, 300, "Workspace in use", text, kButtons});
  if (answer != kOpenReadOnlyButton) machine::EndProgram();
  ShowDocumentTitle();
}

void LeaveWorkspace() {
  WorkspaceAccess& w = g_workspace;
  files::UnlockFile(w.lock);
  // Only a read-only run has a folder here, so a normal run leaves an inherited exchange variable
  // alone.
  if (!w.ownFolder.empty()) {
    unsetenv(files::kExchangeVariable);
    std::error_code ignored;
    std::filesystem::remove_all(w.ownFolder, ignored);
  }
  w = WorkspaceAccess{};
}

bool ReadOnlyWorkspace() {
  return g_workspace.readOnly;
}

std::string SaveRefusal(const std::string& name) {
  if (!g_workspace.readOnly) return {};
  // The folder resolved as far as it exists (links too), the rest as named.
  std::error_code error;
  // Only the folder is resolved, not the file's own name, so a file yet to be made can be judged.
  const std::filesystem::path folder =
      std::filesystem::absolute(files::HostPath(name), error).parent_path();
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(folder, error);
  // A folder that cannot be resolved is refused as if it lay in the workspace.
  if (error || Inside(resolved, g_workspace.workspace)) {
    return "the workspace is open in another designer; save in another folder";
  }
  return {};
}

}  // namespace designer
