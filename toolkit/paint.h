// The theme and the painters: bevel and frame primitives, buttons, check boxes,
// option buttons, fields, lists and the window frame. Each paints its exact list
// of drawing steps in absolute surface pixels; none hides the pointer except
// DrawTextField.
#pragma once

#include <string>
#include <string_view>

namespace toolkit {

struct ThemeSettings {
  std::string ThemeText;
  int TitleColor = 0;
  int ShadowColor = 0;
  int WindowColor = 0;
};

// Reads "SYSTEM\THEME.INI" afresh.
ThemeSettings ReadTheme();
// The theme the painters use: the file's stamp is looked at (one stat) and
// the file read again only when it may have changed since it was last read, so
// a removed or changed file shows at once.
const ThemeSettings& PaintTheme();
// The theme items of a file's text: a text item, then three colours 0..15.
// Too few items, or a colour that is not a palette index, ends the run with a report.
ThemeSettings ParseTheme(std::string_view text);

// Bevel and frame primitives.
void DrawArrowGlyph(int x, int y, int direction);
void DrawSunkenFrame(int x1, int y1, int x2, int y2);
void DrawDottedRect(int x1, int y1, int x2, int y2, int colour, int step);
void DrawScrollArrow(int x, int y, int direction, int pressed);
void DrawSpinArrow(int x, int y, int direction, int pressed);
void DrawScrollBar(int x, int y, int y2);

// Buttons, check boxes, option buttons.
void DrawButton(int x, int y, std::string_view caption, int pressed, int focused);
void DrawCheckBox(int x, int y, int checked);
void DrawOptionButton(int x, int y, int checked);

// Fields and lists.
void DrawTextField(std::string_view text, int x, int y, int width, int focused);
void DrawNumberField(int x, int y, int max, int value);
void DrawList(int x1, int y1, int x2, int rows, int listId, int skipped);
void DrawSelectionBar(int x1, int y1, int x2, int row, std::string_view text);

// The window frame and its close box. The frame is its steps in the theme's
// colours, then the title centred over them by the 3.5-pixel estimate.
void DrawWindowFrame(int x1, int y1, int x2, int y2, std::string_view title);
void DrawWindowFrameSteps(int x1, int y1, int x2, int y2);
void DrawWindowTitle(int x1, int y1, int x2, std::string_view title);
void DrawCloseBox(int x1, int y1, int pressed);

// The decimal text of a number with one blank in front of values of 0 or more.
std::string NumberText(int value);

}  // namespace toolkit
