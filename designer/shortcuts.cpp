/*
 * Turns waiting key strings into designer commands. TakeShortcutKeys empties the queue in order
 * and passes a key to RunShortcut only while the main window is active, testing this anew for each
 * key because an earlier command may have changed the active window.
 */
#include "designer/shortcuts.h"

#include <string>

#include "designer/canvas_press.h"
#include "designer/commands.h"
#include "designer/file_selector.h"
#include "designer/main_window.h"
#include "designer/selection.h"
#include "designer/show_command.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "toolkit/controls.h"

namespace designer {

namespace {

// Takes lower-case letters only: 'n' gives 110 - 97 + 1 = 14. It is constexpr so that it can stand
// in case labels.
constexpr char Ctrl(char letter) {
  return static_cast<char>(letter - 'a' + 1);
}

void RunShortcut(const std::string& key) {
  if (key.size() == 1) {
    switch (key[0]) {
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
      case platform::kEnter:
        EditSelectedObject();
        break;
      case platform::kEscape:
        ClearSelection();
        break;
      default:
        break;
    }
    return;
  }
  // An extended key is a zero byte and then its scan code; an empty string also leaves here,
  // before key[1] is read.
  if (key.size() != 2 || key[0] != 0) return;
  // Plain char may be signed, so the cast keeps codes from 128 up positive.
  switch (static_cast<uint8_t>(key[1])) {
    case platform::scan::kPageUp:
      PreviousPage();
      break;
    case platform::scan::kPageDown:
      NextPage();
      break;
    case platform::scan::kF1 + 4:  // F5
      ShowFromCurrentPage();
      break;
    case platform::scan::kDelete:
      DeleteSelectedObject();
      break;
    default:
      break;
  }
}

}  // namespace

void TakeShortcutKeys() {
  while (platform::KeyWaiting()) {
    // Read before the window test: a key left in the queue would keep this loop running.
    const std::string key = platform::ReadKey();
    // A dialog over the main window takes no shortcut: its own buttons decide.
    if (toolkit::ActiveWindow() == kMainWindow) RunShortcut(key);
  }
}

}  // namespace designer
