// prs: presentation scripts from the command line, read and written exactly as
// the designer opens and saves them.
#include "programs/prs/prs.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/files.h"
#include "files/message_text.h"
#include "norvane_version.h"
#include "presentation/script.h"

namespace {

using namespace presentation;

constexpr std::string_view kUsage =
    "Usage: prs check FILE        exit 0 when the designer would open FILE\n"
    "       prs rewrite IN OUT    open IN and save it as OUT, as the designer would\n"
    "       prs list FILE         list the fonts, then each page's objects in order\n"
    "       prs --help | --version\n"
    "A refused file gives one line on standard error naming the line and the reason,\n"
    "and exit status 1; OUT is then left as it was. Lines the designer would skip\n"
    "without understanding them are counted in a warning on standard error (the\n"
    "exit status stays 0). Usage errors exit with 2.\n";

int UsageError(std::string_view problem) {
  // A string_view promises no closing zero, so both texts are printed with an explicit length,
  // which printf wants as an int.
  std::fprintf(stderr, "prs: %.*s\n%.*s", static_cast<int>(problem.size()), problem.data(),
               static_cast<int>(kUsage.size()), kUsage.data());
  return 2;
}

int Fail(std::string_view file, const presentation::ScriptResult& result) {
  std::fprintf(stderr, "prs: %.*s: %s\n", static_cast<int>(file.size()), file.data(),
               result.Message().c_str());
  return 1;
}

// Hands back the presentation even when reading failed; the caller must look at result.ok before
// using it. The start-up state has to be set first, since the script is read into the same object.
std::unique_ptr<presentation::Presentation> Open(std::string_view file,
                                                 presentation::ScriptResult& result) {
  auto p = std::make_unique<presentation::Presentation>();
  presentation::SetStartUpState(*p);
  result = presentation::ReadPresentation(*p, file);
  return p;
}

// Joins name and value pairs into the tail of a listing line. An empty out marks the first pair,
// so x 10 and y 20 become ": x 10, y 20", while an empty list gives an empty string and adds no
// colon.
std::string Values(std::initializer_list<std::pair<std::string_view, std::string>> values) {
  std::string out;
  for (const auto& [name, value] : values) {
    out += out.empty() ? ": " : ", ";
    out += name;
    out += ' ';
    out += value;
  }
  return out;
}

std::string N(int v) {
  return std::to_string(v);
}
// A string of the presentation in quotes, its control characters escaped so
// that a listing never sends them to the terminal.
std::string S(const std::string& s) {
  return "\"" + files::EscapedText(s) + "\"";
}

// Indexes the kind's table with slot unchecked, so the caller must pass a slot that is valid for
// that kind.
std::string ObjectValues(const presentation::Presentation& p, presentation::Kind kind, int slot) {
  switch (kind) {
    case presentation::KindFont: {
      const presentation::FontRecord& f = p.PresFontTable[slot];
      return Values({{"file", S(p.PresFontFiles[slot])}, {"port", N(f.port)}});
    }
    case presentation::KindText: {
      const presentation::TextRecord& t = p.PresTextTable[slot];
      return Values({{"x", N(t.x)},
                     {"y", N(t.y)},
                     {"text", S(p.PresTextStrings[slot])},
                     {"colour", N(t.colour)},
                     {"font", N(t.font)}});
    }
    // Lines, boxes and filled boxes share one record type; ShapeTable picks the table that belongs
    // to the kind.
    case presentation::KindLine:
    case presentation::KindBox:
    case presentation::KindFilledBox: {
      const presentation::ShapeRecord& s = presentation::ShapeTable(p, kind)[slot];
      return Values({{"x1", N(s.x1)},
                     {"y1", N(s.y1)},
                     {"x2", N(s.x2)},
                     {"y2", N(s.y2)},
                     {"colour", N(s.colour)}});
    }
    case presentation::KindBackdrop:
      return Values({{"colour", N(p.PresBackdropTable[slot].colour)}});
    case presentation::KindBitmap: {
      const presentation::BitmapRecord& b = p.PresBitmapTable[slot];
      return Values({{"x", N(b.x)}, {"y", N(b.y)}, {"file", S(p.PresBitmapFiles[slot])}});
    }
    case presentation::KindIcon: {
      const presentation::IconRecord& i = p.PresIconTable[slot];
      return Values({{"x", N(i.x)},
                     {"y", N(i.y)},
                     {"file", S(p.PresIconFiles[slot])},
                     {"extra", N(i.extra)}});
    }
    case presentation::KindCircle: {
      const presentation::CircleRecord& c = p.PresCircleTable[slot];
      return Values(
          {{"x", N(c.x)}, {"y", N(c.y)}, {"radius", N(c.radius)}, {"colour", N(c.colour)}});
    }
    // These kinds carry no values, so their line ends after the order number. Naming them instead
    // of using a default lets a compiler warn when a new kind is not handled here.
    case presentation::KindWait:
    case presentation::KindPage:
      break;
  }
  return {};
}

std::string Entry(const presentation::Presentation& p, presentation::Kind kind, int slot) {
  return "  " + p.TypeNames[kind] + " " + N(slot) + ", order " +
         N(presentation::ObjectOrder(p, kind, slot)) + ObjectValues(p, kind, slot) + "\n";
}

// The pages and objects that a save would write, in the order it writes them.
std::string Listing(const presentation::Presentation& p) {
  std::string out = "Fonts\n";
  bool anyFont = false;
  // Slots count from 1 up to and including kUsableSlots. A font slot with port 0 is passed over as
  // holding no font.
  for (int slot = 1; slot <= presentation::kUsableSlots; ++slot) {
    if (p.PresFontTable[slot].port == 0) continue;
    out += Entry(p, presentation::KindFont, slot);
    anyFont = true;
  }
  if (!anyFont) out += "  none\n";
  const std::vector<presentation::ObjectRef> objects = presentation::ObjectsInPageOrder(p);
  // next moves once through all objects and is shared by all pages. This relies on
  // ObjectsInPageOrder giving ascending page numbers from 1: an object out of order would hold
  // next in place, and nothing after it would be listed.
  size_t next = 0;
  for (int page = 1; page <= presentation::kPages; ++page) {
    const bool holdsObjects = next < objects.size() && objects[next].page == page;
    // Page 1 is listed even when it is empty. A later page needs an object or a set PageExists
    // entry: with objects on pages 1 and 3 only, page 2 shows as "empty" if PageExists[2] is set
    // and is left out otherwise.
    if (page != 1 && !holdsObjects && p.PageExists[page] == 0) continue;
    out += "Page " + N(page) + "\n";
    if (!holdsObjects) out += "  empty\n";
    for (; next < objects.size() && objects[next].page == page; ++next) {
      out += Entry(p, objects[next].kind, objects[next].slot);
    }
  }
  return out;
}

// The warnings of a check about the files a presentation names: fonts and
// pictures from outside its folder, which the show does not read.
void CheckWarnings(const presentation::Presentation& p, std::string_view file) {
  // The folder is the part before the last slash: "shows/a/talk.prs" gives "shows/a", and a plain
  // "talk.prs" gives an empty folder.
  const size_t slash = file.find_last_of('/');
  const std::string folder =
      slash == std::string_view::npos ? "" : std::string(file.substr(0, slash));
  for (const presentation::Kind kind :
       {presentation::KindFont, presentation::KindBitmap, presentation::KindIcon}) {
    for (int slot = 1; slot <= presentation::kUsableSlots; ++slot) {
      // Order 0 marks a slot with no place in the order, so the name it may still hold brings no
      // warning.
      if (presentation::ObjectOrder(p, kind, slot) == 0) continue;
      if (kind == presentation::KindFont && p.PresFontTable[slot].port == 0) continue;
      const std::string& name = *presentation::ObjectString(p, kind, slot);
      std::string path;
      // ConfinedPath answers with the reason for a refusal, or an empty string when the name is
      // accepted. Only that answer matters here; the path it fills in is not used. A refusal is
      // printed and the loop goes on, so one check reports every refused name and the exit status
      // stays 0.
      if (std::string refusal = files::ConfinedPath(folder, name, path); !refusal.empty()) {
        std::fprintf(stderr, "prs: %s: %s\n", files::EscapedText(name).c_str(), refusal.c_str());
      }
    }
  }
}

}  // namespace

namespace prs {

int PrsProgram(int argc, char** argv) {
  // Drops the program name, so args[0] is the command. The views point into argv and copy nothing.
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  // Help counts only as the sole argument; "prs --help FILE" goes on to be refused as an unknown
  // command.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::printf("prs %.*s\n", static_cast<int>(norvane::kVersion.size()), norvane::kVersion.data());
    return 0;
  }
  if (args.empty()) return UsageError("no command given");
  const std::string_view command = args[0];
  // An unknown command gets 1 here too, but the next test refuses it before the number is used.
  const size_t operands = command == "rewrite" ? 2 : 1;
  if (command != "check" && command != "rewrite" && command != "list") {
    return UsageError("unknown command \"" + std::string(command) + "\"");
  }
  // The extra one is the command itself: "rewrite IN OUT" is three arguments, "check FILE" two.
  // Both tests come before a file is opened.
  if (args.size() != operands + 1) {
    return UsageError(std::string(command) + " takes " +
                      (operands == 2 ? "two files" : "one file"));
  }

  presentation::ScriptResult result;
  const std::unique_ptr<presentation::Presentation> p = Open(args[1], result);
  // Returning here, ahead of the save, is what leaves OUT untouched when the input is refused.
  if (!result.ok) return Fail(args[1], result);
  // Has to come before the rewrite branch, where the result of the save replaces the counts from
  // reading.
  if (result.skippedLines > 0) {
    std::fprintf(stderr, "prs: %s\n", presentation::SkippedLinesMessage(result, args[1]).c_str());
  }
  if (command == "rewrite") {
    result = presentation::SavePresentation(*p, args[2]);
    if (!result.ok) return Fail(args[2], result);
  } else if (command == "check") {
    CheckWarnings(*p, args[1]);
    if (result.oddColours > 0) {
      std::fprintf(stderr, "prs: %s\n", presentation::OddColoursMessage(result, args[1]).c_str());
    }
  } else if (command == "list") {
    // The listing is built whole and then written by its length, so a percent sign in a
    // presentation's text is never taken as a format.
    const std::string listing = Listing(*p);
    std::fwrite(listing.data(), 1, listing.size(), stdout);
  }
  return 0;
}

}  // namespace prs
