/*
 * Edits, scrolls and draws the one line of text behind a field entry. Typing, caret keys and
 * clicks change only the text and the caret; KeepCaretInView alone moves the first shown
 * character, so it has to run between an edit and PaintEntryLine. Measuring uses the same plain
 * style as drawing, which keeps the caret on glyph boundaries.
 */
#include "toolkit/entry_line.h"

#include <algorithm>
#include <cstdlib>

#include "machine/display.h"
#include "machine/keyboard.h"
#include "toolkit/font.h"

namespace toolkit::entry {

namespace {

int Size(const EntryLine& line) {
  return static_cast<int>(line.text.size());
}

// The width of characters from .. to - 1 as drawn one after the other.
int Width(const EntryLine& line, int from, int to) {
  const std::string_view part =
      std::string_view(line.text).substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
  return FontTextWidth(DesktopFont(), part, kStylePlain);
}

int ScanCode(std::string_view key) {
  // The unsigned cast keeps codes above 127 positive, apart from the -1 for other keys.
  return key.size() == 2 && key[0] == 0 ? static_cast<unsigned char>(key[1]) : -1;
}

}  // namespace

bool ApplyCaretKey(EntryLine& line, std::string_view key) {
  if (key.size() == 1 && key[0] == machine::kBackspace) {
    // At the start of the line nothing is erased, yet the key still counts as handled.
    if (line.caret > 0) line.text.erase(static_cast<size_t>(--line.caret), 1);
    return true;
  }
  switch (ScanCode(key)) {
    case machine::scan::kLeft:
      if (line.caret > 0) --line.caret;
      return true;
    case machine::scan::kRight:
      if (line.caret < Size(line)) ++line.caret;
      return true;
    case machine::scan::kHome:
      line.caret = 0;
      return true;
    case machine::scan::kEnd:
      line.caret = Size(line);
      return true;
    case machine::scan::kDelete:
      if (line.caret < Size(line)) line.text.erase(static_cast<size_t>(line.caret), 1);
      return true;
    default:
      return false;
  }
}

void InsertAtCaret(EntryLine& line, char c) {
  line.text.insert(static_cast<size_t>(line.caret), 1, c);
  ++line.caret;
}

void KeepCaretInView(EntryLine& line, int room) {
  // Width needs from <= to, so this comes first. The loops then drop characters on the left until
  // the caret fits, and take them back while the whole tail fits. With 8-pixel advances, room 20
  // and the caret after five characters, first goes from 0 to 3.
  if (line.first > line.caret) line.first = line.caret;
  while (Width(line, line.first, line.caret) > room) ++line.first;
  while (line.first > 0 && Width(line, line.first - 1, Size(line)) <= room) --line.first;
}

void PlaceCaretNear(EntryLine& line, int left, int room, int x) {
  const int shown =
      line.first + static_cast<int>(CharactersFitting(
                       DesktopFont(),
                       std::string_view(line.text).substr(static_cast<size_t>(line.first)), room));
  int best = line.first;
  for (int i = line.first; i <= shown; ++i) {
    // Strictly less, so a tie keeps the left boundary: 4 pixels into an 8-pixel character stays
    // before it, 5 goes behind.
    if (std::abs(left + Width(line, line.first, i) - x) <
        std::abs(left + Width(line, line.first, best) - x)) {
      best = i;
    }
  }
  line.caret = best;
}

void PaintEntryLine(const EntryLine& line, int left, int top, int room, int caretFrom) {
  const std::string_view rest = std::string_view(line.text).substr(static_cast<size_t>(line.first));
  DrawFontText(DesktopFont(), rest.substr(0, CharactersFitting(DesktopFont(), rest, room)), left,
               top, 0);
  const int x = std::max(left + Width(line, line.first, line.caret), caretFrom);
  machine::DrawLine(x, top, x, top + 12, 0);
}

}  // namespace toolkit::entry
