// The line being typed into a field: its text, the caret, and which part of it
// shows in the field. Internal to text entry (text_entry.cpp).
#pragma once

#include <string>
#include <string_view>

namespace toolkit::entry {

struct EntryLine {
  std::string text;
  int caret = 0;  // the character the caret stands before (text.size(): the end)
  int first = 0;  // the first character shown
};

// Left, Right, Home, End, Backspace and Delete; false for every other key.
bool ApplyCaretKey(EntryLine& line, std::string_view key);
void InsertAtCaret(EntryLine& line, char c);

// Scrolls the shown part, room pixels wide, so that the caret is inside it and,
// where the text allows, the field is filled to its right edge.
void KeepCaretInView(EntryLine& line, int room);
// The caret at the character boundary nearest the screen column x, for the
// shown part drawn from column left.
void PlaceCaretNear(EntryLine& line, int left, int room, int x);
// The shown part (room pixels wide) from column left, row top, and the caret:
// a bar 13 rows tall in colour 0 just before the character it stands at, and
// not left of column caretFrom. The caller has cleared the place.
void PaintEntryLine(const EntryLine& line, int left, int top, int room, int caretFrom);

}  // namespace toolkit::entry
