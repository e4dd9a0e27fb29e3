// The page editor: the current page drawn at 1:1 on the whole screen exactly
// as the show draws it, so page points are screen points, edited with the
// mouse through the Tools window and with keys.
#pragma once

namespace designer {

// The Tools window; the window below it is never opened, so closing the
// Tools window paints nothing over the page.
constexpr int kToolsWindow = 41;
// A property window opened over the page ("Change").
constexpr int kEditorPropertyWindow = 42;

// "Draw" and F6: edits the current page until F6 (or Escape with nothing
// selected); the designer's screen and colour registers then come back as
// they were, with the canvas showing the page as it now is.
void RunPageEditor();
// Its two ends: the page and the Tools window shown, and the designer's
// screen put back.
void EnterPageEditor();
void LeavePageEditor();
// Enter, a double click, a click on the selected object: its property window
// over the page, with "Change".
void EditSelectionProperties();

}  // namespace designer
