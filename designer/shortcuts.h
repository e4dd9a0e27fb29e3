// The designer's keyboard outside text entry: Ctrl+N New, Ctrl+O Open,
// Ctrl+S Save, Ctrl+Z Undo, Ctrl+Y Redo, PgUp and PgDn the previous and next
// page, F5 the show from the current page, F6 the page editor, Delete the selected object, Escape
// no selection, Enter the selected object's property window.
#pragma once

namespace designer {

// The key Ctrl and the small letter make together.
constexpr char Ctrl(char letter) {
  return static_cast<char>(letter - 'a' + 1);
}

// Takes every key waiting: Tab and Shift+Tab start the entry of the active
// window's first or last field when it has fields; the shortcuts are carried
// out while the main window is active; every other key goes nowhere, so nothing typed
// outside a field reaches a later text entry. Costs no read of the keyboard
// (no tick of the input script) when no key waits.
void TakeShortcutKeys();

}  // namespace designer
