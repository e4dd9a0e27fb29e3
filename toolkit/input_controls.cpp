// Number fields, check boxes, option buttons and list boxes in the input pass.
#include <string>

#include "machine/display.h"
#include "machine/mouse.h"
#include "machine/run.h"
#include "toolkit/controls.h"
#include "toolkit/font.h"
#include "toolkit/input_scans.h"
#include "toolkit/paint.h"
#include "toolkit/text_entry.h"

namespace toolkit::input {

void RepaintNumber(int x, int y, int max, int value) {
  const int digitsWidth = 8 * static_cast<int>(NumberText(max).size());
  machine::DrawLine(x + 2, y + 4, x + digitsWidth - 4, y + 15, 15, machine::LineKind::FilledBox);
  DrawFontText(DesktopFont(), NumberText(value), x, y + 4, 0);
}

namespace {

// Number fields, check boxes and option buttons at x = 0 or y = 0 never react.
bool Placed(int x, int y) {
  return x != 0 && y != 0;
}

// The pointer as one hit test reads it, so that a second rectangle can be
// tested against the same reading without reading the mouse again.
struct Point {
  int x, y;
};

Point ReadPointer() {
  int left = 0, right = 0;
  Point p{};
  machine::ReadMouse(left, right, p.x, p.y);
  return p;
}

bool Holds(Point p, int left, int top, int width, int height) {
  return p.x >= left && p.x <= left + width && p.y >= top && p.y <= top + height;
}

constexpr int kSpinUp = 1;
constexpr int kSpinDown = 2;

void ClickSpinArrow(Pass& pass, int f, int ax, int ay, int direction) {
  ToolkitState& tk = Toolkit();
  const NumberFieldRecord& field = tk.NumberFieldTable[f];
  int16_t& value = tk.NumberFieldValues[f];

  machine::HideMouse();
  DrawSpinArrow(ax, ay, direction, 1);
  machine::ShowMouse();
  WaitForRelease(pass);
  // Worked out in a wider integer, so a step from the end of the 16-bit range
  // meets the clamp instead of wrapping round to the other end.
  int stepped = value;
  if (direction == kSpinUp) {
    stepped += 1;
    if (stepped >= field.max) stepped = field.max;
  } else {
    stepped -= 1;
    if (stepped <= field.min) stepped = field.min;
  }
  value = static_cast<int16_t>(stepped);
  machine::HideMouse();
  DrawSpinArrow(ax, ay, direction, 0);
  machine::ShowMouse();
  RepaintNumber(field.x + pass.wx, field.y + pass.wy, field.max, value);
}

}  // namespace

bool OnNumberDigits(const Pass& pass, int f, int x, int y) {
  const ToolkitState& tk = Toolkit();
  const NumberFieldRecord& field = tk.NumberFieldTable[f];
  if (field.window != pass.window || !Placed(field.x, field.y)) return false;
  const int digitsWidth = 8 * static_cast<int>(NumberText(field.max).size());
  if (!Holds({x, y}, field.x + pass.wx, field.y + pass.wy, digitsWidth - 1, 22)) return false;
  // A field painted after this one (a higher id) whose box is under the point
  // is what shows there.
  for (int g = f + 1; g <= kSmallTable; ++g) {
    const NumberFieldRecord& later = tk.NumberFieldTable[g];
    if (later.window != pass.window || !Placed(later.x, later.y)) continue;
    const int width = 8 * static_cast<int>(NumberText(later.max).size()) + 16;
    if (Holds({x, y}, later.x + pass.wx, later.y + pass.wy, width, 22)) return false;
  }
  return true;
}

AfterScan ScanNumberFields(Pass& pass) {
  ToolkitState& tk = Toolkit();
  for (int f = 1; f <= kSmallTable; ++f) {
    const NumberFieldRecord& field = tk.NumberFieldTable[f];
    if (field.window != pass.window || !Placed(field.x, field.y)) continue;
    const int fx = field.x + pass.wx;
    const int fy = field.y + pass.wy;
    const int digitsWidth = 8 * static_cast<int>(NumberText(field.max).size());
    const int ax = fx + digitsWidth;
    if (PointerIn(ax, fy + 2, 16, 7)) {
      ClickSpinArrow(pass, f, ax, fy + 2, kSpinUp);
      return AfterScan::EndPass;
    }
    const Point atDownTest = ReadPointer();
    if (Holds(atDownTest, ax, fy + 11, 16, 7)) {
      ClickSpinArrow(pass, f, ax, fy + 11, kSpinDown);
      return AfterScan::EndPass;
    }
    // The digits, left of the arrow column and inside the well, take a typed
    // value. They are tested on the down arrow's reading: a field costs a pass
    // two reads of the mouse, however many of its parts react.
    if (OnNumberDigits(pass, f, atDownTest.x, atDownTest.y)) {
      EditNumberField(f, pass.window);
      return AfterScan::EndPass;
    }
  }
  return AfterScan::GoOn;
}

AfterScan ScanCheckBoxes(Pass& pass) {
  ToolkitState& tk = Toolkit();
  for (int c = 1; c <= kSmallTable; ++c) {
    CheckBoxRecord& box = tk.CheckBoxTable[c];
    if (box.window != pass.window || !Placed(box.x, box.y)) continue;
    const int cx = box.x + pass.wx;
    const int cy = box.y + pass.wy;
    if (!PointerIn(cx, cy, 14, 14)) continue;
    pass.taken = true;
    // A state other than 0 or 1 is left alone but still repainted.
    if (box.checked == 0) {
      box.checked = 1;
    } else if (box.checked == 1) {
      box.checked = 0;
    }
    WaitForRelease(pass);
    machine::HideMouse();
    DrawCheckBox(cx, cy, box.checked);
    machine::ShowMouse();
  }
  return AfterScan::GoOn;
}

AfterScan ScanOptionButtons(Pass& pass) {
  ToolkitState& tk = Toolkit();
  for (int o = 1; o <= kSmallTable; ++o) {
    OptionButtonRecord& option = tk.OptionButtonTable[o];
    if (option.window != pass.window || !Placed(option.x, option.y)) continue;
    const int ox = option.x + pass.wx;
    const int oy = option.y + pass.wy;
    if (!PointerIn(ox, oy, 16, 16)) continue;
    pass.taken = true;
    if (option.checked == 0) {
      // Groups are global: members in other windows are unchecked too, but
      // only those of this window are on the screen to repaint.
      for (int k = 1; k <= kSmallTable; ++k) {
        OptionButtonRecord& member = tk.OptionButtonTable[k];
        if (member.group != option.group) continue;
        member.checked = 0;
        if (member.window == pass.window && Placed(member.x, member.y)) {
          machine::HideMouse();
          DrawOptionButton(member.x + pass.wx, member.y + pass.wy, 0);
          machine::ShowMouse();
        }
      }
      option.checked = 1;
    }
    WaitForRelease(pass);
    machine::HideMouse();
    DrawOptionButton(ox, oy, option.checked);
    machine::ShowMouse();
  }
  return AfterScan::GoOn;
}

namespace {

constexpr int kRowHeight = 18;

// An arrow click moves the view (when it can), clears the selection and shows
// the list without a selection bar.
void ClickScrollArrow(Pass& pass, int l, int arrowY, int direction) {
  ToolkitState& tk = Toolkit();
  ListRecord& list = tk.ListTable[l];
  pass.taken = true;
  if (direction == 1) {
    if (list.top > 1) --list.top;
  } else if (list.count - list.rows + 1 > list.top) {
    ++list.top;
  }
  const int xr = list.x2 + pass.wx;
  machine::HideMouse();
  DrawScrollArrow(xr - 14, arrowY, direction, 1);
  machine::ShowMouse();
  WaitForRelease(pass);
  DrawList(list.x + pass.wx, list.y + pass.wy, xr, list.rows, l, list.top - 1);
  list.selected = 0;
  machine::ShowMouse();
}

void ClickRow(Pass& pass, int l, int row) {
  ToolkitState& tk = Toolkit();
  ListRecord& list = tk.ListTable[l];
  pass.taken = true;
  const int x = list.x + pass.wx;
  const int y = list.y + pass.wy;
  const int xr = list.x2 + pass.wx;
  machine::HideMouse();
  DrawList(x, y, xr, list.rows, l, list.top - 1);
  const int entry = list.top + row;
  machine::CheckSubscript(entry, kListEntries, "ListItems");
  DrawSelectionBar(x, y, xr, row, tk.ListItems[l][entry]);
  machine::ShowMouse();
  WaitForRelease(pass);
  list.selected = static_cast<int16_t>(entry);
  tk.listRowClicked[l] = static_cast<int16_t>(entry);
}

}  // namespace

AfterScan ScanLists(Pass& pass) {
  ToolkitState& tk = Toolkit();
  for (int l = 1; l <= kSmallTable; ++l) {
    const ListRecord& list = tk.ListTable[l];
    if (list.window != pass.window || tk.ListItems[l][1].empty()) continue;
    const int x = list.x + pass.wx;
    const int y = list.y + pass.wy;
    const int xr = list.x2 + pass.wx;
    if (PointerIn(xr - 16, y + 2, 14, 16)) ClickScrollArrow(pass, l, y, 1);
    if (PointerIn(xr - 16, y + kRowHeight * list.rows - 8, 14, 16)) {
      ClickScrollArrow(pass, l, y + kRowHeight * list.rows - 10, 2);
    }
    for (int r = 0; r < list.rows; ++r) {
      if (PointerIn(x + 5, y + 5 + kRowHeight * r, list.x2 - list.x - 20, kRowHeight)) {
        ClickRow(pass, l, r);
      }
    }
  }
  return AfterScan::GoOn;
}

}  // namespace toolkit::input
