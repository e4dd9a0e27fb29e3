/*
 * Turns a request file into an answer file. RunFileSelector parses the request into the one shared
 * SelectorState, lists the matching files there, runs the window and writes the name it returns in
 * quotes. The window reads that state through Selector(), so the request and the listing have to
 * be in place before it opens. What the user typed passes through ChosenName, which completes it
 * from the request's directory and pattern. A headless run skips listing and window and writes the
 * scripted text unquoted.
 */
#include "programs/fselect/selector.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "files/exchange.h"
#include "files/files.h"
#include "files/items.h"
#include "machine/machine.h"
#include "machine/run.h"
#include "programs/fselect/selector_window.h"

namespace fselect {

namespace {

SelectorState gState;

// Folds ASCII letters only and ignores the locale; other bytes compare as they are, so an accented
// letter still differs from its capital.
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// In one pass: the first character that differs without regard to case
// decides, else the shorter name goes first.
bool LessNoCase(const std::string& a, const std::string& b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const char x = Lower(a[i]), y = Lower(b[i]);
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;  // names that differ only in case keep a fixed order
}

std::string_view DropBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// ".prs" for "*.prs" (of several patterns, the first's); patterns of another
// shape give the designer's ending.
std::string PatternEnding(std::string_view pattern) {
  // Without a ';' find gives npos and substr keeps the whole text; "*.bmp;*.png" is cut to
  // "*.bmp".
  pattern = DropBlanks(pattern.substr(0, pattern.find(';')));
  // The search starts at 1 to pass over the leading '*'. "*.p*" has a second wildcard and "*." has
  // no ending, so both fall through to ".prs".
  if (pattern.size() > 2 && pattern.substr(0, 2) == "*." &&
      pattern.find_first_of("*?", 1) == std::string_view::npos) {
    return std::string(pattern.substr(1));
  }
  return ".prs";
}

// Dropping the leading separators makes the path relative: "\A\B" becomes "A\B", and "\" becomes
// empty, which the callers take as the current directory.
std::string_view DirectoryPrefixOf(std::string_view directory) {
  while (!directory.empty() && (directory.front() == '\\' || directory.front() == '/')) {
    directory.remove_prefix(1);
  }
  return directory;
}

const char* ItemProblem(files::ItemStatus status) {
  switch (status) {
    case files::ItemStatus::EndOfInput:
      return "the request ends early";
    case files::ItemStatus::NotANumber:
      return "a window position is not a number";
    case files::ItemStatus::OutOfRange:
      return "a window position is out of range";
    case files::ItemStatus::Ok:
      break;
  }
  return "";
}

void WriteAnswer(std::string_view bytes) {
  // In place, in the room the designer kept for it (see the designer's
  // ReserveExchangeFiles).
  std::string problem = files::WriteScratchFile(files::ExchangeFileName(kAnswerFile), bytes);
  if (!problem.empty()) machine::FatalError("Cannot write " + std::string(kAnswerFile), problem);
}

}  // namespace

SelectorState& Selector() {
  return gState;
}

void ResetSelector() {
  gState = SelectorState{};
}

std::string ParseSelectorRequest(std::string_view text, SelectorRequest& out) {
  files::ItemCursor cursor{text};
  // Filled apart from out, which is assigned only after the required items have been read, so a
  // failed parse leaves the caller's request as it was.
  SelectorRequest request;
  // The order here is the order of the items in the request text; the two numbers follow them.
  std::string* texts[] = {&request.caption, &request.drive, &request.directory, &request.pattern};
  for (std::string* field : texts) {
    files::ItemStatus status = files::ReadTextItem(cursor, *field);
    if (status != files::ItemStatus::Ok) {
      return "line " + std::to_string(cursor.line) + ": " + ItemProblem(status);
    }
  }
  for (int16_t* field : {&request.x, &request.y}) {
    files::ItemStatus status = files::ReadNumberItem(cursor, *field);
    if (status != files::ItemStatus::Ok) {
      return "line " + std::to_string(cursor.line) + ": " + ItemProblem(status);
    }
  }
  // A second line is optional: without one (or with nothing readable on it)
  // the name field starts empty.
  if (std::string name; files::ReadTextItem(cursor, name) == files::ItemStatus::Ok) {
    request.currentName = name;
  }
  if (request.pattern.empty()) request.pattern = "*";
  out = request;
  return {};
}

namespace {

// One pattern: a greedy match that backs up to the last '*' on a mismatch.
bool MatchesOnePattern(std::string_view name, std::string_view pattern) {
  // "a.b.prs" against "*.prs": the '*' first takes nothing, then "a". The first '.' matches but
  // 'b' is not 'p', so the '*' grows to "a." and then "a.b", after which ".prs" matches to the
  // end.
  size_t n = 0, p = 0;
  size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      // Lets the last '*' take one more character and tries the rest of the pattern again from
      // there. starN only grows, so the loop ends.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The name is used up; what is left of the pattern may only have been stars, which match nothing
  // as well.
  return p == pattern.size();
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view patterns) {
  size_t start = 0;
  for (;;) {
    // The min turns npos into the text's length, so the last pattern needs no ';' after it and
    // ends the loop below.
    const size_t end = std::min(patterns.find(';', start), patterns.size());
    const std::string_view one = DropBlanks(patterns.substr(start, end - start));
    // Empty patterns are skipped, as in "*.bmp;;*.png"; a list of nothing but blanks and ';'
    // matches no name.
    if (!one.empty() && MatchesOnePattern(name, one)) return true;
    if (end == patterns.size()) return false;
    start = end + 1;
  }
}

std::string HostDirectory(std::string_view directory) {
  std::string_view rest = DirectoryPrefixOf(directory);
  if (rest.empty()) return ".";
  return files::HostPath(rest);
}

bool ListedBefore(const std::string& a, const std::string& b) {
  return LessNoCase(a, b);
}

void AddListedName(FileListing& listing, std::string name, std::string_view pattern) {
  if (name.find('"') != std::string::npos || !MatchesPattern(name, pattern)) return;
  // Counted before the check for room, so total can pass count; the window's caption shows both
  // when it does.
  ++listing.total;
  std::string* const first = listing.names;
  std::string* const end = first + listing.count;
  // Full: a name after the last held one is not kept, another pushes it out.
  if (listing.count == kMaxFiles && !LessNoCase(name, end[-1])) return;
  std::string* const at = std::upper_bound(first, end, name, LessNoCase);
  // Raised before the shift, which then opens a gap at the insertion point. When full, count stays
  // at 100 and the shift writes over names[99], dropping the last name in order.
  if (listing.count < kMaxFiles) ++listing.count;
  std::move_backward(at, first + listing.count - 1, first + listing.count);
  *at = std::move(name);
}

void ListMatchingFiles(std::string_view directory, std::string_view pattern, SelectorState& state) {
  FileListing listing;
  std::error_code ec;
  // A directory that cannot be opened sets ec and gives an empty range, so the list comes out
  // empty instead of an exception ending the run.
  for (const auto& entry : std::filesystem::directory_iterator(HostDirectory(directory), ec)) {
    std::error_code typeError;
    // An entry whose type cannot be found out counts as not regular and is passed over.
    if (!entry.is_regular_file(typeError)) continue;
    AddListedName(listing, entry.path().filename().string(), pattern);
  }
  // Runs over all slots, not just the filled ones, so names from an earlier listing do not linger.
  // Slot 0 stays unused: names[0] goes to files[1].
  for (int i = 1; i <= kMaxFiles; ++i)
    state.files[i] = i <= listing.count ? listing.names[i - 1] : "";
  state.fileCount = listing.count;
  state.matchingFiles = listing.total;
}

// With directory "\SHOWS" and pattern "*.prs", "talk" gives "SHOWS\talk.prs". A name with a
// separator of its own keeps its path: "A\talk" gives "A\talk.prs".
std::string ChosenName(std::string_view typed, const SelectorRequest& request) {
  std::string_view name = DropBlanks(typed);
  if (name.empty() || name.find('"') != std::string_view::npos) return {};
  std::string chosen;
  size_t lastSeparator = name.find_last_of("\\/");
  if (lastSeparator == std::string_view::npos) {
    std::string_view prefix = DirectoryPrefixOf(request.directory);
    if (!prefix.empty()) {
      chosen = prefix;
      if (chosen.back() != '\\' && chosen.back() != '/') chosen += '\\';
    }
  }
  chosen += name;
  std::string_view base =
      lastSeparator == std::string_view::npos ? name : name.substr(lastSeparator + 1);
  // A name that ends in a separator, such as "SHOWS\", names no file.
  if (base.empty()) return {};
  // Only the part after the last separator is searched, so a dot in a folder's name does not pass
  // for an ending.
  if (base.find('.') == std::string_view::npos) chosen += PatternEnding(request.pattern);
  // A request's folder or pattern with a double quote would make a name the
  // answer cannot carry.
  if (chosen.find('"') != std::string::npos) return {};
  return chosen;
}

// Nothing is escaped here: the name must hold no double quote, which ChosenName sees to.
std::string QuotedAnswer(std::string_view name) {
  if (name.empty()) return {};
  return "\"" + std::string(name) + "\"\r\n";
}

// A script that wants the name quoted has to bring the quotes itself.
std::string ScriptedAnswer(std::string_view text) {
  if (text.empty()) return {};
  return std::string(text) + "\r\n";
}

void RunFileSelector() {
  ResetSelector();
  // A stale answer must never stand for this run's, whatever happens below.
  WriteAnswer({});
  std::string request;
  std::string problem =
      files::ReadOwnFile(files::ExchangeFileName(kRequestFile), kExchangeFileLimit, request);
  if (problem == files::kMissing) machine::FatalError("File not found", kRequestFile);
  if (!problem.empty()) machine::FatalError(kRequestFile, problem);
  problem = ParseSelectorRequest(request, gState.request);
  if (!problem.empty()) machine::FatalError(std::string(kRequestFile) + " " + problem);

  if (machine::Options().headless) {
    WriteAnswer(ScriptedAnswer(machine::TakeSelectAnswer().value_or("")));
    return;
  }
  // Has to come before the window, which builds its rows from gState.
  ListMatchingFiles(gState.request.directory, gState.request.pattern, gState);
  // Cancel returns an empty name, which leaves the answer file empty.
  WriteAnswer(QuotedAnswer(RunSelectorWindow()));
}

}  // namespace fselect
