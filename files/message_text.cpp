#include "files/message_text.h"

namespace files {

std::string ShownText(std::string_view text) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  const size_t count = text.size() < kShownCharacters ? text.size() : kShownCharacters;
  for (size_t i = 0; i < count; ++i) {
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
  if (text.size() > count) shown += "...";
  return shown;
}

std::string QuotedText(std::string_view text) {
  return "\"" + ShownText(text) + "\"";
}

}  // namespace files
