/*
 * Paints text fields, number fields and lists, the sunken frame first and the text over it. The
 * click scans for number fields and lists repeat the sums used here, 8 pixels a character and 18 a
 * row, so both must change together.
 */
#include <string>

#include "machine/mouse.h"
#include "machine/run.h"
#include "toolkit/controls.h"
#include "toolkit/draw_steps.h"
#include "toolkit/font.h"
#include "toolkit/paint.h"

namespace toolkit {

std::string NumberText(int value) {
  return value >= 0 ? " " + std::to_string(value) : std::to_string(value);
}

void DrawTextField(std::string_view text, int x, int y, int width, int focused) {
  const int xr = x + 8 * width + 8;
  machine::HideMouse();
  DrawSunkenFrame(x, y, xr, y + 20);
  if (focused == 1) DrawDottedRect(x - 3, y - 5, xr + 3, y + 23, 0, 3);
  // A text wider than the field shows as far as it fits.
  const int room = 8 * width;
  const Font& font = DesktopFont();
  if (FontTextWidth(font, text, kStylePlain) > room) {
    text = text.substr(0, CharactersFitting(font, text, room));
  }
  DrawFontText(font, text, x + 5, y + 2, 0);
  machine::ShowMouse();
}

void DrawNumberField(int x, int y, int max, int value) {
  // The width follows the characters of max, its sign position included.
  const int xr = x + 8 * static_cast<int>(NumberText(max).size()) + 16;
  DrawSunkenFrame(x, y + 2, xr, y + 22);
  // With max 100 the text has 4 characters, so the arrows start at x + 32 and the field ends at x
  // + 48.
  DrawSpinArrow(xr - 16, y + 2, 1, 0);
  DrawSpinArrow(xr - 16, y + 11, 2, 0);
  DrawFontText(DesktopFont(), NumberText(value), x, y + 4, 0);
}

// With skipped at 4 the first row shows entry 5. Every row reads its entry, so skipped + rows must
// stay within kListEntries.
void DrawList(int x1, int y1, int x2, int rows, int listId, int skipped) {
  machine::CheckSubscript(listId, kSmallTable, "ListItems");
  DrawSunkenFrame(x1, y1, x2, y1 + 18 * rows + 8);
  DrawScrollBar(x2 - 14, y1, y1 + 18 * rows + 6);
  for (int k = 1; k <= rows; ++k) {
    machine::CheckSubscript(skipped + k, kListEntries, "ListItems");
    DrawFontText(DesktopFont(), Toolkit().ListItems[listId][skipped + k], x1 + 5,
                 y1 + 4 + 18 * (k - 1), 0);
  }
}

// Here row counts from 0: row 2 puts its text at y1 + 40, just where DrawList puts it for k = 3.
void DrawSelectionBar(int x1, int y1, int x2, int row, std::string_view text) {
  steps::FilledBox(x1 + 3, y1 + 18 * row + 1, x2 - 16, y1 + 18 * row + 19, 1);
  DrawFontText(DesktopFont(), text, x1 + 5, y1 + 18 * row + 4, 15);
}

}  // namespace toolkit
