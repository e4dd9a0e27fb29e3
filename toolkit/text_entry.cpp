/*
 * Runs the typing into text fields and the moves between fields. RunEntries is the driver: it runs
 * one entry at a time, TextEntry here or NumberEntry elsewhere, and chooses the next field from
 * the EntryOutcome that comes back. TextEntry loops over WaitForInput, which delivers either a key
 * or a new mouse press, and writes the text to the toolkit's table when the entry ends. The calls
 * return only when the user has left the fields, so the caller waits meanwhile.
 */
#include "toolkit/text_entry.h"

#include <string>

#include "machine/display.h"
#include "machine/keyboard.h"
#include "machine/machine.h"
#include "machine/mouse.h"
#include "machine/run.h"
#include "toolkit/controls.h"
#include "toolkit/entry_input.h"
#include "toolkit/entry_line.h"
#include "toolkit/font.h"
#include "toolkit/input_scans.h"
#include "toolkit/paint.h"
#include "toolkit/screen_patch.h"

namespace toolkit {

namespace entry {

// Polls until there is a key or a fresh left press; an empty `key` in the result means a press at
// (x, y). `held` carries the button's state from call to call, so a button kept down is reported
// once and must be seen up before it counts again.
EntryInput WaitForInput(bool& held) {
  for (;;) {
    EntryInput in;
    // The keyboard is read only when a key waits: a read of the mouse brings
    // the keys in too.
    if (machine::KeyWaiting()) {
      in.key = machine::ReadKey();
      if (!in.key.empty()) return in;
    }
    int left = 0, right = 0;
    machine::ReadMouse(left, right, in.x, in.y);
    const bool down = left == -1;
    const bool pressed = down && !held;
    held = down;
    if (pressed) return in;
  }
}

bool IsKey(std::string_view key, char c) {
  return key.size() == 1 && key[0] == c;
}

// Such a key is two characters, a zero and the scan code. The cast keeps codes above 127 from
// comparing as negative where char is signed.
bool IsScanKey(std::string_view key, int scanCode) {
  return key.size() == 2 && key[0] == 0 && static_cast<unsigned char>(key[1]) == scanCode;
}

// Leaves `outcome` untouched when it answers false, so the caller can go on using the key.
bool EndsEntry(std::string_view key, EntryOutcome& outcome) {
  if (IsKey(key, machine::kEnter)) {
    outcome.end = EntryEnd::Enter;
  } else if (IsKey(key, machine::kEscape)) {
    outcome.end = EntryEnd::Escape;
  } else if (IsKey(key, machine::kTab)) {
    outcome.end = EntryEnd::Next;
  } else if (IsScanKey(key, machine::scan::kShiftTab)) {
    outcome.end = EntryEnd::Previous;
  } else {
    return false;
  }
  return true;
}

void Beep() {
  machine::PlayTone(2000, 0.5);
}

}  // namespace entry

namespace {

using entry::EntryEnd;
using entry::EntryOutcome;

// Characters 30..126 can be typed, except the double quote (see QuoteNote).
bool IsTypable(std::string_view key) {
  if (key.size() != 1) return false;
  const auto code = static_cast<unsigned char>(key[0]);
  return code >= 30 && code <= 126 && code != '"';
}

constexpr std::string_view kQuoteNote = "A text cannot hold a double quote";

// Every text the desktop stores is written between double quotes, with no way
// to write one inside: a typed quote is refused with the tone and this note
// under the field, until the next key.
struct QuoteNote {
  // Borrowed from the toolkit state, so there is room for one note at a time.
  ScreenPatch& under = Toolkit().underQuoteNote;
  bool shown = false;
};

// The screen under the note is taken before anything is drawn. From y to y + 18 makes 19 rows,
// which fits in a patch's kPatchRows; a taller note would not be put back whole.
void ShowQuoteNote(QuoteNote& note, int x, int y) {
  const int x2 = x + FontTextWidth(DesktopFont(), kQuoteNote, kStylePlain) + 9;
  TakePatch(note.under, x, y, x2, y + 18);
  machine::DrawLine(x, y, x2, y + 18, 14, machine::LineKind::FilledBox);
  machine::DrawLine(x, y, x2, y + 18, 0, machine::LineKind::Box);
  DrawFontText(DesktopFont(), kQuoteNote, x + 4, y + 3, 0);
  note.shown = true;
}

void TakeAwayQuoteNote(QuoteNote& note) {
  if (note.shown) PutBackPatch(note.under);
  note.shown = false;
}

// The dotted focus mark an entry draws round its field. It stays after Enter,
// as it always has; an entry ended any other way takes it away again.
struct FocusMark {
  ScreenPatch (&edges)[4] = Toolkit().underFocusMark;
};

void KeepUnderFocusMark(FocusMark& mark, int x1, int y1, int x2, int y2) {
  TakePatch(mark.edges[0], x1, y1, x2, y1);
  TakePatch(mark.edges[1], x1, y2, x2, y2);
  TakePatch(mark.edges[2], x1, y1, x1, y2);
  TakePatch(mark.edges[3], x2, y1, x2, y2);
}

void TakeAwayFocusMark(FocusMark& mark) {
  for (ScreenPatch& edge : mark.edges) PutBackPatch(edge);
}

// Edits one text field until a key or a press elsewhere ends the entry, and tells how it ended.
// `caretX` is the screen x of the click that began it, or negative for a caret at the end of the
// text.
EntryOutcome TextEntry(int fieldId, int windowId, int caretX) {
  ToolkitState& tk = Toolkit();
  const TextFieldRecord& field = tk.TextFieldTable[fieldId];
  const WindowRecord& window = tk.WindowTable[windowId];
  const int ox = window.x1 + field.x;
  const int oy = window.y1 + field.y;
  const int cap = field.width;
  // Eight pixels for each character of the field's width: width 20 gives 160. This limits what is
  // visible, not the length of the text, which kTextLimit bounds.
  const int room = 8 * cap;
  const input::Pass pass{windowId, window.x1, window.y1};

  FocusMark mark;
  KeepUnderFocusMark(mark, ox - 3, oy - 5, ox + room + 11, oy + 23);
  entry::EntryLine line{tk.TextFieldTexts[fieldId]};
  DrawTextField(line.text, ox, oy, cap, 1);
  auto redraw = [&] {
    // The view is settled before the painting that depends on it; the old text is then wiped
    // before the line is painted again.
    entry::KeepCaretInView(line, room);
    machine::HideMouse();
    machine::DrawLine(ox + 5, oy + 2, ox + 5 + room, oy + 16, 15, machine::LineKind::FilledBox);
    entry::PaintEntryLine(line, ox + 5, oy + 2, room, ox + 5);
    machine::ShowMouse();
  };
  line.caret = static_cast<int>(line.text.size());
  if (caretX >= 0) entry::PlaceCaretNear(line, ox + 5, room, caretX);
  redraw();

  QuoteNote note;
  EntryOutcome outcome;
  // Starts as held so that the click which opened the field, if still down, is not taken for a
  // second press.
  bool held = true;
  for (;;) {
    const entry::EntryInput in = entry::WaitForInput(held);
    // Done before the input is handled, so the old pixels are back before the line is redrawn or a
    // new note is taken.
    TakeAwayQuoteNote(note);
    if (in.key.empty()) {
      // A click into the field moves the caret; anywhere else it ends the entry.
      if (input::OnTextField(pass, fieldId, in.x, in.y)) {
        entry::PlaceCaretNear(line, ox + 5, room, in.x);
        redraw();
        continue;
      }
      outcome = {EntryEnd::Press, in.x, in.y};
      break;
    }
    if (entry::EndsEntry(in.key, outcome)) break;
    if (IsTypable(in.key)) {
      if (static_cast<int>(line.text.size()) >= kTextLimit) {
        entry::Beep();
      } else {
        entry::InsertAtCaret(line, in.key[0]);
        redraw();
      }
    } else if (entry::IsKey(in.key, '"')) {
      entry::Beep();
      ShowQuoteNote(note, ox, oy + 26);
    } else if (entry::ApplyCaretKey(line, in.key)) {
      redraw();
    }
  }

  // Escape leaves the stored text as it was; Enter, Tab, Shift+Tab and a press elsewhere all store
  // the edited line. Only Enter also sets the entered flag.
  if (outcome.end == EntryEnd::Escape) {
    tk.textFieldEscaped[fieldId] = true;
  } else {
    tk.TextFieldTexts[fieldId] = line.text;
  }
  if (outcome.end == EntryEnd::Enter) {
    tk.textFieldEntered[fieldId] = true;
  } else {
    TakeAwayFocusMark(mark);
  }
  // Drawn from the table, so after Escape the old text shows again, and with the record's own
  // focus state instead of the 1 used during the entry.
  DrawTextField(tk.TextFieldTexts[fieldId], ox, oy, cap, field.focused);
  return outcome;
}

// A text or a number field.
enum class FieldKind { Text, Number };
struct FieldRef {
  FieldKind kind = FieldKind::Text;
  int id = 0;  // 0: none
};

// Text and number fields are compared with each other by this value, so both kinds must take it
// from one common sequence.
int32_t AddedAt(FieldRef f) {
  const ToolkitState& tk = Toolkit();
  return f.kind == FieldKind::Text ? tk.textFieldAdded[f.id] : tk.numberFieldAdded[f.id];
}

// The same conditions under which the window redraw draws a field, so Tab does not stop at one
// that is not drawn.
bool IsLive(FieldRef f, int windowId) {
  const ToolkitState& tk = Toolkit();
  if (f.kind == FieldKind::Text) {
    const TextFieldRecord& r = tk.TextFieldTable[f.id];
    return r.window == windowId && r.width != 0;
  }
  const NumberFieldRecord& r = tk.NumberFieldTable[f.id];
  return r.window == windowId && r.x != 0 && r.y != 0;
}

// The field of the window added next after `from` (step 1) or next before it
// (step -1), wrapping round; with `from` none, the first (last) of all.
FieldRef Neighbour(int windowId, FieldRef from, int step) {
  // For fields added at 2, 5 and 9, step 1 from 5 finds 9 as nearest. From 9 nothing lies beyond,
  // so the wrap answers 2; step -1 from 2 wraps to 9. A lone field is its own neighbour, and a
  // window without live fields gives id 0.
  const bool none = from.id == 0;
  const int32_t at = none ? 0 : AddedAt(from);
  FieldRef nearest, farthest;  // after `from` in the step's direction; the wrap
  for (const FieldKind kind : {FieldKind::Text, FieldKind::Number}) {
    for (int id = 1; id <= kSmallTable; ++id) {
      const FieldRef f{kind, id};
      if (!IsLive(f, windowId)) continue;
      const int32_t added = AddedAt(f);
      const bool beyond = none || (step > 0 ? added > at : added < at);
      if (beyond && (nearest.id == 0 || (step > 0) == (added < AddedAt(nearest)))) nearest = f;
      if (farthest.id == 0 || (step > 0) == (added < AddedAt(farthest))) farthest = f;
    }
  }
  return nearest.id != 0 ? nearest : farthest;
}

// The field where a click starts an entry, or none.
FieldRef FieldAt(int windowId, int x, int y) {
  // Text fields are tried before number fields and low ids before high ones, which decides between
  // fields that overlap.
  const WindowRecord& window = Toolkit().WindowTable[windowId];
  const input::Pass pass{windowId, window.x1, window.y1};
  for (int id = 1; id <= kSmallTable; ++id) {
    if (input::OnTextField(pass, id, x, y)) return {FieldKind::Text, id};
  }
  for (int id = 1; id <= kSmallTable; ++id) {
    if (input::OnNumberDigits(pass, id, x, y)) return {FieldKind::Number, id};
  }
  return {};
}

// Goes from field to field until Enter, Escape or a step that finds no field. A starting id of 0
// runs no entry.
void RunEntries(FieldRef field, int windowId, int caretX) {
  machine::CheckSubscript(windowId, kSmallTable, "WindowTable");
  while (field.id != 0) {
    machine::CheckSubscript(field.id, kSmallTable,
                            field.kind == FieldKind::Text ? "TextFieldTable" : "NumberFieldTable");
    const EntryOutcome outcome = field.kind == FieldKind::Text
                                     ? TextEntry(field.id, windowId, caretX)
                                     : entry::NumberEntry(field.id, windowId);
    // The click position belongs to one entry only; after Tab the caret goes to the end of the
    // text.
    caretX = -1;
    switch (outcome.end) {
      case EntryEnd::Next:
        field = Neighbour(windowId, field, 1);
        break;
      case EntryEnd::Previous:
        field = Neighbour(windowId, field, -1);
        break;
      case EntryEnd::Press:
        field = FieldAt(windowId, outcome.x, outcome.y);
        caretX = outcome.x;
        // WaitForInput has already taken this press from the mouse, so the flag records that it
        // landed on no field; id 0 then ends the loop.
        if (field.id == 0) Toolkit().pressLeftByEntry = true;
        break;
      default:
        return;
    }
  }
}

}  // namespace

void EditTextField(int fieldId, int windowId, int caretX) {
  RunEntries({FieldKind::Text, fieldId}, windowId, caretX);
}

void EditNumberField(int fieldId, int windowId) {
  RunEntries({FieldKind::Number, fieldId}, windowId, -1);
}

// Tab starts at the field added first, Shift+Tab at the one added last. False means nothing was
// done: another key, no active window or no live field. True comes only after the entries have
// ended.
bool EditFieldOnTab(std::string_view key) {
  int step = 0;
  if (entry::IsKey(key, machine::kTab)) step = 1;
  if (entry::IsScanKey(key, machine::scan::kShiftTab)) step = -1;
  const int windowId = ActiveWindow();
  if (step == 0 || windowId == 0) return false;
  const FieldRef first = Neighbour(windowId, {}, step);
  if (first.id == 0) return false;
  RunEntries(first, windowId, -1);
  return true;
}

}  // namespace toolkit
