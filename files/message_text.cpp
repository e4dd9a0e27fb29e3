/*
 * Makes text fit for a one-line message: QuotedText puts quotes round ShownText, which cuts the
 * text before EscapedText escapes it.
 */
#include "files/message_text.h"

namespace files {

std::string EscapedText(std::string_view text) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  for (size_t i = 0; i < text.size(); ++i) {
    // Unsigned, so bytes from 0x80 up pass unchanged instead of comparing as negative.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != 0x7F) {
      shown += text[i];
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else {
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 15];
    }
  }
  return shown;
}

std::string ShownText(std::string_view text) {
  // The limit counts characters before escaping: forty 0x07 bytes show as 160.
  if (text.size() <= kShownCharacters) return EscapedText(text);
  return EscapedText(text.substr(0, kShownCharacters)) + "...";
}

std::string QuotedText(std::string_view text) {
  return "\"" + ShownText(text) + "\"";
}

}  // namespace files
