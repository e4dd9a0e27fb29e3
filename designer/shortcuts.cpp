/*
 * Empties the keyboard queue and turns keys into designer commands. TakeShortcutKeys offers a key
 * to the entry fields first and hands it to RunShortcut only if they leave it and the main window
 * is active. Keys without a binding are read and dropped.
 */
#include "designer/shortcuts.h"

#include <string>

#include "designer/canvas_press.h"
#include "designer/commands.h"
#include "designer/file_selector.h"
#include "designer/main_window.h"
#include "designer/page_editor.h"
#include "designer/pages_window.h"
#include "designer/selection.h"
#include "designer/show_command.h"
#include "machine/keyboard.h"
#include "machine/machine.h"
#include "toolkit/controls.h"
#include "toolkit/text_entry.h"

namespace designer {

namespace {

// A key arrives as a string: one character for an ordinary or Ctrl key, or a zero followed by a
// scan code for keys such as PgUp.
void RunShortcut(const std::string& key) {
  if (key.size() == 1) {
    switch (key[0]) {
      // Ctrl is constexpr, so it can form case labels; Ctrl('n') is 14.
      case Ctrl('n'):
        NewCommand();
        break;
      case Ctrl('o'):
        OpenCommand();
        break;
      case Ctrl('s'):
        SaveCommand();
        break;
      case Ctrl('z'):
        UndoCommand();
        break;
      case Ctrl('y'):
        RedoCommand();
        break;
      case machine::kEnter:
        EditSelectedObject();
        break;
      case machine::kEscape:
        ClearSelection();
        break;
      default:
        break;
    }
    return;
  }
  if (key.size() != 2 || key[0] != 0) return;
  // Where char is signed, a scan code above 127 would turn negative and match no label without
  // this cast.
  switch (static_cast<uint8_t>(key[1])) {
    case machine::scan::kPageUp:
      PreviousPage();
      break;
    case machine::scan::kPageDown:
      NextPage();
      break;
    case machine::scan::kF1 + 4:  // F5
      ShowFromCurrentPage();
      break;
    case machine::scan::kF1 + 5:  // F6
      RunPageEditor();
      break;
    case machine::scan::kF1 + 6:  // F7
      RunPagesWindow();
      break;
    case machine::scan::kDelete:
      DeleteSelectedObject();
      break;
    default:
      break;
  }
}

}  // namespace

void TakeShortcutKeys() {
  // The active window is asked again for each key, since a shortcut run earlier in this loop may
  // have changed it.
  while (machine::KeyWaiting()) {
    const std::string key = machine::ReadKey();
    // Tab and Shift+Tab go into the fields of a window that has some.
    if (toolkit::EditFieldOnTab(key)) continue;
    // A dialog over the main window takes no shortcut: its own buttons decide.
    if (toolkit::ActiveWindow() == kMainWindow) RunShortcut(key);
  }
}

}  // namespace designer
