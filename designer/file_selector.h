// Open and Save through the outside file selector: the request in FSELECT.INI,
// the command "SHROOM -P -Q FSELECT.EXE", the answer in FSELECT.DAT.
#pragma once

#include <string>
#include <string_view>

namespace designer {

// What one exchange with the selector gave: a name, no name (cancelled), or
// no exchange at all because the request could not be written (a message has
// said so).
enum class FileAnswer { Chosen, Empty, Failed };

// At start-up, in a workspace this designer holds: both exchange files are
// made where missing, with room kept for them on the disk, so that later
// exchanges need no free space (a full disk never blocks a Save elsewhere).
// Where that cannot be done, the exchanges find room when they run.
void ReserveExchangeFiles();

// The name an answer file's text carries: its first field, read like a
// script's; empty for an empty answer.
std::string AnswerName(std::string_view answer);

// Writes the request (for "Save" with the current file name on a second
// line), runs the selector and reads its answer into chosen. The selector
// lists the folder (in the system's form, "\" the current one) and what
// matches the patterns, separated by ';'.
FileAnswer AskFileName(std::string_view caption, std::string& chosen,
                       std::string_view folder = "\\", std::string_view patterns = "*.prs");

// What "Browse" lists: fonts (in the fonts folder), and the pictures a
// bitmap or an icon takes, its own kind together with those brought in.
inline constexpr std::string_view kFontFolder = "\\fonts";
inline constexpr std::string_view kFontPatterns = "*.fon";
inline constexpr std::string_view kBitmapPatterns = "*.bmp;*.png;*.jpg;*.jpeg;*.gif";
inline constexpr std::string_view kIconPatterns = "*.ico;*.png;*.jpg;*.jpeg;*.gif";
// The page editor's Picture tool: bitmaps and icons, and those brought in.
inline constexpr std::string_view kPicturePatterns = "*.bmp;*.ico;*.png;*.jpg;*.jpeg;*.gif";

// Reads the file into the presentation, which takes its name, and shows its
// first page; a refused file is shown and changes nothing (false, with the
// screen still to be redrawn).
bool OpenPresentationFile(const std::string& name);
// Open: asks about unsaved changes first; only a complete read replaces the
// presentation and takes the file's name.
void OpenCommand();  // toolbar button 2
void SaveCommand();  // toolbar button 3: SaveWithSelector, then a repaint

// Writes the presentation to the file; on success the name is the file name
// and the state is the saved one. A failure is shown and changes nothing.
bool SavePresentationTo(const std::string& name);
// Asks the selector for a name and saves there; false when cancelled or failed.
bool SaveWithSelector();

}  // namespace designer
