/*
 * Builds the document's name and window title from the remembered file name, the unsaved state and
 * the read-only state, reading them afresh at each call. A change must therefore be recorded in
 * the state before DocumentChanged is called.
 */
#include "designer/document_status.h"

#include "designer/designer_state.h"
#include "designer/recovery.h"
#include "designer/undo.h"
#include "designer/workspace_lock.h"
#include "machine/machine.h"

namespace designer {

std::string DocumentName() {
  const std::string& name = Designer().FileName;
  if (name.empty()) return "the new presentation";
  // Either separator counts, the last one winning: "talks\may/a.prs" gives "a.prs".
  const size_t separator = name.find_last_of("\\/");
  return separator == std::string::npos ? name : name.substr(separator + 1);
}

std::string DocumentTitle() {
  const std::string& name = Designer().FileName;
  std::string title = name.empty() ? "new presentation" : DocumentName();
  if (HasUnsavedChanges()) title += " *";
  if (ReadOnlyWorkspace()) title += " (read-only)";
  return title + " - Norvane OS Presentations";
}

void ShowDocumentTitle() {
  machine::SetHostWindowTitle(DocumentTitle());
}

void DocumentChanged() {
  ShowDocumentTitle();
  KeepRecoveryCopy();
}

}  // namespace designer
