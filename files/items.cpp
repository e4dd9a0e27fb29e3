#include "files/items.h"

#include <cstring>

namespace files {
namespace {

// The reader runs over every line of a presentation script, so the loops below
// work on plain pointers into the text.

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// A line end is LF, or CR LF; a CR on its own is an ordinary character.
bool LineEndAt(const char* p, const char* end) {
  return *p == '\n' || (*p == '\r' && p + 1 < end && p[1] == '\n');
}

// The first c in [from, to), or to.
const char* FirstOf(const char* from, const char* to, char c) {
  const auto* found =
      static_cast<const char*>(std::memchr(from, c, static_cast<size_t>(to - from)));
  return found != nullptr ? found : to;
}

// Skips blanks and line ends; false when nothing but them is left.
bool SkipToItem(ItemCursor& cursor) {
  const char* const begin = cursor.text.data();
  const char* const end = begin + cursor.text.size();
  const char* p = begin + cursor.pos;
  if (p<end&& static_cast<unsigned char>(*p)> ' ') return true;
  while (p < end) {
    if (IsBlank(*p)) {
      ++p;
    } else if (*p == '\n') {
      ++p;
      ++cursor.line;
    } else if (*p == '\r' && p + 1 < end && p[1] == '\n') {
      p += 2;
      ++cursor.line;
    } else {
      break;
    }
  }
  cursor.pos = static_cast<size_t>(p - begin);
  return p < end;
}

// An item ends at a comma, which is taken; blanks before the comma belong to
// the item's end. Returns the position after the item's end.
const char* TakeItemEnd(const char* p, const char* end) {
  const char* q = p;
  while (q < end && IsBlank(*q)) ++q;
  return q < end && *q == ',' ? q + 1 : p;
}

}  // namespace

ItemStatus ReadTextItem(ItemCursor& cursor, std::string& out) {
  std::string_view text;
  const ItemStatus status = ReadTextItem(cursor, text);
  if (status == ItemStatus::Ok) out.assign(text);
  return status;
}

ItemStatus ReadTextItem(ItemCursor& cursor, std::string_view& out) {
  if (!SkipToItem(cursor)) return ItemStatus::EndOfInput;
  const char* const begin = cursor.text.data();
  const char* const end = begin + cursor.text.size();
  const char* p = begin + cursor.pos;
  const char* next;
  if (*p == '"') {
    // A quoted text runs to the closing quote; one left open ends with its line.
    const char* const start = p + 1;
    const char* stop = FirstOf(start, end, '"');
    const char* const lf = FirstOf(start, stop, '\n');
    const bool closed = stop < end && lf == stop;
    if (!closed) stop = lf < end && lf[-1] == '\r' ? lf - 1 : lf;
    cursor.item = {start, static_cast<size_t>(stop - start)};
    next = closed ? TakeItemEnd(stop + 1, end) : stop;
  } else {
    const char* const start = p;
    const char* const lf = FirstOf(start, end, '\n');
    const char* stop = FirstOf(start, lf, ',');
    if (stop == lf && lf < end && lf[-1] == '\r') --stop;
    cursor.item = {start, static_cast<size_t>(stop - start)};
    next = stop < end && *stop == ',' ? stop + 1 : stop;
  }
  cursor.pos = static_cast<size_t>(next - begin);
  out = cursor.item;
  return ItemStatus::Ok;
}

ItemStatus ReadNumberItem(ItemCursor& cursor, int16_t& out) {
  const char* const begin = cursor.text.data();
  const char* const end = begin + cursor.text.size();
  const char* p = begin + cursor.pos;
  if (p == end || static_cast<unsigned char>(*p) <= ' ') {
    if (!SkipToItem(cursor)) return ItemStatus::EndOfInput;
    p = begin + cursor.pos;
  }
  const char* const start = p;
  const bool negative = *p == '-';
  p += negative || *p == '+';
  const char* const digits = p;
  // Any value past 32768 is out of range, so the value saturates there.
  constexpr unsigned kPastRange = 32769;
  unsigned value = 0;
  for (; p < end; ++p) {
    const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
    if (digit > 9) break;
    value = value * 10 + digit;
    if (value > kPastRange) value = kPastRange;
  }
  bool number = p > digits;
  // The item runs to a blank, a comma or a line end; anything else in it means
  // it is no number.
  while (p < end && *p != ',' && !IsBlank(*p) && !LineEndAt(p, end)) {
    ++p;
    number = false;
  }
  cursor.item = {start, static_cast<size_t>(p - start)};
  cursor.pos = static_cast<size_t>((p < end && *p == ',' ? p + 1 : TakeItemEnd(p, end)) - begin);
  if (!number) return ItemStatus::NotANumber;
  if (value > (negative ? 32768u : 32767u)) return ItemStatus::OutOfRange;
  const int v = static_cast<int>(value);
  out = static_cast<int16_t>(negative ? -v : v);
  return ItemStatus::Ok;
}

}  // namespace files
