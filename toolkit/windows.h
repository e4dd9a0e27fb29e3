// Windows as a stack of modal layers: opening saves the screen under
// "TEMP<id>" and paints the new window; closing activates the window below.
#pragma once

#include <string_view>

namespace toolkit {

void OpenWindow(int x1, int y1, int x2, int y2, std::string_view title, int windowId);
void CloseWindow(int windowId);  // window 1 ends the run
// A new title for an open window; the next redraw shows it.
void SetWindowTitle(int windowId, std::string_view title);
// The close box of window 1 ends the run, unless the program holds it: then a
// click on it is only noted, for MainWindowCloseRequested (true once a click).
void HoldMainWindowClose();
bool MainWindowCloseRequested();
void RemoveWindowControls(int windowId);

void RemoveButton(int id);
void RemoveTextField(int id);
void RemoveNumberField(int id);
void RemoveLabel(int id);
void RemoveCheckBox(int id);
void RemoveOptionButton(int id);
void RemoveBitmap(int id);
void RemoveIcon(int id);
void RemovePixelPicture(int id);
void RemoveList(int id);
void RemoveLine(int id);
void RemoveRectangle(int id);
void RemoveCircle(int id);

}  // namespace toolkit
