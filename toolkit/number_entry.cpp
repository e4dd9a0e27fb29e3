// Typing a value into a number field: digits and a leading minus, with the
// caret keys; the value is held to the field's range when the entry ends.
#include <string>

#include "machine/display.h"
#include "toolkit/controls.h"
#include "toolkit/entry_input.h"
#include "toolkit/entry_line.h"
#include "toolkit/font.h"
#include "toolkit/input_scans.h"
#include "toolkit/paint.h"

namespace toolkit::entry {

EntryOutcome NumberEntry(int fieldId, int windowId) {
  ToolkitState& tk = Toolkit();
  const NumberFieldRecord& field = tk.NumberFieldTable[fieldId];
  const WindowRecord& window = tk.WindowTable[windowId];
  const int x = window.x1 + field.x;
  const int y = window.y1 + field.y;
  // What fits is what the field's max is laid out for: its sign place and
  // its digits, left of the arrow column.
  const auto places = NumberText(field.max).size();
  const int ax = x + 8 * static_cast<int>(places);

  // The typed value starts empty, so a click and the digits replace the value.
  // It is shown with its sign place, blank unless the value starts with a minus.
  EntryLine typed;
  auto shown = [&] {
    EntryLine line = typed;
    if (line.text.empty() || line.text[0] != '-') {
      line.text.insert(0, 1, ' ');
      ++line.caret;
    }
    return line;
  };
  // The whole digit area and glyph height, so no trace of the caret is left.
  auto wipe = [&] {
    machine::DrawLine(x + 2, y + 4, ax - 1, y + 16, 15, machine::LineKind::FilledBox);
  };
  auto redraw = [&] {
    wipe();
    PaintEntryLine(shown(), x, y + 4, ax - 1 - x, x + 2);
    // Whatever runs into the arrow column is covered again.
    DrawSpinArrow(ax, y + 2, 1, 0);
    DrawSpinArrow(ax, y + 11, 2, 0);
  };
  redraw();

  EntryOutcome outcome;
  bool held = true;
  for (;;) {
    const EntryInput in = WaitForInput(held);
    if (in.key.empty()) {
      outcome = {EntryEnd::Press, in.x, in.y};
      break;
    }
    if (EndsEntry(in.key, outcome)) break;
    if (ApplyCaretKey(typed, in.key)) {
      redraw();
    } else if (IsKey(in.key, '-') && typed.caret == 0 &&
               (typed.text.empty() || typed.text[0] != '-')) {
      InsertAtCaret(typed, '-');
      redraw();
    } else if (in.key.size() == 1 && in.key[0] >= '0' && in.key[0] <= '9') {
      // Nothing goes in front of the minus.
      if (shown().text.size() + 1 > places ||
          (typed.caret == 0 && !typed.text.empty() && typed.text[0] == '-')) {
        Beep();
      } else {
        InsertAtCaret(typed, in.key[0]);
        redraw();
      }
    }
  }

  int16_t& value = tk.NumberFieldValues[fieldId];
  if (outcome.end != EntryEnd::Escape &&
      typed.text.find_first_of("0123456789") != std::string::npos) {
    int v = std::stoi(typed.text);
    // Held at the nearest end, with the tone so that the change is noticed.
    // With min above max the lower bound wins, the value creation gives.
    if (v > field.max || v < field.min) Beep();
    if (v > field.max) v = field.max;
    if (v < field.min) v = field.min;
    value = static_cast<int16_t>(v);
  }
  wipe();
  input::RepaintNumber(x, y, field.max, value);
  return outcome;
}

}  // namespace toolkit::entry
