/*
 * Keeps a small coloured square in step with a number field. One record in Designer() holds its
 * window, field, place and last colour shown; window 0 means there is no swatch, and both handlers
 * then return at once.
 */
#include "designer/colour_swatch.h"

#include "designer/colours_window.h"
#include "designer/designer_state.h"
#include "toolkit/paint.h"
#include "toolkit/redraw.h"
#include "toolkit/windows.h"

namespace designer {

namespace {

constexpr int kSwatchSize = 13;

void ShowSwatchColour(int colour) {
  ColourSwatch& s = Designer().swatch;
  s.colour = colour;
  toolkit::RedrawBatch batch;
  // New controls go to the swatch's window until the target is set back to 0 below.
  toolkit::AttachNewControlsTo(s.window);
  const int x2 = s.x + kSwatchSize - 1, y2 = s.y + kSwatchSize - 1;
  toolkit::AddRectangle(s.x, s.y, x2, y2, colour, 1, kSwatchFillRectangle);
  toolkit::AddRectangle(s.x, s.y, x2, y2, 0, 0, kSwatchOutlineRectangle);
  toolkit::AttachNewControlsTo(0);
}

}  // namespace

void AddColourSwatch(int windowId, int fieldId, int x, int y, int max) {
  // The field's box: its digits, as many as max has with its sign place, and
  // the arrow column.
  const int box = 8 * static_cast<int>(toolkit::NumberText(max).size()) + 16;
  // For max 15 the text has three characters, so box is 40 and the swatch starts at x + 46.
  Designer().swatch = {windowId, fieldId, x + box + 6, y + 5, -1};
  ShowSwatchColour(toolkit::NumberFieldValue(fieldId));
}

void ForgetColourSwatch() {
  Designer().swatch = {};
}

void UpdateColourSwatch() {
  const ColourSwatch& s = Designer().swatch;
  if (s.window == 0 || toolkit::ActiveWindow() != s.window) return;
  if (const int value = toolkit::NumberFieldValue(s.field); value != s.colour) {
    ShowSwatchColour(value);
  }
}

void HandleSwatchPress(const toolkit::FreePressRecord& press) {
  // A copy, as ChooseColour processes input before the field number is used again.
  const ColourSwatch s = Designer().swatch;
  if (s.window == 0 || press.window != s.window || toolkit::ActiveWindow() != s.window) return;
  if (press.x < s.x || press.x >= s.x + kSwatchSize || press.y < s.y ||
      press.y >= s.y + kSwatchSize)
    return;
  const toolkit::WindowPlace w = toolkit::WindowPlaceOf(s.window);
  const int colour = ChooseColour(w.x1 + s.x + kSwatchSize + 8, w.y1 + s.y - 10);
  // Negative when the window was left without a choice.
  if (colour < 0) return;
  // Only the field is set; UpdateColourSwatch then sees the difference and repaints the swatch.
  toolkit::SetNumberFieldValue(s.field, colour);
  toolkit::RedrawScreen();
}

}  // namespace designer
