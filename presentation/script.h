// Presentation scripts (".prs"): reading a script into a Presentation and
// writing one out. A script is refused whole, with the line and the reason,
// when the designer could not hold it exactly; the presentation in memory then
// stays as it was.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "presentation/presentation.h"

namespace presentation {

struct ScriptResult {
  bool ok = true;
  int line = 0;        // 1-based line of the refusal; 0 when no line is to blame
  std::string reason;  // one line, empty when ok
  // Lines a complete read skipped without understanding them (unknown
  // keyword lines, values after a record's last field), and the first of them.
  int skippedLines = 0;
  int firstSkippedLine = 0;
  // Colours outside 0..15 a complete read kept as they are, and the line of
  // the first of them.
  int oddColours = 0;
  int firstOddColourLine = 0;

  // "line 12: page number 51 is outside 1..50", or the reason alone.
  std::string Message() const;
};

// "N lines of NAME were not understood (the first is line L) and will not be
// saved": what a read that skipped lines says about the file of that name.
std::string SkippedLinesMessage(const ScriptResult& result, std::string_view name);
// The colours of a presentation are 0..15; others are kept as they are read.
inline constexpr int kLastColour = 15;

// "N colours of NAME are outside 0..15 (the first is on line L); they are kept
// as they are": what prs check says about such a file.
std::string OddColoursMessage(const ScriptResult& result, std::string_view name);

// The refusal of a file that is not empty but of which no line is understood.
inline constexpr std::string_view kNotAScript = "not a presentation script";

// Reads a whole script held in memory. Only a complete read replaces p (its
// objects, pages and counters; TypeNames and DeleteList are kept); then
// CurrentPage is 1.
ScriptResult ReadPresentationText(Presentation& p, std::string_view text);

// The largest script file read; a larger one is refused before it is read.
inline constexpr size_t kScriptFileLimit = 64 * 1024 * 1024;

// Reads the script file of that name (system or host form). A file that is
// missing, not a regular file, too large or unreadable is refused with the
// reason, and so is one too large for the memory left.
ScriptResult ReadPresentation(Presentation& p, std::string_view fileName);

// The script of p, CR LF line ends. Empties PageWriteOrder. Refuses (leaving
// bytes empty) when a string cannot be written so that it reads back the same.
ScriptResult WritePresentation(Presentation& p, std::string& bytes);

// Writes the script to the file safely: a refused or failed save leaves an
// existing file as it was.
ScriptResult SavePresentation(Presentation& p, std::string_view fileName);

// Whether a string field can be written so that it reads back unchanged:
// anything without a line end can go inside double quotes; a string holding
// a double quote is written bare, which needs no comma in it and no blank or
// quote at its start.
bool ScriptStringWritable(std::string_view s);

}  // namespace presentation
