#include "toolkit/text_entry.h"

#include <string>

#include "machine/display.h"
#include "machine/machine.h"
#include "machine/run.h"
#include "toolkit/controls.h"
#include "toolkit/font.h"
#include "toolkit/input_scans.h"
#include "toolkit/paint.h"

namespace toolkit {
namespace {

constexpr char kBackspace = 8;
constexpr char kEnter = 13;
constexpr char kEscape = 27;

// The tone that says a key did not fit.
void Beep() {
  machine::PlayTone(2000, 0.5);
}

std::string WaitForKey() {
  std::string key;
  while (key.empty()) key = machine::ReadKey();
  return key;
}

bool IsSingle(const std::string& key, char c) {
  return key.size() == 1 && key[0] == c;
}

// Characters 30..126 can be typed; the double quote cannot, since every text
// the desktop stores is written between double quotes.
bool IsTypable(const std::string& key) {
  if (key.size() != 1) return false;
  const auto code = static_cast<unsigned char>(key[0]);
  return code >= 30 && code <= 126 && code != '"';
}

void ShowEditedText(const std::string& text, int x, int y) {
  DrawFontText(DesktopFont(), text + "_", x, y, 0);
}

struct ScreenPoint {
  int x, y;
};

// Where a control stored at (x, y) of the window lies on the screen.
ScreenPoint OnScreen(int windowId, int x, int y) {
  machine::CheckSubscript(windowId, kSmallTable, "WindowTable");
  const WindowRecord& window = Toolkit().WindowTable[windowId];
  return {window.x1 + x, window.y1 + y};
}

}  // namespace

void EditTextField(int fieldId, int windowId) {
  ToolkitState& tk = Toolkit();
  machine::CheckSubscript(fieldId, kSmallTable, "TextFieldTable");
  const TextFieldRecord& field = tk.TextFieldTable[fieldId];
  const ScreenPoint origin = OnScreen(windowId, field.x, field.y);
  const int ox = origin.x;
  const int oy = origin.y;
  const int cap = field.width;
  std::string t = tk.TextFieldTexts[fieldId];

  DrawTextField(t, ox, oy, cap, 1);
  ShowEditedText(t, ox + 5, oy + 2);
  auto redraw = [&] {
    machine::DrawLine(ox + 5, oy + 2, ox + 5 + 8 * cap, oy + 16, 15, machine::LineKind::FilledBox);
    ShowEditedText(t, ox + 5, oy + 2);
  };

  for (;;) {
    const std::string key = WaitForKey();
    if (IsSingle(key, kBackspace) && !t.empty()) {
      t.pop_back();
      redraw();
    }
    if (IsSingle(key, kEnter)) {
      tk.TextFieldTexts[fieldId] = t;
      tk.textFieldEntered[fieldId] = true;
      return;
    }
    if (IsSingle(key, kEscape) && tk.escapeEndsEntry[fieldId]) {
      tk.textFieldEscaped[fieldId] = true;
      return;
    }
    if (IsTypable(key) && static_cast<int>(t.size()) <= cap - 2) {
      t += key;
      redraw();
    }
    if (static_cast<int>(t.size()) >= cap) Beep();
  }
}

void EditNumberField(int fieldId, int windowId) {
  ToolkitState& tk = Toolkit();
  machine::CheckSubscript(fieldId, kSmallTable, "NumberFieldTable");
  const NumberFieldRecord& field = tk.NumberFieldTable[fieldId];
  const ScreenPoint origin = OnScreen(windowId, field.x, field.y);
  const int x = origin.x;
  const int y = origin.y;
  // What fits is what the field's max is laid out for: its sign place and
  // its digits, left of the arrow column.
  const auto places = NumberText(field.max).size();
  const int ax = x + 8 * static_cast<int>(places);

  // The typed value starts empty, so a click and the digits replace the value.
  std::string typed;
  // Shown with its sign place, blank unless the value starts with a minus.
  auto shown = [&] {
    if (!typed.empty() && typed[0] == '-') return typed;
    std::string withSign(1, ' ');
    withSign += typed;
    return withSign;
  };
  // The whole digit area and glyph height, so no trace of the mark is left.
  auto wipe = [&] {
    machine::DrawLine(x + 2, y + 4, ax - 1, y + 16, 15, machine::LineKind::FilledBox);
  };
  auto redraw = [&] {
    wipe();
    ShowEditedText(shown(), x, y + 4);
    // A mark that runs into the arrow column is covered again.
    DrawSpinArrow(ax, y + 2, 1, 0);
    DrawSpinArrow(ax, y + 11, 2, 0);
  };
  redraw();

  for (;;) {
    const std::string key = WaitForKey();
    if (IsSingle(key, kEnter)) break;
    if (IsSingle(key, kBackspace) && !typed.empty()) {
      typed.pop_back();
      redraw();
    } else if (IsSingle(key, '-') && typed.empty()) {
      typed.push_back('-');
      redraw();
    } else if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
      if (shown().size() + 1 > places) {
        Beep();
      } else {
        typed += key;
        redraw();
      }
    }
  }

  int16_t& value = tk.NumberFieldValues[fieldId];
  if (typed.find_first_of("0123456789") != std::string::npos) {
    int v = std::stoi(typed);
    // With min above max the lower bound wins, the value creation gives.
    if (v > field.max) v = field.max;
    if (v < field.min) v = field.min;
    value = static_cast<int16_t>(v);
  }
  wipe();
  input::RepaintNumber(x, y, field.max, value);
}

}  // namespace toolkit
