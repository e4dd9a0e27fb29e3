// Text quoted from files and scripts in messages: one readable line whatever
// the text holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace files {

// How many characters of a quoted text a message shows.
inline constexpr size_t kShownCharacters = 40;

// The text with control characters escaped ("\t", "\r", "\n", "\x1B"; a
// backslash stays as it is), whole.
std::string EscapedText(std::string_view text);

// The text with control characters escaped ("\t", "\r", "\n", "\x1B"; a
// backslash stays as it is), cut after kShownCharacters characters with "...".
std::string ShownText(std::string_view text);

// ShownText in double quotes.
std::string QuotedText(std::string_view text);

}  // namespace files
