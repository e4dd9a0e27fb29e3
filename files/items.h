// Free-format item input shared by every text file the system reads item by
// item (presentation scripts, the theme, the file-selector answer): items are
// separated by commas or line ends; a text item may be in double quotes (it
// then runs to the next double quote and may hold commas); numbers are
// optionally signed decimal integers that end at a blank, a comma or a line
// end. CR LF, LF alone and a last line without a line end read the same.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace files {

struct ItemCursor {
  std::string_view text;
  size_t pos = 0;
  int line = 1;                // 1-based line number of pos
  std::string_view item = {};  // the text of the last item read, for messages
};

enum class ItemStatus {
  Ok,
  EndOfInput,  // nothing left to read before the item
  NotANumber,  // a number item that is empty or not a decimal integer
  OutOfRange,  // a decimal integer outside -32768..32767
};

// These three run once or twice on every line of a long file, so they are
// inline.
inline bool AtEndOfInput(const ItemCursor& cursor) {
  return cursor.pos >= cursor.text.size();
}

// One whole line without its line end; the cursor moves to the next line.
inline std::string_view ReadLineItem(ItemCursor& cursor) {
  const std::string_view text = cursor.text;
  if (cursor.pos >= text.size()) return {};
  const char* const start = text.data() + cursor.pos;
  const size_t left = text.size() - cursor.pos;
  const auto* lf = static_cast<const char*>(std::memchr(start, '\n', left));
  if (lf == nullptr) {
    cursor.pos = text.size();
    return {start, left};
  }
  cursor.pos = static_cast<size_t>(lf + 1 - text.data());
  ++cursor.line;
  const char* lineEnd = lf > start && lf[-1] == '\r' ? lf - 1 : lf;
  return {start, static_cast<size_t>(lineEnd - start)};
}

// Skips the rest of the current line, line end included.
inline void SkipRestOfLine(ItemCursor& cursor) {
  // After a record's last field the cursor mostly sits right at the line end.
  const std::string_view text = cursor.text;
  const size_t pos = cursor.pos;
  if (pos < text.size() && text[pos] == '\n') {
    cursor.pos = pos + 1;
    ++cursor.line;
  } else if (pos + 1 < text.size() && text[pos] == '\r' && text[pos + 1] == '\n') {
    cursor.pos = pos + 2;
    ++cursor.line;
  } else {
    ReadLineItem(cursor);
  }
}
// Both skip blanks and line ends before the item and take the comma that ends
// it; a line end that ends an item stays unread, so SkipRestOfLine after the
// last item of a record moves to the next line.
ItemStatus ReadTextItem(ItemCursor& cursor, std::string& out);
// The same, the text left in place: a view into the cursor's text.
ItemStatus ReadTextItem(ItemCursor& cursor, std::string_view& out);
ItemStatus ReadNumberItem(ItemCursor& cursor, int16_t& out);

// The common case inline, for readers of long files: a number of up to five
// digits that starts right at the cursor and ends at a comma or a line end.
// Anything else, and anything near the end of the text, goes to
// ReadNumberItem, with the same result.
inline ItemStatus ReadNumberItemFast(ItemCursor& cursor, int16_t& out) {
  // A sign, five digits and a CR LF after them lie inside the text, so the
  // scan needs no other bounds checks.
  constexpr size_t kRoom = 8;
  if (cursor.text.size() - cursor.pos < kRoom) return ReadNumberItem(cursor, out);
  const char* const start = cursor.text.data() + cursor.pos;
  const bool negative = *start == '-';
  const char* const digits = start + negative;
  const char* p = digits;
  unsigned value = 0;
  for (unsigned digit; p < digits + 5 && (digit = static_cast<unsigned char>(*p) - 48u) < 10; ++p)
    value = value * 10 + digit;
  if (p == digits || value > 32767u + negative) return ReadNumberItem(cursor, out);
  size_t taken;
  if (*p == ',') {
    taken = 1;
  } else if (*p == '\n' || (*p == '\r' && p[1] == '\n')) {
    taken = 0;
  } else {
    return ReadNumberItem(cursor, out);
  }
  const auto length = static_cast<size_t>(p - start);
  cursor.item = {start, length};
  cursor.pos += length + taken;
  const int v = static_cast<int>(value);
  out = static_cast<int16_t>(negative ? -v : v);
  return ItemStatus::Ok;
}

}  // namespace files
