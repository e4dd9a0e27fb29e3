#include "presentation/script.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include "files/files.h"
#include "files/items.h"
#include "files/message_text.h"

namespace presentation {
namespace {

// What a keyword line starts; "PAGE" is KindPage, the lines that carry
// nothing (the empty line, "USEMOUSE") have no entry.
struct Keyword {
  std::string_view name;
  Kind kind;
  std::string_view plural;  // for the message when a kind is full
};

constexpr Keyword kKeywords[] = {
    {"BITMAP", KindBitmap, "bitmaps"},     {"BOX", KindBox, "boxes"},
    {"CIRCLE", KindCircle, "circles"},     {"FILLBOX", KindFilledBox, "filled boxes"},
    {"FOPEN", KindFont, "fonts"},          {"ICON", KindIcon, "icons"},
    {"LINE", KindLine, "lines"},           {"PAGE", KindPage, "pages"},
    {"SCREEN", KindBackdrop, "backdrops"}, {"TEXT", KindText, "texts"},
    {"WAIT", KindWait, "action waits"},
};

// Every keyword line is compared with every keyword, so a line of up to seven
// characters is packed into one word: its characters from the low byte up,
// its length in the top byte.
constexpr size_t kLongestKeyword = 7;

constexpr uint64_t PackedKeyword(std::string_view name) {
  uint64_t word = uint64_t{name.size()} << 56;
  for (size_t i = 0; i < name.size(); ++i)
    word |= uint64_t{static_cast<uint8_t>(name[i])} << (8 * i);
  return word;
}

constexpr auto kPackedKeywords = [] {
  std::array<uint64_t, std::size(kKeywords)> packed{};
  for (size_t i = 0; i < packed.size(); ++i) packed[i] = PackedKeyword(kKeywords[i].name);
  return packed;
}();

// The whole line must be the keyword; letter case does not matter. textEnd is
// the end of the text the line is in, so that a line far enough from it can
// be loaded as one word.
const Keyword* FindKeyword(std::string_view line, const char* textEnd) {
  const size_t size = line.size();
  if (size == 0 || size > kLongestKeyword) return nullptr;
  uint64_t word = 0;
  if (std::endian::native == std::endian::little && textEnd - line.data() >= 8) {
    std::memcpy(&word, line.data(), 8);
  } else {
    for (size_t i = 0; i < size; ++i) word |= uint64_t{static_cast<uint8_t>(line[i])} << (8 * i);
  }
  // Clearing bit 5 of each byte folds a lower-case letter onto its capital;
  // other bytes may fold onto something else, but never onto a letter, and
  // keywords hold letters only.
  const uint64_t kept = (uint64_t{1} << (8 * size)) - 1;
  word = (word & kept & 0x00DFDFDFDFDFDFDF) | uint64_t{size} << 56;
  for (size_t i = 0; i < kPackedKeywords.size(); ++i) {
    if (kPackedKeywords[i] == word) return &kKeywords[i];
  }
  return nullptr;
}

std::string LowerName(std::string_view name) {
  std::string s(name);
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

struct ScriptReader {
  PresentationTables& pres;  // fresh tables, copied in only when complete
  files::ItemCursor cursor = {};
  ScriptResult result = {};
  int readPage = 1;
  int recordLine = 0;  // the line of the keyword whose values are being read
  const Keyword* keyword = nullptr;
  bool understood = false;  // a line was understood
  int16_t nextSlot[KindWait + 1] = {};
  // The strings read, as views into the text; they go into the string tables
  // only when the whole file has been read.
  std::string_view fontFiles[kSlots + 1] = {}, textStrings[kSlots + 1] = {},
                                      bitmapFiles[kSlots + 1] = {}, iconFiles[kSlots + 1] = {};
};

bool Refuse(ScriptReader& r, int line, std::string reason) {
  if (r.result.ok) r.result = {false, line, std::move(reason)};
  return false;
}

bool EndsInsideRecord(ScriptReader& r) {
  return Refuse(
      r, r.recordLine,
      "the file ends before the values of \"" + LowerName(r.keyword->name) + "\" are complete");
}

bool NumberRefused(ScriptReader& r, files::ItemStatus status) {
  switch (status) {
    case files::ItemStatus::Ok:
      return true;
    case files::ItemStatus::EndOfInput:
      return EndsInsideRecord(r);
    case files::ItemStatus::NotANumber:
      if (r.cursor.item.empty()) return Refuse(r, r.cursor.line, "a number is missing");
      return Refuse(r, r.cursor.line, files::QuotedText(r.cursor.item) + " is not a whole number");
    case files::ItemStatus::OutOfRange:
      return Refuse(r, r.cursor.line,
                    files::ShownText(r.cursor.item) + " is outside the range -32768..32767");
  }
  return false;
}

// Inline: it runs for every number of every record.
[[gnu::always_inline]] inline bool Number(ScriptReader& r, int16_t& out) {
  const files::ItemStatus status = files::ReadNumberItemFast(r.cursor, out);
  return status == files::ItemStatus::Ok || NumberRefused(r, status);
}

// A colour: kept as it is read, also outside 0..15 (stored files may hold
// one); such colours are counted for the reader's warning.
bool Colour(ScriptReader& r, int16_t& out) {
  if (!Number(r, out)) return false;
  if ((out < 0 || out > kLastColour) && r.result.oddColours++ == 0) {
    r.result.firstOddColourLine = r.cursor.line;
  }
  return true;
}

bool Text(ScriptReader& r, std::string_view& out) {
  if (files::ReadTextItem(r.cursor, out) == files::ItemStatus::Ok) return true;
  return EndsInsideRecord(r);
}

bool ReadPageLine(ScriptReader& r) {
  int16_t n = 0;
  if (!Number(r, n)) return false;
  if (n < 1 || n > kPages) {
    return Refuse(r, r.cursor.line, "page number " + std::to_string(n) + " is outside 1..50");
  }
  // A page met again continues its numbering, so no two objects share a number.
  if (r.pres.PageExists[n] == 0) {
    r.pres.PageExists[n] = n;
    r.pres.PageNextOrder[n] = 1;
  }
  r.readPage = n;
  return true;
}

// The value fields of one object into its slot, in file order.
bool ReadValues(ScriptReader& r, Kind kind, int slot) {
  PresentationTables& p = r.pres;
  switch (kind) {
    case KindFont:
      return Text(r, r.fontFiles[slot]) && Number(r, p.PresFontTable[slot].port);
    case KindText: {
      TextRecord& t = p.PresTextTable[slot];
      return Number(r, t.x) && Number(r, t.y) && Text(r, r.textStrings[slot]) &&
             Colour(r, t.colour) && Number(r, t.font);
    }
    case KindLine:
    case KindBox:
    case KindFilledBox: {
      ShapeRecord& s = ShapeTable(p, kind)[slot];
      return Number(r, s.x1) && Number(r, s.y1) && Number(r, s.x2) && Number(r, s.y2) &&
             Colour(r, s.colour);
    }
    case KindBackdrop:
      return Colour(r, p.PresBackdropTable[slot].colour);
    case KindBitmap: {
      BitmapRecord& b = p.PresBitmapTable[slot];
      return Number(r, b.x) && Number(r, b.y) && Text(r, r.bitmapFiles[slot]);
    }
    case KindIcon: {
      IconRecord& i = p.PresIconTable[slot];
      return Number(r, i.x) && Number(r, i.y) && Text(r, r.iconFiles[slot]) && Number(r, i.extra);
    }
    case KindCircle: {
      CircleRecord& c = p.PresCircleTable[slot];
      return Number(r, c.x) && Number(r, c.y) && Number(r, c.radius) && Colour(r, c.colour);
    }
    case KindWait:
    case KindPage:
      return true;
  }
  return true;
}

bool ReadObject(ScriptReader& r, Kind kind) {
  const int slot = r.nextSlot[kind];
  if (slot > kUsableSlots) {
    return Refuse(r, r.recordLine,
                  "more than 100 " + std::string(r.keyword->plural) +
                      "; the designer holds at most 100 of each kind");
  }
  PresentationTables& p = r.pres;
  const int page = r.readPage;
  // Objects ahead of the first "page" line belong to page 1, which they declare.
  if (p.PageExists[page] == 0) {
    p.PageExists[page] = static_cast<int16_t>(page);
    p.PageNextOrder[page] = 1;
  }
  if (!ReadValues(r, kind, slot)) return false;
  ++r.nextSlot[kind];
  const int16_t order = p.PageNextOrder[page]++;
  SetObjectPlace(p, kind, slot, order, static_cast<int16_t>(page));
  return true;
}

// The designer's counters point past everything read: new objects take free
// slots and unused order numbers, new pages unused page numbers.
void SetCountersAfterLoad(ScriptReader& r) {
  PresentationTables& p = r.pres;
  for (int k = KindFont; k <= KindWait; ++k) p.NextSlot[k] = r.nextSlot[k];
  int16_t highestPage = 1;
  for (int page = 1; page <= kPages; ++page) {
    if (p.PageExists[page] != 0) highestPage = static_cast<int16_t>(page);
    if (p.PageNextOrder[page] < 1) p.PageNextOrder[page] = 1;
  }
  p.PageCount = highestPage;
  p.NextPageNumber = static_cast<int16_t>(highestPage + 1);
  p.CurrentPage = 1;
}

// The strings read take the places of the table's strings, reusing their room.
void TakeStrings(std::string (&table)[kSlots + 1], const std::string_view (&read)[kSlots + 1]) {
  for (int slot = 0; slot <= kSlots; ++slot) {
    // Either one not empty, in one test: this runs for every slot at every read.
    if ((table[slot].size() | read[slot].size()) != 0) table[slot].assign(read[slot]);
  }
}

void NoteSkipped(ScriptReader& r, int line) {
  if (r.result.skippedLines++ == 0) r.result.firstSkippedLine = line;
}

bool SameLetters(std::string_view line, std::string_view upper) {
  if (line.size() != upper.size()) return false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != upper[i]) return false;
  }
  return true;
}

// A line that is no keyword: the empty line goes by unnoticed, "usemouse"
// and "pagesplit" (which the writer puts there) are understood, and anything
// else is skipped without being understood.
void OtherLine(ScriptReader& r, std::string_view line, int number) {
  if (line.empty()) return;
  if (SameLetters(line, "USEMOUSE") || SameLetters(line, "PAGESPLIT")) {
    r.understood = true;
  } else {
    NoteSkipped(r, number);
  }
}

// Values after a record's last field are skipped with the rest of its line;
// blanks alone there are no values.
void SkipAfterRecord(ScriptReader& r) {
  const size_t from = r.cursor.pos;
  const int line = r.cursor.line;
  files::SkipRestOfLine(r.cursor);
  for (size_t i = from; i < r.cursor.pos; ++i) {
    const char c = r.cursor.text[i];
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
      NoteSkipped(r, line);
      return;
    }
  }
}

}  // namespace

std::string OddColoursMessage(const ScriptResult& result, std::string_view name) {
  const bool one = result.oddColours == 1;
  return std::to_string(result.oddColours) + (one ? " colour of " : " colours of ") +
         std::string(name) + (one ? " is" : " are") + " outside 0..15 (" +
         (one ? "on line " : "the first is on line ") + std::to_string(result.firstOddColourLine) +
         "); " + (one ? "it is" : "they are") + " kept as " + (one ? "it is" : "they are");
}

std::string SkippedLinesMessage(const ScriptResult& result, std::string_view name) {
  return std::to_string(result.skippedLines) + " lines of " + std::string(name) +
         " were not understood (the first is line " + std::to_string(result.firstSkippedLine) +
         ") and will not be saved";
}

std::string ScriptResult::Message() const {
  if (line <= 0) return reason;
  return "line " + std::to_string(line) + ": " + reason;
}

ScriptResult ReadPresentationText(Presentation& p, std::string_view text) {
  // Value-initialised: every table empty, as after ClearPresentation. The
  // strings stay views into the text until the whole file has been read.
  PresentationTables fresh{};
  ScriptReader r{fresh};
  r.cursor.text = text;
  for (int k = KindFont; k <= KindWait; ++k) r.nextSlot[k] = 1;

  while (!files::AtEndOfInput(r.cursor)) {
    r.recordLine = r.cursor.line;
    const std::string_view line = files::ReadLineItem(r.cursor);
    const Keyword* keyword = FindKeyword(line, text.data() + text.size());
    if (keyword == nullptr) {
      OtherLine(r, line, r.recordLine);
      continue;
    }
    r.keyword = keyword;
    r.understood = true;
    const bool read = keyword->kind == KindPage ? ReadPageLine(r) : ReadObject(r, keyword->kind);
    if (!read) return r.result;
    if (keyword->kind != KindWait) SkipAfterRecord(r);
  }
  if (!text.empty() && !r.understood) return {false, 0, std::string(kNotAScript)};

  SetCountersAfterLoad(r);
  // The lists built from the tables (type names, delete list, write order)
  // stay p's.
  TakeStrings(p.PresFontFiles, r.fontFiles);
  TakeStrings(p.PresTextStrings, r.textStrings);
  TakeStrings(p.PresBitmapFiles, r.bitmapFiles);
  TakeStrings(p.PresIconFiles, r.iconFiles);
  static_cast<PresentationTables&>(p) = fresh;
  return r.result;
}

ScriptResult ReadPresentation(Presentation& p, std::string_view fileName) {
  // Running out of memory refuses the file like any other reason: the
  // presentation being edited stays.
  try {
    std::string bytes;
    if (std::string problem = files::ReadFile(fileName, kScriptFileLimit, bytes);
        !problem.empty()) {
      return {false, 0, problem};
    }
    return ReadPresentationText(p, bytes);
  } catch (const std::bad_alloc&) {
    return {false, 0, "there is not enough memory to hold it"};
  }
}

ScriptResult SavePresentation(Presentation& p, std::string_view fileName) {
  try {
    std::string bytes;
    ScriptResult result = WritePresentation(p, bytes);
    if (!result.ok) return result;
    if (std::string failure = files::WriteFileSafely(fileName, bytes); !failure.empty()) {
      return {false, 0, failure};
    }
    return result;
  } catch (const std::bad_alloc&) {
    return {false, 0, "there is not enough memory to write it"};
  }
}

}  // namespace presentation
