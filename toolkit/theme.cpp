#include <string>

#include "files/file_stamp.h"
#include "files/files.h"
#include "files/items.h"
#include "files/message_text.h"
#include "machine/run.h"
#include "toolkit/controls.h"
#include "toolkit/paint.h"

namespace toolkit {

namespace {

constexpr std::string_view kThemeFile = "SYSTEM\\THEME.INI";
// A name and three colours; anything longer is not a theme.
constexpr size_t kThemeFileLimit = 64 * files::kKiB;

// A colour item must be a palette index: anything else is reported rather than
// painted, naming the item so the file can be mended.
int ReadColourItem(files::ItemCursor& cursor, int item) {
  int16_t value = 0;
  const files::ItemStatus status = files::ReadNumberItem(cursor, value);
  const std::string where = std::string(kThemeFile) + ", item " + std::to_string(item) + " " +
                            files::QuotedText(cursor.item);
  switch (status) {
    case files::ItemStatus::Ok:
      break;
    case files::ItemStatus::EndOfInput:
      machine::FatalError("Input past end of file", kThemeFile);
    case files::ItemStatus::NotANumber:
      machine::FatalError("Type mismatch", where);
    case files::ItemStatus::OutOfRange:
      machine::FatalError("Overflow", where);
  }
  if (value < 0 || value > 15) machine::FatalError("Illegal function call", where);
  return value;
}

}  // namespace

ThemeSettings ParseTheme(std::string_view text) {
  files::ItemCursor cursor{text};
  ThemeSettings theme;
  if (files::ReadTextItem(cursor, theme.ThemeText) != files::ItemStatus::Ok) {
    machine::FatalError("Input past end of file", kThemeFile);
  }
  theme.TitleColor = ReadColourItem(cursor, 2);
  theme.ShadowColor = ReadColourItem(cursor, 3);
  theme.WindowColor = ReadColourItem(cursor, 4);
  return theme;
}

ThemeSettings ReadTheme() {
  std::string text;
  const std::string problem = files::ReadFile(kThemeFile, kThemeFileLimit, text);
  if (problem == files::kMissing) machine::FatalError("File not found", kThemeFile);
  if (!problem.empty()) machine::FatalError(kThemeFile, problem);
  return ParseTheme(text);
}

const ThemeSettings& PaintTheme() {
  ToolkitState& t = Toolkit();
  const files::FileStamp stamp = files::StampOfFile(kThemeFile);
  if (!files::UnchangedSince(t.themeStamp, stamp)) {
    t.themeStamp = {};  // a file that ends the run, or half read, vouches for nothing
    t.theme = ReadTheme();
  }
  t.themeStamp = stamp;
  return t.theme;
}

}  // namespace toolkit
