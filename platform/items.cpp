#include "platform/items.h"

namespace platform {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Length of the line end at pos: 1 for LF, 2 for CR LF, 0 for anything else
// (a CR on its own is an ordinary character).
size_t LineEndLength(std::string_view text, size_t pos) {
  if (pos >= text.size()) return 0;
  if (text[pos] == '\n') return 1;
  if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') return 2;
  return 0;
}

bool AtLineEnd(std::string_view text, size_t pos) {
  return pos >= text.size() || LineEndLength(text, pos) != 0;
}

// Skips blanks and line ends; false when nothing but them is left.
bool SkipToItem(ItemCursor& cursor) {
  const std::string_view text = cursor.text;
  while (cursor.pos < text.size()) {
    if (IsBlank(text[cursor.pos])) {
      ++cursor.pos;
    } else if (size_t end = LineEndLength(text, cursor.pos)) {
      cursor.pos += end;
      ++cursor.line;
    } else {
      return true;
    }
  }
  return false;
}

// An item ends at a comma, which is taken; blanks before the comma belong to
// the item's end.
void TakeItemEnd(ItemCursor& cursor) {
  const std::string_view text = cursor.text;
  size_t pos = cursor.pos;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  if (pos < text.size() && text[pos] == ',') cursor.pos = pos + 1;
}

}  // namespace

bool AtEndOfInput(const ItemCursor& cursor) {
  return cursor.pos >= cursor.text.size();
}

std::string_view ReadLineItem(ItemCursor& cursor) {
  const std::string_view text = cursor.text;
  if (cursor.pos >= text.size()) return {};
  const size_t start = cursor.pos;
  const size_t lf = text.find('\n', start);
  if (lf == std::string_view::npos) {
    cursor.pos = text.size();
    return text.substr(start);
  }
  cursor.pos = lf + 1;
  ++cursor.line;
  size_t end = lf;
  if (end > start && text[end - 1] == '\r') --end;
  return text.substr(start, end - start);
}

void SkipRestOfLine(ItemCursor& cursor) {
  ReadLineItem(cursor);
}

ItemStatus ReadTextItem(ItemCursor& cursor, std::string& out) {
  if (!SkipToItem(cursor)) return ItemStatus::EndOfInput;
  const std::string_view text = cursor.text;
  size_t pos = cursor.pos;
  if (text[pos] == '"') {
    // A quoted text runs to the closing quote; one left open ends with its line.
    const size_t start = pos + 1;
    pos = start;
    while (!AtLineEnd(text, pos) && text[pos] != '"') ++pos;
    cursor.item = text.substr(start, pos - start);
    cursor.pos = pos;
    if (pos < text.size() && text[pos] == '"') {
      ++cursor.pos;
      TakeItemEnd(cursor);
    }
  } else {
    const size_t start = pos;
    while (!AtLineEnd(text, pos) && text[pos] != ',') ++pos;
    cursor.item = text.substr(start, pos - start);
    cursor.pos = pos < text.size() && text[pos] == ',' ? pos + 1 : pos;
  }
  out.assign(cursor.item);
  return ItemStatus::Ok;
}

ItemStatus ReadNumberItem(ItemCursor& cursor, int16_t& out) {
  if (!SkipToItem(cursor)) return ItemStatus::EndOfInput;
  const std::string_view text = cursor.text;
  const size_t start = cursor.pos;
  size_t pos = start;
  while (!AtLineEnd(text, pos) && text[pos] != ',' && !IsBlank(text[pos])) ++pos;
  cursor.item = text.substr(start, pos - start);
  cursor.pos = pos;
  TakeItemEnd(cursor);

  std::string_view digits = cursor.item;
  const bool negative = !digits.empty() && digits[0] == '-';
  if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
  if (digits.empty()) return ItemStatus::NotANumber;
  int value = 0;
  bool tooLarge = false;
  for (char c : digits) {
    if (c < '0' || c > '9') return ItemStatus::NotANumber;
    if (!tooLarge) value = value * 10 + (c - '0');
    if (value > 32768) tooLarge = true;
  }
  if (negative) value = -value;
  if (tooLarge || value > 32767) return ItemStatus::OutOfRange;
  out = static_cast<int16_t>(value);
  return ItemStatus::Ok;
}

}  // namespace platform
