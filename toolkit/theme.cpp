#include <string>

#include "platform/file_stamp.h"
#include "platform/files.h"
#include "platform/items.h"
#include "platform/message_text.h"
#include "platform/run.h"
#include "toolkit/controls.h"
#include "toolkit/paint.h"

namespace toolkit {

namespace {

constexpr std::string_view kThemeFile = "SYSTEM\\THEME.INI";
// A name and three colours; anything longer is not a theme.
constexpr size_t kThemeFileLimit = 64 * platform::kKiB;

// A colour item must be a palette index: anything else is reported rather than
// painted, naming the item so the file can be mended.
int ReadColourItem(platform::ItemCursor& cursor, int item) {
  int16_t value = 0;
  const platform::ItemStatus status = platform::ReadNumberItem(cursor, value);
  const std::string where = std::string(kThemeFile) + ", item " + std::to_string(item) + " " +
                            platform::QuotedText(cursor.item);
  switch (status) {
    case platform::ItemStatus::Ok:
      break;
    case platform::ItemStatus::EndOfInput:
      platform::FatalError("Input past end of file", kThemeFile);
    case platform::ItemStatus::NotANumber:
      platform::FatalError("Type mismatch", where);
    case platform::ItemStatus::OutOfRange:
      platform::FatalError("Overflow", where);
  }
  if (value < 0 || value > 15) platform::FatalError("Illegal function call", where);
  return value;
}

}  // namespace

ThemeSettings ParseTheme(std::string_view text) {
  platform::ItemCursor cursor{text};
  ThemeSettings theme;
  if (platform::ReadTextItem(cursor, theme.ThemeText) != platform::ItemStatus::Ok) {
    platform::FatalError("Input past end of file", kThemeFile);
  }
  theme.TitleColor = ReadColourItem(cursor, 2);
  theme.ShadowColor = ReadColourItem(cursor, 3);
  theme.WindowColor = ReadColourItem(cursor, 4);
  return theme;
}

ThemeSettings ReadTheme() {
  std::string text;
  const std::string problem = platform::ReadFile(kThemeFile, kThemeFileLimit, text);
  if (problem == platform::kMissing) platform::FatalError("File not found", kThemeFile);
  if (!problem.empty()) platform::FatalError(kThemeFile, problem);
  return ParseTheme(text);
}

const ThemeSettings& PaintTheme() {
  ToolkitState& t = Toolkit();
  if (t.redrawRunning && t.themeReadThisRedraw) return t.theme;
  const platform::FileStamp stamp = platform::StampOfWatchedFile(kThemeFile, t.themeStamp);
  if (!platform::UnchangedSince(t.themeStamp, stamp)) {
    t.themeStamp = {};  // a file that ends the run, or half read, vouches for nothing
    t.theme = ReadTheme();
  }
  t.themeStamp = stamp;
  if (t.redrawRunning) t.themeReadThisRedraw = true;
  return t.theme;
}

}  // namespace toolkit
