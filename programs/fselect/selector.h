// The file selector's exchange and logic: the request read from FSELECT.INI,
// the files of a directory that match a pattern, the chosen name, and the
// answer written to FSELECT.DAT.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fselect {

constexpr const char* kRequestFile = "FSELECT.INI";
constexpr const char* kAnswerFile = "FSELECT.DAT";
constexpr int kMaxFiles = 100;  // what one list box holds
// The most the request and the answer are read to: one line of names.
constexpr size_t kExchangeFileLimit = 64 * 1024;

struct SelectorRequest {
  std::string caption;    // the window's title, "Open" or "Save"
  std::string drive;      // "C:"; one drive only, so it is shown but not used
  std::string directory;  // "\" is the current directory
  std::string pattern;    // "*.prs", or several: "*.bmp;*.png"
  int16_t x = 0, y = 0;   // the window's top-left corner
  // A Save request's second line: the file the presentation has now, offered
  // in the name field (and replaced without asking). Empty when none.
  std::string currentName;
};

struct SelectorState {
  SelectorRequest request;
  std::string files[kMaxFiles + 1];  // entries 1..fileCount, sorted
  int fileCount = 0;
  int matchingFiles = 0;  // how many matched, also those beyond kMaxFiles
};

SelectorState& Selector();
void ResetSelector();

// Reads the request line, and the current file's name from a second line when
// there is one. Returns an empty string, or the reason it cannot be used
// (naming the line).
std::string ParseSelectorRequest(std::string_view text, SelectorRequest& out);

// '*' stands for any run of characters, '?' for one; letters match without
// regard to case. Several patterns separated by ';' ("*.bmp;*.png") match
// what any of them matches.
bool MatchesPattern(std::string_view name, std::string_view patterns);

// The host directory a request's directory names ("\" is the current one).
std::string HostDirectory(std::string_view directory);

// The first kMaxFiles names of a listing in sorted order, gathered one name
// at a time without holding the others.
struct FileListing {
  std::string names[kMaxFiles];
  int count = 0;  // names held
  int total = 0;  // names that matched, also those beyond kMaxFiles
};
// Takes the name into the listing when it matches the pattern and holds no
// double quote (the answer could not carry it).
void AddListedName(FileListing& listing, std::string name, std::string_view pattern);
// The order of the list: without regard to case, names differing only in
// case in a fixed order.
bool ListedBefore(const std::string& a, const std::string& b);

// Fills files[1..] with the names of the regular files in the directory that
// match the pattern, sorted without regard to case (see AddListedName).
void ListMatchingFiles(std::string_view directory, std::string_view pattern, SelectorState& state);

// The name the answer carries for what the user typed or picked: blanks at
// both ends dropped, the pattern's ending (".prs") added to a name without
// one, the request's directory put in front. Empty when nothing usable was
// given (an empty name, or one holding a double quote).
std::string ChosenName(std::string_view typed, const SelectorRequest& request);

// FSELECT.DAT's contents: the name in double quotes and CR LF, or nothing
// for an empty name.
std::string QuotedAnswer(std::string_view name);
// What a scripted answer makes of FSELECT.DAT: the text as it stands and
// CR LF, or nothing for an empty answer.
std::string ScriptedAnswer(std::string_view text);

// The whole program: reads the request, answers an empty FSELECT.DAT at once
// (so that a closed window or a failed run leaves no stale answer), then asks
// the script (headless) or the user (window) and writes the answer.
void RunFileSelector();

// The selector as a program of the machine: the platform options, then
// RunFileSelector; the exit status.
int SelectorProgram(int argc, char** argv);

}  // namespace fselect
