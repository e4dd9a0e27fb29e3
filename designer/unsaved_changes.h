// The question before unsaved changes would be lost: "Save changes to NAME?"
// with Save, Discard and Cancel.
#pragma once

namespace designer {

constexpr int kQuestionSaveButton = 31;
constexpr int kQuestionDiscardButton = 32;
constexpr int kQuestionCancelButton = 33;

// Whether the presentation may be left (Exit, New, Open, closing a window):
// at once when nothing is unsaved; else after the question was answered with
// Save and the save succeeded (a presentation without a name asks the
// selector for one), or with Discard. Cancel, the close box and a failed save
// answer false, and the designer carries on as before.
bool MayLeavePresentation();

// Exit, the main window's close box and the host window's close: ends the run
// when the presentation may be left.
void ExitCommand();

}  // namespace designer
