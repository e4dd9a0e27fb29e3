#include "designer/unsaved_changes.h"

#include <string>

#include "designer/designer_state.h"
#include "designer/document_status.h"
#include "designer/file_selector.h"
#include "designer/recovery.h"
#include "designer/undo.h"
#include "machine/run.h"
#include "toolkit/question.h"
#include "toolkit/redraw.h"

namespace designer {

namespace {

constexpr toolkit::QuestionButton kSaveButtons[] = {
    {"Save", 15, kQuestionSaveButton},
    {"Discard", 120, kQuestionDiscardButton},
    {"Cancel", 245, kQuestionCancelButton},
};

}  // namespace

bool MayLeavePresentation() {
  if (!HasUnsavedChanges()) return true;
  const std::string text = "Save changes to " + DocumentName() + "?";
  const int answer =
      toolkit::AskQuestion({120, 180, 520, 300, "Unsaved changes", text, kSaveButtons});
  // Discarded changes stay until something replaces them (an Open may
  // still be cancelled), and so does their recovery copy.
  if (answer == kQuestionDiscardButton) return true;
  if (answer != kQuestionSaveButton) return false;
  const std::string& name = Designer().FileName;
  const bool saved = name.empty() ? SaveWithSelector() : SavePresentationTo(name);
  // The selector took the screen; the designer carries on under it or not at all.
  if (!saved) toolkit::RedrawScreen();
  return saved;
}

void ExitCommand() {
  if (!MayLeavePresentation()) return;
  RemoveRecoveryCopy();
  machine::EndProgram();
}

}  // namespace designer
