// The command loop: one input pass, then every button asked in a fixed order
// and the command of each pressed one carried out; and the commands of the
// main window that need no dialog (page navigation, Refresh, New).
#pragma once

namespace designer {

// One cycle: ProcessInput, then the buttons in their fixed order.
void RunCommandCycle();
// Cycles until the run ends (Exit, the main window's close box, the end of
// the input script).
[[noreturn]] void RunCommandLoop();

void PreviousPage();  // "<<": only above page 1
void NextPage();      // ">>": only below PageCount
void RefreshCanvas();
// Starts a new, empty presentation and forgets the file name.
void NewPresentation();
// "New" and Ctrl+N: NewPresentation once unsaved changes may be left.
void NewCommand();
// The canvas shows the page (or the last page the navigation reaches, when
// the page went with it), every control of the preview made afresh.
void ShowCanvasPage(int page);
// "Undo" and "Redo": the step taken back or put back, and its page shown.
void UndoCommand();
void RedoCommand();

}  // namespace designer
