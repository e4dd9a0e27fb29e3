// Free-format item input shared by every text file the system reads item by
// item (presentation scripts, the theme, the file-selector answer): items are
// separated by commas or line ends; a text item may be in double quotes (it
// then runs to the next double quote and may hold commas); numbers are
// optionally signed decimal integers that end at a blank, a comma or a line
// end. CR LF, LF alone and a last line without a line end read the same.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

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

bool AtEndOfInput(const ItemCursor& cursor);
// One whole line without its line end; the cursor moves to the next line.
std::string_view ReadLineItem(ItemCursor& cursor);
// Skips the rest of the current line, line end included.
void SkipRestOfLine(ItemCursor& cursor);
// Both skip blanks and line ends before the item and take the comma that ends
// it; a line end that ends an item stays unread, so SkipRestOfLine after the
// last item of a record moves to the next line.
ItemStatus ReadTextItem(ItemCursor& cursor, std::string& out);
ItemStatus ReadNumberItem(ItemCursor& cursor, int16_t& out);

}  // namespace platform
