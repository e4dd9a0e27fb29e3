// Windows as a stack of modal layers: opening saves the screen under
// "TEMP<id>" and paints the new window; closing activates the window below.
#pragma once

#include <cstdint>
#include <string_view>

namespace toolkit {

void OpenWindow(int x1, int y1, int x2, int y2, std::string_view title, int windowId);
// OpenWindow without the save of the screen beneath, for a program that keeps
// that screen itself and handles the window's close box and title strip
// before the input pass sees them.
void OpenWindowKeepingScreen(int x1, int y1, int x2, int y2, std::string_view title, int windowId);
void CloseWindow(int windowId);  // window 1 ends the run
// A new title for an open window; the next redraw shows it.
void SetWindowTitle(int windowId, std::string_view title);
// The close box of window 1 ends the run, unless the program holds it: then a
// click on it is only noted, for MainWindowCloseRequested (true once a click).
void HoldMainWindowClose();
bool MainWindowCloseRequested();
void RemoveWindowControls(int windowId);

// Where a window lies now (after any drag), corners included.
struct WindowPlace {
  int x1, y1, x2, y2;
};
WindowPlace WindowPlaceOf(int windowId);

// The active window and its focused button, kept while a program covers the
// whole screen with its own drawing and windows, and made so again without
// painting once it has put the screen back itself.
struct ActiveMark {
  int16_t window, focusedButton;
};
ActiveMark MarkActiveWindow();
void ReturnToMark(const ActiveMark& mark);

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
